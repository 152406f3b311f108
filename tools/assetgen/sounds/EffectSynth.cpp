#include "EffectSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.hpp"
#include "Oscillator.hpp"

namespace velmor::assetgen::sounds {
namespace {

constexpr int MONO = 1;

void filterSound(Sound& sound, Biquad section) {
    section.process(sound.channel(0));
}

// A smooth hump from 0 up to 1 at `peakSeconds` and back to 0 at `endSeconds`.
double hump(double t, double peakSeconds, double endSeconds) {
    if (t <= 0.0 || t >= endSeconds) return 0.0;
    const double x = t < peakSeconds ? t / peakSeconds : 1.0 + (t - peakSeconds) / (endSeconds - peakSeconds);
    const double s = std::sin(std::numbers::pi * x / 2.0);
    return s * s;
}

}  // namespace

void EffectSynth::addPartial(Sound& sound, double startSeconds, double frequency, double amplitude,
                             double decaySeconds) {
    auto& samples = sound.channel(0);
    const std::size_t start = framesOf(startSeconds);
    for (std::size_t i = start; i < samples.size(); ++i) {
        const double t = secondsOf(i - start);
        const double attack = std::min(1.0, t / 0.0003);
        samples[i] += static_cast<float>(amplitude * attack * std::exp(-t / decaySeconds) *
                                         std::sin(TWO_PI * frequency * t));
    }
}

Sound EffectSynth::keyClick() {
    Sound click(MONO, framesOf(0.045));
    auto& samples = click.channel(0);
    const std::vector<float> hiss = whiteNoise(rng_, samples.size());
    // The cap's tick, then the key bottoming out a few milliseconds later.
    Biquad tickColour = Biquad::bandPass(2000, 0.9);
    Biquad thockColour = Biquad::lowPass(1100);
    const std::size_t bottom = framesOf(0.006);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = secondsOf(i);
        samples[i] += 0.55f * tickColour.process(static_cast<float>(hiss[i] * std::exp(-t / 0.0006)));
        const double tb = t - secondsOf(bottom);
        const float thock = tb < 0 ? 0.0f : static_cast<float>(hiss[i] * std::exp(-tb / 0.0012));
        samples[i] += 0.7f * thockColour.process(thock);
    }
    addPartial(click, 0.0, 1750, 0.12, 0.0022);
    addPartial(click, 0.0, 930, 0.22, 0.0035);
    addPartial(click, 0.0, 430, 0.25, 0.006);
    addPartial(click, 0.006, 190, 0.4, 0.008);
    addPartial(click, 0.006, 570, 0.18, 0.005);
    filterSound(click, Biquad::highPass(90));
    filterSound(click, Biquad::lowPass(4500));
    click.fade(0.0, 0.012);
    click.setPeak(-7);
    return click;
}

Sound EffectSynth::swordSwing() {
    Sound swing(MONO, framesOf(0.85));
    auto& samples = swing.channel(0);
    const std::vector<float> air = whiteNoise(rng_, samples.size());
    // The swish: air noise through a band that rises as the blade comes past and falls as it leaves.
    Biquad band = Biquad::bandPass(500, 1.2);
    Biquad body = Biquad::lowPass(320);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = secondsOf(i);
        const double level = hump(t, 0.13, 0.34);
        band.retune(
            Biquad::bandPass(450 + 2200 * std::pow(level, 0.7) * (t < 0.13 ? 1.0 : 0.75), 1.2 + 1.6 * level));
        samples[i] = static_cast<float>(level * (0.9 * band.process(air[i]) + 0.6 * body.process(air[i])));
    }
    // The ring: the inharmonic modes of a thin bar, two close ones beating, and a short scrape.
    constexpr double ringStart = 0.11;
    addPartial(swing, ringStart, 1180, 0.2, 0.34);
    addPartial(swing, ringStart, 1187, 0.14, 0.3);
    addPartial(swing, ringStart, 1180 * 2.756, 0.07, 0.16);
    addPartial(swing, ringStart, 1180 * 5.404, 0.02, 0.07);
    Biquad scrape = Biquad::bandPass(4200, 1.5);
    const std::size_t start = framesOf(ringStart);
    for (std::size_t i = start; i < samples.size(); ++i)
        samples[i] +=
            0.12f *
            scrape.process(static_cast<float>(air[i - start] * std::exp(-secondsOf(i - start) / 0.02)));
    filterSound(swing, Biquad::highPass(60));
    filterSound(swing, Biquad::lowPass(7000));
    swing.fade(0.002, 0.12);
    swing.setPeak(-4);
    return swing;
}

