/*
 * Produces waveforms sample by sample from one phase kept in [0, 1). Each waveform call moves the
 * phase first and then reads it, so mixing waveforms on one oscillator would advance it once per
 * call.
 */
#include "Oscillator.hpp"

#include <cmath>

#include "Sound.hpp"

namespace velmor::assetgen::sounds {
namespace {

// Band-limited step correction around a discontinuity at phase 0.
double polyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::advance(double frequency) {
    const double step = frequency / SAMPLE_RATE;
    phase_ += step;
    phase_ -= std::floor(phase_);
    return step;
}

double Oscillator::pulse(double frequency, double duty) {
    const double step = advance(frequency);
    double value = phase_ < duty ? 1.0 : -1.0;
    value += polyBlep(phase_, step);
    // Shifts the falling edge to phase 0 so the same correction fits, subtracted because the jump
    // goes down. With duty 0.25, phase 0.2 gives -0.05, wrapped to 0.95.
    double fall = phase_ - duty;
    fall -= std::floor(fall);
    value -= polyBlep(fall, step);
    // Centred, so narrow pulses carry no offset.
    return value - (2.0 * duty - 1.0);
}

double Oscillator::triangle(double frequency) {
    advance(frequency);
    // Runs from 1 at phase 0 to -1 at 0.5 and back; with no jumps, it needs no step correction.
    return 4.0 * std::fabs(phase_ - 0.5) - 1.0;
}

double Oscillator::sine(double frequency) {
    advance(frequency);
    return std::sin(TWO_PI * phase_);
}

}  // namespace velmor::assetgen::sounds
