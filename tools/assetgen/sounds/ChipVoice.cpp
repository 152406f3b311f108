/*
 * Renders single notes and drum hits into buffers of samples. Both follow one path: an oscillator
 * or noise is shaped by an envelope, passed through the instrument's low-pass and closed by a
 * short ramp to zero. Oscillators and filters are created anew for each grain, so no phase or
 * filter state leaks from one to the next.
 */
#include "ChipVoice.hpp"

#include <algorithm>
#include <cmath>

#include "Biquad.hpp"
#include "Oscillator.hpp"
#include "Sound.hpp"

namespace velmor::assetgen::sounds {
namespace {

// Key 69 is 440 Hz and 12 keys are an octave, so 81 gives 880.
double frequencyOf(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// Ends a grain on a short ramp so nothing is cut off mid-wave.
void closeTail(std::vector<float>& grain) {
    // The last sample is multiplied by 0. A grain shorter than 3 ms is ramped as a whole, and for
    // an empty one the loop does not run.
    const std::size_t ramp = std::min(grain.size(), framesOf(0.003));
    for (std::size_t i = 0; i < ramp; ++i)
        grain[grain.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
}

}  // namespace

double ChipVoice::envelope(double t, double holdSeconds) const {
    const Instrument& in = instrument_;
    // Level while the key is down: a straight rise to 1, then a decay towards sustain. The release
    // starts from the value reached at holdSeconds, so a note let go during the attack does not
    // jump.
    const auto held = [&](double at) {
        if (at < in.attack) return at / in.attack;
        return in.sustain + (1.0 - in.sustain) * std::exp(-(at - in.attack) / in.decay);
    };
    if (t < holdSeconds) return held(t);
    // Release: about 30 dB down after `release` seconds.
    return held(holdSeconds) * std::exp(-(t - holdSeconds) * 3.5 / in.release);
}

std::vector<float> ChipVoice::note(int key, double holdSeconds) const {
    const Instrument& in = instrument_;
    std::vector<float> grain(framesOf(holdSeconds + in.release));
    const double base = frequencyOf(key);
    Oscillator oscillator;
    Biquad tone = Biquad::lowPass(in.lowPassHz);
    for (std::size_t i = 0; i < grain.size(); ++i) {
        const double t = secondsOf(i);
        double frequency = base;
        if (in.vibratoCents > 0.0 && t > in.vibratoDelay) {
            // Vibrato fades in over a quarter second after its delay: with 20 cents, 0.125 s in,
            // the depth is 10.
            const double depth = in.vibratoCents * std::min(1.0, (t - in.vibratoDelay) / 0.25);
            frequency *= std::pow(2.0, depth / 1200.0 * std::sin(TWO_PI * in.vibratoHz * t));
        }
        const double wave = in.waveform == Waveform::Triangle ? oscillator.triangle(frequency)
                                                              : oscillator.pulse(frequency, in.duty);
        grain[i] = tone.process(static_cast<float>(wave * envelope(t, holdSeconds)));
    }
    closeTail(grain);
    return grain;
}

std::vector<float> ChipVoice::drum(Drum drum) const {
    const bool open = drum == Drum::OpenHat;
    const double length = drum == Drum::Kick || drum == Drum::Snare ? 0.3 : open ? 0.35 : 0.12;
    std::vector<float> grain(framesOf(length));
    Oscillator body;
    // This filter gives the drum its colour; the last case serves both hats.
    Biquad colour = drum == Drum::Snare    ? Biquad::bandPass(1900, 0.7)
                    : drum == Drum::Shaker ? Biquad::bandPass(5500, 1.0)
                    : drum == Drum::Kick   ? Biquad::lowPass(1800)
                                           : Biquad::highPass(6500);
    Biquad tone = Biquad::lowPass(instrument_.lowPassHz);
    for (std::size_t i = 0; i < grain.size(); ++i) {
        const double t = secondsOf(i);
        const double noise = rng_.noise();
        double value = 0.0;
        switch (drum) {
            case Drum::Kick:
                // A triangle dropping fast in pitch, with a soft click on top.
                value = body.triangle(48.0 + 95.0 * std::exp(-t / 0.03)) * std::exp(-t / 0.12) +
                        0.3 * colour.process(static_cast<float>(noise * std::exp(-t / 0.001)));
                break;
            case Drum::Snare:
                value = colour.process(static_cast<float>(noise * std::exp(-t / 0.07))) +
                        0.5 * body.triangle(185.0) * std::exp(-t / 0.05);
                break;
            case Drum::Hat:
            case Drum::OpenHat:
                value = colour.process(static_cast<float>(noise * std::exp(-t / (open ? 0.09 : 0.018))));
                break;
            case Drum::Shaker:
                // The 8 ms rise gives the shaker a soft start, where the noise of the other drums
                // begins at full strength.
                value = colour.process(
                    static_cast<float>(noise * std::min(1.0, t / 0.008) * std::exp(-t / 0.03)));
                break;
        }
        grain[i] = tone.process(static_cast<float>(value));
    }
    closeTail(grain);
    return grain;
}

}  // namespace velmor::assetgen::sounds
