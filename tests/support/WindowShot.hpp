#pragma once

#include <cstdint>
#include <string>

namespace velmor::test {

// A picture of a window as the X server has it now, one canvas pixel per window pixel.
class WindowShot {
public:
    // What at() answers for a pixel the picture does not have (also when it could not be taken).
    static constexpr std::uint32_t NO_PIXEL = 0xFFFFFFFF;

    explicit WindowShot(const std::string& window);

    bool taken() const { return width_ > 0; }
    // The pixel as 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
    // How many pixels of the area have exactly this colour.
    int count(std::uint32_t colour, int left, int top, int width, int height) const;

private:
    std::string rgb_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace velmor::test
