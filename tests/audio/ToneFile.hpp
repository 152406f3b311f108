#pragma once

#include <filesystem>

namespace velmor::test {

// Small sound files made on the spot: a sine tone at half of full scale, 44.1 kHz mono.
void writeToneWav(const std::filesystem::path& path, double seconds, double frequency = 440.0);
// The same tone encoded as MP3 with LAME.
void writeToneMp3(const std::filesystem::path& path, double seconds, double frequency = 440.0);

}  // namespace velmor::test
