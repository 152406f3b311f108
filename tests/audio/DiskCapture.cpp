/*
 * Runs the engine on a file-writing output and returns what it wrote as samples. The constructor
 * sets the environment before creating the engine; `finish` then pumps the loop until the file is
 * long enough, destroys the engine and reads the file back. `engine()` must not be used after
 * that, since its pointer is empty.
 */
#include "tests/audio/DiskCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace velmor::test {

namespace {

// Frames per second, channels, bytes per sample: 176400, so half a second is 88200 bytes.
constexpr double BYTES_PER_SECOND = 44100.0 * 2 * 2;
constexpr auto OUTPUT_BOUND = std::chrono::seconds(20);

}  // namespace

DiskCapture::DiskCapture(std::filesystem::path file) : file_(std::move(file)) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    engine_ = std::make_unique<SdlAudioEngine>(loop_);
}

std::vector<std::int16_t> DiskCapture::finish(double seconds) {
    const auto wanted = static_cast<std::uintmax_t>(seconds * BYTES_PER_SECOND);
    const auto deadline = std::chrono::steady_clock::now() + OUTPUT_BOUND;
    std::error_code error;
    // On error file_size returns the largest value, so the separate error test keeps waiting while
    // the file does not exist yet.
    while (std::filesystem::file_size(file_, error) < wanted || error) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the disk output stopped short of " << seconds << " s";
            break;
        }
        loop_.runReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine_.reset();  // closes the output file

    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Integer division drops an odd trailing byte.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

int peak(const std::vector<std::int16_t>& samples) {
    int largest = 0;
    for (std::int16_t sample : samples) largest = std::max(largest, std::abs(static_cast<int>(sample)));
    return largest;
}

}  // namespace velmor::test
