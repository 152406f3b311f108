#pragma once

#include <filesystem>

#include "Sound.hpp"

namespace velmor::assetgen::sounds {

// Writes a sound as a VBR MP3 with the LAME gapless tag, so decoders that honour it (libmpg123, which
// the game decodes with) drop the encoder's padding and return exactly the samples given here.
// `vbrQuality` is LAME's 0 (best) to 9.
void writeMp3(const Sound& sound, const std::filesystem::path& path, int vbrQuality);

}  // namespace velmor::assetgen::sounds
