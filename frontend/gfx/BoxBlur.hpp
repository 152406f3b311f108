#pragma once

#include <cstdint>
#include <vector>

namespace velmor::gfx {

// A separable box blur over premultiplied ARGB32 pixels: `passes` times a horizontal and a vertical box
// of 2 x radius + 1 pixels, which together approach a gaussian. Pixels beyond the area count as
// transparent. Each pass costs the same whatever the radius (running sums).
class BoxBlur {
public:
    void apply(std::uint32_t* pixels, int strideWords, int width, int height, int radius, int passes);

private:
    std::vector<std::uint32_t> transposed_;
};

}  // namespace velmor::gfx
