/*
 * Turns the picture that import writes to standard output into RGB bytes a test can query by
 * pixel. The members are set after the header and the size have passed their checks, so a failed
 * shot stays 0 by 0 and at() answers NO_PIXEL everywhere.
 */
#include "tests/support/WindowShot.hpp"

#include <sstream>

#include "tests/support/DesktopTools.hpp"

namespace velmor::test {

WindowShot::WindowShot(const std::string& window) {
    // A binary PPM: "P6", width, height, the largest value, one white space, then the RGB bytes.
    const std::string picture = desktop::run("import -window " + window + " -depth 8 ppm:-");
    std::istringstream header(picture);
    std::string magic;
    int width = 0;
    int height = 0;
    int largest = 0;
    if (!(header >> magic >> width >> height >> largest) || magic != "P6" || largest != 255) return;
    // tellg() stands just after the 255. With P6, 2 1 and 255 on three lines that is 10, so the
    // pixels start at byte 11.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    if (width <= 0 || height <= 0 || picture.size() != start + static_cast<std::size_t>(width * height * 3)) {
        return;
    }
    rgb_ = picture.substr(start);
    width_ = width;
    height_ = height;
}

std::uint32_t WindowShot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return NO_PIXEL;
    const auto byte = [this, at = static_cast<std::size_t>((y * width_ + x) * 3)](std::size_t offset) {
        // Without the unsigned char step, a byte of 0xFF could widen to 0xFFFFFFFF and spoil the
        // other channels.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(rgb_[at + offset]));
    };
    return byte(0) << 16 | byte(1) << 8 | byte(2);
}

int WindowShot::count(std::uint32_t colour, int left, int top, int width, int height) const {
    int found = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) found += at(x, y) == colour ? 1 : 0;
    }
    return found;
}

}  // namespace velmor::test
