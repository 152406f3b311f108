#pragma once

#include <cstdint>

#include "frontend/gfx/Text.hpp"

// The settings panel's colours and the placing its rows share.
namespace velmor::settings_look {

inline constexpr std::uint32_t RED = 0xFF0000;
inline constexpr std::uint32_t DARK_RED = 0x330000;
inline constexpr std::uint32_t DARK_GREY = 0x222222;
inline constexpr std::uint32_t MID_GREY = 0x666666;
// Where a row's switch or track starts, right of its label.
inline constexpr double CONTROL_X = 130;
inline constexpr gfx::TextStyle ROW_LABEL{.family = gfx::FontFamily::Sans, .size = 11, .color = 0xFFFFFF};

}  // namespace velmor::settings_look
