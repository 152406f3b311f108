#include "GirlHead.hpp"

#include "Colours.hpp"

namespace velmor::assetgen::characters {

const std::map<char, Rgba>& girlHeadLegend() {
    namespace pal = palette;
    static const std::map<char, Rgba> legend{{'o', colours::outline}, {'h', pal::kHair0}, {'H', pal::kHair1},
                                             {'s', pal::kSkin0},      {'S', pal::kSkin1}, {'m', pal::kSkin2},
                                             {'e', pal::kNight0},     {'r', pal::kRed},   {'p', pal::kPink},
                                             {'R', pal::kRedDark}};
    return legend;
}

}  // namespace velmor::assetgen::characters