Sound EffectSynth::coinGain() {
    Sound chime(MONO, framesOf(0.7));
    // G5 C6 E6 G6, each a small bell: fundamental, octave and a faint inharmonic "ting".
    constexpr double notes[] = {783.99, 1046.5, 1318.51, 1567.98};
    for (std::size_t n = 0; n < std::size(notes); ++n) {
        const double start = 0.055 * static_cast<double>(n);
        const bool last = n + 1 == std::size(notes);
        const double amplitude = 0.7 + 0.1 * static_cast<double>(n);
        const double decay = last ? 0.26 : 0.11;
        addPartial(chime, start, notes[n], amplitude, decay);
        addPartial(chime, start, notes[n] * 2.0, amplitude * 0.22, decay * 0.5);
        addPartial(chime, start, notes[n] * 4.2, amplitude * 0.05, 0.015);
        if (last) addPartial(chime, start, notes[n] * 1.003, amplitude * 0.5, decay);
    }
    filterSound(chime, Biquad::lowPass(7000));
    chime.fade(0.0, 0.1);
    chime.setPeak(-5);
    return chime;
}

Sound EffectSynth::coinLoss() {
    Sound blip(MONO, framesOf(0.42));
    auto& samples = blip.channel(0);
    Oscillator tone;
    // A short blip, then a longer one sliding down an octave.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = secondsOf(i);
        double frequency = 0.0, level = 0.0;
        if (t < 0.075) {
            frequency = 660.0 - 400.0 * t;
            level = std::min(1.0, t / 0.004) * std::min(1.0, (0.075 - t) / 0.01);
        } else if (t >= 0.095) {
            const double u = t - 0.095;
            frequency = 440.0 * std::pow(0.5, u / 0.22);
            level = std::min(1.0, u / 0.004) * std::exp(-u / 0.14);
        }
        if (frequency > 0.0)
            samples[i] = static_cast<float>(
                level * (0.75 * tone.triangle(frequency) + 0.3 * tone.pulse(frequency, 0.5)));
    }
    filterSound(blip, Biquad::lowPass(2200));
    filterSound(blip, Biquad::highPass(80));
    blip.fade(0.0, 0.05);
    blip.setPeak(-6);
    return blip;
}

Sound EffectSynth::radioTuning() {
    constexpr double length = 1.6;
    Sound radio(MONO, framesOf(length));
    auto& samples = radio.channel(0);
    const std::vector<float> hiss = whiteNoise(rng_, samples.size());
    const std::vector<float> chatter = whiteNoise(rng_, samples.size());
    // Crackle: the static's level wanders quickly.
    std::vector<float> crackle = whiteNoise(rng_, samples.size());
    Biquad::lowPass(30).process(crackle);
    Biquad staticBand = Biquad::bandPass(1400, 0.6);
    Biquad voiceBand = Biquad::bandPass(900, 2.0);
    Oscillator whistle, program, programFifth;

    // The dial moves fast at first and slows while it settles on the last station.
    constexpr double stations[] = {0.2, 0.47, 0.74, 1.0};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = secondsOf(i);
        const double dial = 1.0 - std::pow(1.0 - std::min(1.0, t / 1.3), 2.2);
        double distance = 1.0;
        std::size_t nearest = 0;
        for (std::size_t s = 0; s < std::size(stations); ++s) {
            if (std::fabs(dial - stations[s]) < distance) {
                distance = std::fabs(dial - stations[s]);
                nearest = s;
            }
        }
        const double onStation = std::exp(-std::pow(distance / 0.035, 2.0));
        const double settled = nearest + 1 == std::size(stations) ? onStation : 0.0;

        double value = (0.55 - 0.35 * onStation) * (1.0 + 3.0 * crackle[i]) * staticBand.process(hiss[i]);
        // Heterodyne whistle, falling to a zero beat on each station and rising again past it.
        const double near = std::exp(-std::pow(distance / 0.09, 2.0)) * (1.0 - settled);
        value += 0.16 * near * whistle.sine(40.0 + 1900.0 * std::min(1.0, distance / 0.09));
        // What is on the air: a chord, a voice, a chord again; the last one fades in under the track.
        const double fragment = onStation * (1.0 - settled);
        if (nearest == 1) {
            const double syllables = 0.5 + 0.5 * std::sin(TWO_PI * 5.5 * t);
            voiceBand.retune(Biquad::bandPass(700 + 500 * std::sin(TWO_PI * 3.1 * t), 2.0));
            value += 0.9 * fragment * syllables * voiceBand.process(chatter[i]);
        } else {
            const double root = nearest == 0 ? 392.0 : 523.25;
            value += 0.22 * (fragment + 0.5 * settled) *
                     (program.pulse(root, 0.5) * 0.6 + programFifth.triangle(root * 1.5));
        }
        samples[i] = static_cast<float>(value);
    }
    // Everything through a small speaker's band, like an AM set.
    filterSound(radio, Biquad::highPass(280));
    filterSound(radio, Biquad::lowPass(3600));
    filterSound(radio, Biquad::lowPass(5000));
    radio.fade(0.03, 0.3);
    radio.setRms(-22, -8);
    return radio;
}

}  // namespace velmor::assetgen::sounds
