#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/audio/SdlAudioEngine.hpp"
#include "common/Clock.hpp"
#include "frontend/runtime/FrontendLoop.hpp"

namespace velmor::test {

// The real engine on SDL's "disk" driver, which writes the mixed output (16-bit stereo) to a file at the
// pace of a real device. The driver is chosen through the environment, so this is made before the
// engine opens the output.
class DiskCapture {
public:
    explicit DiskCapture(std::filesystem::path file);

    SdlAudioEngine& engine() { return *engine_; }
    FrontendLoop& loop() { return loop_; }

    // Runs the loop until `seconds` of output have been written (within a bound), closes the output and
    // returns the samples written. Fails the test when the output does not get that far.
    std::vector<std::int16_t> finish(double seconds);

private:
    std::filesystem::path file_;
    SteadyClock clock_;
    FrontendLoop loop_{clock_};
    std::unique_ptr<SdlAudioEngine> engine_;
};

// The largest absolute sample value.
int peak(const std::vector<std::int16_t>& samples);

}  // namespace velmor::test
