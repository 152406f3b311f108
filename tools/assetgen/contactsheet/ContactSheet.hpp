#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmor::assetgen {

// Lays pictures out in rows, left to right, enlarged without smoothing on a checkerboard that shows
// transparency. A sprite strip is shown as rows of its frames.
class ContactSheet {
public:
    explicit ContactSheet(int width, int scale) : width_(width), scale_(scale) {}

    // Adds a picture; frameCount > 1 cuts it into that many frames of equal width.
    void add(const std::filesystem::path& png, const std::string& label, int frameCount);
    void write(const std::filesystem::path& out) const;

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
    struct Entry {
        std::string label;
        Surface picture;
        int frameCount;
    };

    struct Placement {
        int x;
        int y;
    };

    int framesPerRow(const Entry& entry) const;
    int entryWidth(const Entry& entry) const;
    int entryHeight(const Entry& entry) const;
    // Where every entry goes, and the sheet height that holds them all.
    std::vector<Placement> layOut(int& sheetHeight) const;
    void drawEntry(cairo_t* cr, const Entry& entry, Placement at) const;

    int width_;
    int scale_;
    std::vector<Entry> entries_;
};

}  // namespace velmor::assetgen
