#include "Sequencer.hpp"

#include <algorithm>
#include <stdexcept>

#include "Biquad.hpp"
#include "Circular.hpp"
#include "Pattern.hpp"

namespace velmor::assetgen::sounds {
namespace {

constexpr int STEREO = 2;

// A feedback echo on the loop's circle, darker with every repeat; the right side lags half a delay.
void addEcho(Sound& mix, const std::vector<float>& send, std::size_t delay, double feedback) {
    const std::size_t frames = send.size();
    std::vector<float> echo(frames, 0.0f);
    Biquad damping = Biquad::lowPass(2600);
    // Two turns: the second one hears the echoes that wrapped round from the end of the first.
    for (int turn = 0; turn < 2; ++turn) {
        for (std::size_t i = 0; i < frames; ++i) {
            const std::size_t from = (i + frames - delay) % frames;
            echo[i] = send[from] + static_cast<float>(feedback) * damping.process(echo[from]);
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        mix.channel(0)[i] += echo[i];
        mix.channel(1)[i] += echo[(i + frames - delay / 2) % frames];
    }
}

}  // namespace

Sound Sequencer::render(const Song& song, std::uint64_t seed) {
    SeededRandom rng(seed);
    const double beatSeconds = 60.0 / song.bpm;
    const std::size_t frames = framesOf(song.bars * song.beatsPerBar * beatSeconds);
    Sound mix(STEREO, frames);
    std::vector<float> send(frames, 0.0f);

    for (const Part& part : song.parts) {
        const Pattern pattern = Pattern::parse(part.pattern);
        if (pattern.steps() != song.bars * song.beatsPerBar * part.stepsPerBeat)
            throw std::invalid_argument("part " + part.name + " has " + std::to_string(pattern.steps()) +
                                        " steps, not " + std::to_string(song.bars) + " bars");
        const Instrument& instrument = part.instrument;
        const ChipVoice voice(instrument, rng);
        const double stepSeconds = beatSeconds / part.stepsPerBeat;
        for (const NoteEvent& event : pattern.events()) {
            const double start = (event.step + (event.step % 2 == 1 ? part.swing : 0.0)) * stepSeconds;
            // Notes let go a moment before the next step, so repeated notes stay apart.
            const double hold = event.length * stepSeconds - std::min(0.03, 0.25 * stepSeconds);
            const std::vector<float> grain = instrument.waveform == Waveform::Drums
                                                 ? voice.drum(static_cast<Drum>(event.key))
                                                 : voice.note(event.key, hold);
            // A little life in the dynamics.
            const double gain = instrument.gain * rng.between(0.9, 1.05);
            const std::size_t offset = framesOf(start) % frames;
            circular::addPanned(mix, offset, grain, gain, instrument.pan);
            if (instrument.echo > 0.0)
                circular::add(send, offset, grain, static_cast<float>(gain * instrument.echo));
        }
    }

    addEcho(mix, send, framesOf(song.echoBeats * beatSeconds), song.echoFeedback);
    circular::filter(mix, Biquad::highPass(30));
    circular::filter(mix, Biquad::lowPass(song.lowPassHz, 0.6));
    mix.setRms(song.rmsDb, -3.0);
    return mix;
}

}  // namespace velmor::assetgen::sounds
