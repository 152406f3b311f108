#pragma once

#include "common/Mask.hpp"

namespace velmor::assetgen::characters {

// A frame-sized mask holding one limb from a to b, narrowing from radius ra to rb.
Mask limbMask(Vec2 a, Vec2 b, double ra, double rb);

}  // namespace velmor::assetgen::characters
