/*
 * Builds seamless stereo rain loops by layering filtered noise with many small synthetic drops.
 * Each scene starts from a noise bed, adds its layers at set RMS levels, applies a slow swell,
 * then filters and sets the final loudness. The layers are written circularly, so drops near the
 * end ring on into the start. All randomness comes from the shared `rng_`, so adding, removing or
 * reordering a draw changes the sounds rendered after it.
 */
#include "RainSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.hpp"
#include "Circular.hpp"

namespace velmor::assetgen::sounds {
namespace {

constexpr int STEREO = 2;

// Layers are mixed by their RMS level; the peak ceiling is for the finished loop only.
Sound atLevel(Sound layer, double rmsDb) {
    layer.setRms(rmsDb, 100.0);
    return layer;
}

void addLayer(Sound& loop, Sound layer, double rmsDb) {
    loop.mix(atLevel(std::move(layer), rmsDb), 1.0);
}

// Grains come out of their filters at unpredictable levels; scaling them to a peak of 1 lets the
// mixing gain alone decide loudness. A silent grain is left alone to avoid dividing by zero.
void normalizePeak(std::vector<float>& grain) {
    float peak = 0.0f;
    for (float x : grain) peak = std::max(peak, std::fabs(x));
    if (peak > 0.0f)
        for (float& x : grain) x /= peak;
}

}  // namespace

Sound RainSynth::street() {
    const std::size_t frames = framesOf(12.5);
    // Layer levels matter only relative to each other, because the closing setRms rescales the
    // sum: at -6 and -10, the bed starts 4 dB above the spray.
    Sound loop = atLevel(bed(frames, {.lowHz = 80, .highHz = 4800, .width = 0.8}), -6);
    // Fine spray of small drops hitting the asphalt.
    addLayer(loop,
             patter(frames, {.perSecond = 900,
                             .lowHz = 1400,
                             .highHz = 4200,
                             .q = 1.4,
                             .decayLowS = 0.0008,
                             .decayHighS = 0.0025}),
             -10);
    // Bigger drops landing in shallow water.
    addLayer(loop,
             patter(frames, {.perSecond = 60,
                             .lowHz = 500,
                             .highHz = 1500,
                             .q = 3.0,
                             .decayLowS = 0.003,
                             .decayHighS = 0.008}),
             -17);
    addLayer(
        loop,
        drips(frames,
              {.perSecond = 1.1, .lowHz = 900, .highHz = 1500, .rise = 1.45, .decayS = 0.018, .spread = 0.8}),
        -25);
    // Applied once every layer is in, so the whole scene rises and falls together.
    swell(loop, 0.12);
    circular::filter(loop, Biquad::lowPass(6500));
    circular::filter(loop, Biquad::highPass(40));
    // Must come last, since the swell and both filters change the level.
    loop.setRms(-32, -12);
    return loop;
}

// Thinner than street(): 350 drops a second over 12 s make about 4200, against about 11250 there,
// over a darker bed.
Sound RainSynth::softRain() {
    const std::size_t frames = framesOf(12.0);
    Sound loop = atLevel(bed(frames, {.lowHz = 70, .highHz = 3200, .width = 0.8}), -6);
    addLayer(loop,
             patter(frames, {.perSecond = 350,
                             .lowHz = 1100,
                             .highHz = 3200,
                             .q = 1.4,
                             .decayLowS = 0.001,
                             .decayHighS = 0.003}),
             -13);
    addLayer(
        loop,
        drips(frames,
              {.perSecond = 0.6, .lowHz = 800, .highHz = 1300, .rise = 1.4, .decayS = 0.02, .spread = 0.9}),
        -27);
    swell(loop, 0.1);
    circular::filter(loop, Biquad::lowPass(5000));
    circular::filter(loop, Biquad::highPass(40));
    loop.setRms(-35, -16);
    return loop;
}

Sound RainSynth::awning() {
    const std::size_t frames = framesOf(9.5);
    Sound loop = atLevel(bed(frames, {.lowHz = 60, .highHz = 700, .width = 0.6}), -12);
    // The taps lead here, 4 dB above the bed, which only fills in low rumble.
    addLayer(loop, membraneTaps(frames, 110), -8);
    // Water running off the awning's edge onto the pavement.
    addLayer(
        loop,
        drips(frames,
              {.perSecond = 2.2, .lowHz = 420, .highHz = 760, .rise = 1.3, .decayS = 0.028, .spread = 0.7}),
        -18);
    swell(loop, 0.08);
    circular::filter(loop, Biquad::lowPass(4200));
    circular::filter(loop, Biquad::highPass(45));
    loop.setRms(-35, -16);
    return loop;
}

Sound RainSynth::throughGlass() {
    const std::size_t frames = framesOf(11.0);
    Sound loop = atLevel(bed(frames, {.lowHz = 50, .highHz = 900, .width = 0.35}), -6);
    // Drops ticking on the pane.
    addLayer(loop,
             patter(frames, {.perSecond = 140,
                             .lowHz = 900,
                             .highHz = 2200,
                             .q = 2.0,
                             .decayLowS = 0.001,
                             .decayHighS = 0.003}),
             -14);
    addLayer(
        loop,
        drips(frames,
              {.perSecond = 0.5, .lowHz = 500, .highHz = 800, .rise = 1.3, .decayS = 0.025, .spread = 0.4}),
        -24);
    swell(loop, 0.1);
    // The glass takes the top off everything outside.
    circular::filter(loop, Biquad::lowPass(1300));
    // A second, slightly higher low-pass steepens the cut beyond what one section gives.
    circular::filter(loop, Biquad::lowPass(1800));
    // Added after the swell and the low-passes, so the hum stays steady while the rain outside
    // varies. Its level is relative to the mix as already muffled.
    addLayer(loop, hum(frames), -27);
    circular::filter(loop, Biquad::highPass(35));
    loop.setRms(-34, -14);
    return loop;
}

std::vector<float> RainSynth::pinkNoise(std::size_t frames) {
    const std::vector<float> white = whiteNoise(rng_, frames);
    // Three leaky integrators approximate a -3 dB per octave slope; the first pass settles them on the
    // loop's end so the result is periodic.
    std::vector<float> pink(frames);
    // Declared outside the pass loop so their state carries from the end back to the start. The
    // slowest one forgets over roughly 1 / (1 - 0.99765), about 425 samples, so one pass over a
    // loop of several seconds settles it.
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double w = white[i];
            b0 = 0.99765 * b0 + w * 0.0990460;
            b1 = 0.96300 * b1 + w * 0.2965164;
            b2 = 0.57000 * b2 + w * 1.0526913;
            pink[i] = static_cast<float>(b0 + b1 + b2 + w * 0.1848);
        }
    }
    return pink;
}

