#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmor::assetgen::sounds {

enum class Drum { Kick, Snare, Hat, OpenHat, Shaker };

// One note of a part: where it starts and how many steps it is held. `key` is a MIDI note number, or a
// `Drum` value in a drum part.
struct NoteEvent {
    int step = 0;
    int length = 1;
    int key = 0;
};

// A part written on a step grid, one token per step, "|" between bars for the eye:
//   "C4", "F#3", "Bb5"   a note; notes joined by "+" sound together ("C4+E4+G4")
//   "-"                  holds the previous notes one step longer
//   "."                  a rest
//   "k" "s" "h" "o" "t"  kick, snare, hat, open hat, shaker
class Pattern {
public:
    // Throws std::invalid_argument naming the token it cannot read.
    static Pattern parse(std::string_view text);

    const std::vector<NoteEvent>& events() const { return events_; }
    int steps() const { return steps_; }

private:
    std::vector<NoteEvent> events_;
    int steps_ = 0;
};

// Writes a broken-chord part: for each bar, `shape` (indices into that bar's chord, "." or "-") is
// filled with the chord's notes, given as space-separated names.
std::string arpeggiate(const std::vector<std::string>& chordPerBar, std::string_view shape);

}  // namespace velmor::assetgen::sounds
