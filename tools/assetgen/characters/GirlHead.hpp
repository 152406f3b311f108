#pragma once

#include <map>

#include "common/Rgba.hpp"

namespace velmor::assetgen::characters {

// The colour keys of her hand-drawn heads, seen from the front and in profile.
const std::map<char, Rgba>& girlHeadLegend();

}  // namespace velmor::assetgen::characters