Sound RainSynth::bed(std::size_t frames, const Bed& shape) {
    const std::vector<float> middle = pinkNoise(frames);
    Sound loop(STEREO, frames);
    // The squares of both shares add up to 1, so the width changes the stereo image but not the
    // loudness. A width of 0.8 leaves 0.6 shared, a correlation of about 0.36 between left and
    // right.
    const double shared = std::sqrt(1.0 - shape.width * shape.width);
    for (int c = 0; c < STEREO; ++c) {
        const std::vector<float> own = pinkNoise(frames);
        auto& samples = loop.channel(c);
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] = static_cast<float>(shared * middle[i] + shape.width * own[i]);
    }
    circular::filter(loop, Biquad::highPass(shape.lowHz));
    circular::filter(loop, Biquad::lowPass(shape.highHz));
    circular::filter(loop, Biquad::lowPass(shape.highHz * 1.5));
    return loop;
}

Sound RainSynth::patter(std::size_t frames, const Patter& shape) {
    Sound loop(STEREO, frames);
    const auto count = static_cast<int>(shape.perSecond * static_cast<double>(frames) / SAMPLE_RATE);
    for (int i = 0; i < count; ++i) {
        // Spread evenly by pitch ratio rather than by hertz: between 1400 and 4200 Hz, a draw of
        // 0.5 gives about 2425 Hz, not 2800.
        const double frequency = shape.lowHz * std::pow(shape.highHz / shape.lowHz, rng_.next());
        const double decay = rng_.between(shape.decayLowS, shape.decayHighS);
        // Drop sizes are skewed: many faint ones, a few loud.
        const double gain = std::pow(rng_.next(), 3.0);
        circular::addPanned(loop, randomOffset(frames), impact(frequency, shape.q, decay), gain,
                            rng_.between(-1, 1));
    }
    return loop;
}

