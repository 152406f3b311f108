#pragma once

#include <cstdint>
#include <vector>

namespace velmor::host {

// The canvas shown at the window's size without smoothing: each window pixel shows the canvas pixel under
// its centre, so at 1.5 every other canvas pixel spans two window pixels. The same map takes a window
// pixel back to the canvas pixel it shows, so a press lands on exactly what the user sees.
class NearestScale {
public:
    NearestScale(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight);

    int windowWidth() const { return static_cast<int>(columns_.size()); }
    int windowHeight() const { return static_cast<int>(rows_.size()); }

    // The canvas column or row shown at a window pixel; outside the window it goes on at the same scale.
    int canvasX(int windowX) const;
    int canvasY(int windowY) const;

    // Fills a window-sized 32-bit target from the canvas, row after row.
    void copy(const std::uint32_t* canvas, int canvasStrideBytes, std::uint32_t* target,
              int targetStrideBytes) const;

private:
    int canvasWidth_;
    int canvasHeight_;
    std::vector<int> columns_;  // window column -> canvas column
    std::vector<int> rows_;     // window row -> canvas row
};

}  // namespace velmor::host
