#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChipVoice.hpp"
#include "Sound.hpp"

namespace velmor::assetgen::sounds {

struct Part {
    std::string name;
    Instrument instrument;
    int stepsPerBeat = 2;
    std::string pattern;  // see Pattern; must fill the whole song
    double swing = 0.0;   // delay of every second step, as a share of a step
};

struct Song {
    double bpm = 100.0;
    int beatsPerBar = 4;
    int bars = 16;
    std::vector<Part> parts = {};
    double echoBeats = 0.75;
    double echoFeedback = 0.35;
    double lowPassHz = 6000.0;  // the lo-fi top of the whole mix
    double rmsDb = -20.0;
};

// Plays a song into a stereo loop. Notes ringing past the end continue at the start and the echo and
// filters run in their steady state, so the loop's end runs into its start without a seam.
class Sequencer {
public:
    // Throws std::invalid_argument when a part does not fill exactly `bars` bars.
    static Sound render(const Song& song, std::uint64_t seed);
};

}  // namespace velmor::assetgen::sounds