Sound RainSynth::membraneTaps(std::size_t frames, double perSecond) {
    Sound loop(STEREO, frames);
    const auto count = static_cast<int>(perSecond * static_cast<double>(frames) / SAMPLE_RATE);
    for (int i = 0; i < count; ++i) {
        // The taut canvas answers with its two lowest modes and a soft slap.
        const double fundamental = 150.0 * std::pow(2.0, rng_.next());
        std::vector<float> tap = resonance(fundamental, 7.0);
        const std::vector<float> overtone = resonance(fundamental * 2.32, 9.0);
        const std::vector<float> slap = impact(rng_.between(900, 1600), 1.0, 0.0012);
        // Padded to the longest of the three parts, so the sums below stay inside the buffer.
        tap.resize(std::max({tap.size(), overtone.size(), slap.size()}), 0.0f);
        for (std::size_t k = 0; k < overtone.size(); ++k) tap[k] += 0.45f * overtone[k];
        for (std::size_t k = 0; k < slap.size(); ++k) tap[k] += 0.3f * slap[k];
        normalizePeak(tap);
        // The floor of 0.25 keeps every tap audible while squaring favours soft ones: a draw of
        // 0.5 gives about 0.44.
        const double gain = 0.25 + 0.75 * std::pow(rng_.next(), 2.0);
        circular::addPanned(loop, randomOffset(frames), tap, gain, rng_.between(-0.9, 0.9));
    }
    return loop;
}

Sound RainSynth::drips(std::size_t frames, const Drips& shape) {
    Sound loop(STEREO, frames);
    // Rounded, with at least one drip: 0.6 a second over 12 s is 7.2, so 7 drips in slots of about
    // 1.7 s.
    const auto count = std::max(
        1, static_cast<int>(std::lround(shape.perSecond * static_cast<double>(frames) / SAMPLE_RATE)));
    // One drip per slot keeps them spread out, without a rhythm.
    const double slot = static_cast<double>(frames) / count;
    for (int i = 0; i < count; ++i) {
        // Staying within the middle 80% of the slot keeps neighbouring drips at least a fifth of a
        // slot apart and the offset inside the loop.
        const auto offset = static_cast<std::size_t>((i + rng_.between(0.1, 0.9)) * slot);
        const double frequency = rng_.between(shape.lowHz, shape.highHz);
        std::vector<float> drip = bubble(frequency, shape.rise, shape.decayS);
        const std::vector<float> splash = impact(frequency * 2.2, 1.2, 0.0015);
        // The splash only colours the onset; whatever outlasts the drip is dropped.
        for (std::size_t k = 0; k < std::min(drip.size(), splash.size()); ++k) drip[k] += 0.35f * splash[k];
        normalizePeak(drip);
        circular::addPanned(loop, offset, drip, rng_.between(0.5, 1.0), shape.spread * rng_.between(-1, 1));
    }
    return loop;
}

Sound RainSynth::hum(std::size_t frames) {
    Sound loop(STEREO, frames);
    // Mains hum of a lamp or a fridge: mostly the low harmonics, which small speakers can carry.
    const double base = circular::periodicFrequency(60.0, frames);
    const double wobble = circular::periodicFrequency(0.3, frames);
    constexpr double harmonics[] = {1.0, 0.6, 0.35, 0.12};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = secondsOf(i);
        double value = 0.0;
        for (std::size_t h = 0; h < std::size(harmonics); ++h)
            value += harmonics[h] * std::sin(TWO_PI * base * static_cast<double>(h + 1) * t);
        // The level moves between 0.85 and 1.15 of its mean. Both frequencies fit the loop
        // exactly, so the product repeats without a seam too.
        value *= 1.0 + 0.15 * std::sin(TWO_PI * wobble * t);
        for (int c = 0; c < STEREO; ++c) loop.channel(c)[i] = static_cast<float>(value);
    }
    return loop;
}

