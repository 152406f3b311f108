/*
 * Maps the letters of the hand-drawn heads to colours in one shared table, so both views match.
 * The table is static, which keeps the returned reference valid after the call.
 */
#include "GirlHead.hpp"

#include "Colours.hpp"

namespace velmor::assetgen::characters {

const std::map<char, Rgba>& girlHeadLegend() {
    namespace pal = palette;
    static const std::map<char, Rgba> legend{{'o', colours::outline}, {'h', pal::HAIR0}, {'H', pal::HAIR1},
                                             {'s', pal::SKIN0},       {'S', pal::SKIN1}, {'m', pal::SKIN2},
                                             {'e', pal::NIGHT0},      {'r', pal::RED},   {'p', pal::PINK},
                                             {'R', pal::RED_DARK}};
    return legend;
}

}  // namespace velmor::assetgen::characters