// The shares sum to 1, so the gain stays within 1 plus or minus `depth`: 0.12 gives 0.88 to 1.12.
// The three sines run one, two and three cycles per loop.
void RainSynth::swell(Sound& loop, double depth) {
    // Slow changes of intensity, each completing whole cycles in the loop.
    constexpr double shares[] = {0.5, 0.3, 0.2};
    double phases[3];
    for (double& phase : phases) phase = rng_.between(0.0, TWO_PI);
    const double seconds = secondsOf(loop.frames());
    for (std::size_t i = 0; i < loop.frames(); ++i) {
        const double t = secondsOf(i);
        double gain = 1.0;
        for (std::size_t k = 0; k < 3; ++k)
            gain +=
                depth * shares[k] * std::sin(TWO_PI * static_cast<double>(k + 1) * t / seconds + phases[k]);
        for (int c = 0; c < loop.channels(); ++c) loop.channel(c)[i] *= static_cast<float>(gain);
    }
}

std::vector<float> RainSynth::impact(double frequency, double q, double decaySeconds) {
    // A splash: a burst of noise dying away, coloured by the surface's resonance.
    std::vector<float> grain(framesOf(decaySeconds * 7.0) + 64);
    Biquad colour = Biquad::bandPass(frequency, q);
    for (std::size_t i = 0; i < grain.size(); ++i) {
        const double t = secondsOf(i);
        grain[i] = colour.process(static_cast<float>(rng_.noise() * std::exp(-t / decaySeconds)));
    }
    normalizePeak(grain);
    return grain;
}

std::vector<float> RainSynth::resonance(double frequency, double q) {
    // A short noise kick into a narrow band: the band's width sets how long it rings.
    const double ringSeconds = q / (std::numbers::pi * frequency);
    std::vector<float> grain(framesOf(ringSeconds * 7.0) + 64);
    Biquad body = Biquad::bandPass(frequency, q);
    const std::size_t kick = framesOf(0.0004);
    // After the kick the filter is fed zeros, so what follows is purely its own ringing.
    for (std::size_t i = 0; i < grain.size(); ++i) grain[i] = body.process(i < kick ? rng_.noise() : 0.0f);
    normalizePeak(grain);
    return grain;
}

std::vector<float> RainSynth::bubble(double frequency, double rise, double decaySeconds) {
    // A drop entering water traps a bubble whose ring rises in pitch as it shrinks.
    const double seconds = decaySeconds * 6.0;
    std::vector<float> grain(framesOf(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < grain.size(); ++i) {
        const double t = secondsOf(i);
        // The phase is summed step by step because the pitch keeps moving; multiplying the current
        // frequency by t would overshoot the glide. From 900 Hz with a rise of 1.45, it passes
        // about 1084 Hz halfway and nears 1305 Hz at the end.
        phase += TWO_PI * frequency * std::pow(rise, t / seconds) / SAMPLE_RATE;
        // A ramp of 0.6 ms softens the onset, which would otherwise click.
        const double attack = std::min(1.0, t / 0.0006);
        grain[i] = static_cast<float>(std::sin(phase) * attack * std::exp(-t / decaySeconds));
    }
    // Returned without normalizing, as drips() does that after mixing in the splash.
    return grain;
}

std::size_t RainSynth::randomOffset(std::size_t frames) {
    // The clamp keeps the result a valid index even if the product rounds up to `frames`, which
    // must be at least 1 or the subtraction wraps.
    return std::min(frames - 1, static_cast<std::size_t>(rng_.next() * static_cast<double>(frames)));
}

}  // namespace velmor::assetgen::sounds
