/*
 * Builds looping songs as data: note patterns written as text, instruments and mix settings, which
 * Sequencer::render turns into sound. Each song lengthens its phrases with the small helpers and
 * puts them in its part list. A part must come to bars * beatsPerBar * stepsPerBeat steps or
 * render throws, so a new bar count has to be carried through every part. render also draws a
 * random gain per note from one generator in part order, so adding a part changes the dynamics of
 * those after it.
 */
#include "Songs.hpp"

#include <string>
#include <vector>

namespace velmor::assetgen::sounds::songs {
namespace {

// Ends every copy with a bar mark, so results can be joined with + and no further separator.
std::string repeat(const std::string& bars, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += bars + " | ";
    return result;
}

// The inner call puts a bar mark after every single rest and the outer one adds another per bar,
// so this relies on marks taking no step: rests(4, 8) must count as 32 steps.
std::string rests(int bars, int stepsPerBar) {
    return repeat(repeat(".", stepsPerBar), bars);
}

std::vector<std::string> cycle(const std::vector<std::string>& chords, int times) {
    std::vector<std::string> result;
    for (int i = 0; i < times; ++i) result.insert(result.end(), chords.begin(), chords.end());
    return result;
}

// The 0.7 s release is far longer than the gap of at most 0.03 s that render leaves before the
// next step, so a chord fades out under the slow attack of the next.
Instrument pad(double gain, double lowPassHz) {
    return {.waveform = Waveform::Pulse,
            .duty = 0.5,
            .attack = 0.3,
            .decay = 0.9,
            .sustain = 0.7,
            .release = 0.7,
            .gain = gain,
            .lowPassHz = lowPassHz};
}

Instrument triangleBass(double gain, double decay, double sustain, double release) {
    return {.waveform = Waveform::Triangle,
            .attack = 0.004,
            .decay = decay,
            .sustain = sustain,
            .release = release,
            .gain = gain,
            .lowPassHz = 2000};
}

// No envelope is set, since render takes the drum branch for this waveform and passes no hold
// time; the length of a hit in the pattern has no effect.
Instrument drums(double gain, double pan, double lowPassHz) {
    return {.waveform = Waveform::Drums, .gain = gain, .pan = pan, .lowPassHz = lowPassHz};
}

}  // namespace

// At 80 bpm a beat lasts 0.75 s, so 24 bars of 4 beats make a loop of 72 s. The drums wait for 4
// bars, and the lead rests for 4 bars at each end, which join into 8 bars without it when the loop
// comes round.
Song calm() {
    // Gmaj7 | F#m7 | Em7 | A7sus4 A7, six times round.
    const std::string pads =
        "G3+B3+D4+F#4 - - - | F#3+A3+C#4+E4 - - - | E3+G3+B3+D4 - - - | E3+G3+A3+D4 - E3+G3+A3+C#4 -";
    const std::string bass =
        "G2 - - - - - D3 G2 | F#2 - - - - - C#3 A2 | E2 - - - - - B2 G2 | A2 - - - E2 - G2 A2";
    const std::vector<std::string> arpChords = {"G4 B4 D5 F#5", "F#4 A4 C#5 E5", "E4 G4 B4 D5",
                                                "E4 G4 A4 C#5"};
    const std::string tune =
        "F#5 - - E5 D5 - B4 - | C#5 - - D5 E5 - A4 - | B4 - D5 - G5 - F#5 E5 | E5 - D5 - C#5 - . . | "
        "F#5 - - A5 F#5 - D5 - | E5 - - F#5 E5 - C#5 - | D5 - B4 - G4 - B4 D5 | C#5 - - - - - . . | ";
    const std::string answer =
        "B5 - A5 - F#5 - D5 - | A5 - - G5 F#5 - E5 - | G5 - F#5 E5 D5 - B4 - | C#5 - D5 - E5 - - . | "
        "D5 - F#5 - A5 - B5 - | A5 - - - E5 - C#5 - | D5 - - E5 B4 - G4 - | A4 - - - - - . . | ";
    const std::string kick = "k . . . . . . . . . k . . . . .";
    const std::string snare = ". . . . s . . . . . . . s . . .";
    const std::string shaker = "t . t . t . t t t . t . t . t t";

    // The echo comes 0.75 beats later, 0.5625 s at this tempo, which is three steps of a part with
    // four steps per beat.
    Song song{
        .bpm = 80, .beatsPerBar = 4, .bars = 24, .echoBeats = 0.75, .echoFeedback = 0.35, .lowPassHz = 5500};
    // The pads need 96 steps (24 bars of 4), bass and lead 192, arpeggio and drums 384, which is
    // 24 chords times the 16-step figure. Swing delays odd steps only, counted from 0: the shaker
    // hits on steps 7 and 15 of a bar come 0.12 of a 0.1875 s step late, or 22.5 ms.
    song.parts = {
        {"pads", pad(0.05, 1800), 1, repeat(pads, 6)},
        {"bass", triangleBass(0.4, 0.3, 0.5, 0.12), 2, repeat(bass, 6)},
        {"arpeggio",
         {.duty = 0.25,
          .attack = 0.003,
          .decay = 0.12,
          .sustain = 0.0,
          .release = 0.15,
          .gain = 0.1,
          .pan = 0.35,
          .lowPassHz = 2600,
          .echo = 0.35},
         4,
         arpeggiate(cycle(arpChords, 6), "0 . . 1 . . 2 . . 3 . . 2 . 1 .")},
        {"lead",
         {.duty = 0.5,
          .attack = 0.01,
          .decay = 0.4,
          .sustain = 0.55,
          .release = 0.18,
          .gain = 0.18,
          .pan = -0.15,
          .lowPassHz = 2400,
          .vibratoCents = 18,
          .vibratoHz = 5.0,
          .vibratoDelay = 0.25,
          .echo = 0.3},
         2,
         rests(4, 8) + tune + answer + rests(4, 8)},
        {"kick", drums(0.5, 0.0, 4000), 4, rests(4, 16) + repeat(kick, 20), 0.1},
        {"snare", drums(0.16, 0.1, 3000), 4, rests(4, 16) + repeat(snare, 20), 0.1},
        {"shaker", drums(0.06, -0.3, 9000), 4, rests(4, 16) + repeat(shaker, 20), 0.12},
    };
    return song;
}

// Two rounds of 8 bars and a 4-bar ending make 20 bars, about 67 s at 72 bpm. Pads, bass and
// arpeggio all take their ending through coda, so their harmony stays together. The closing E7
// leads back to the Am at the start of the loop.
Song wistful() {
    // Am | F | C | G | Am | F | Dm | E7 twice, then Am | F | Dm | E7.
    const std::vector<std::string> padChords = {"A3+C4+E4", "A3+C4+F4", "G3+C4+E4", "G3+B3+D4",
                                                "A3+C4+E4", "A3+C4+F4", "A3+D4+F4", "G#3+B3+D4+E4"};
    const std::vector<std::string> bassBars = {"A2 - - - E2 - - -", "F2 - - - C3 - - -",  "C3 - - - G2 - - -",
                                               "G2 - - - D3 - - -", "A2 - - - E2 - - -",  "F2 - - - C3 - - -",
                                               "D2 - - - A2 - - -", "E2 - - - B2 - G#2 -"};
    const std::vector<std::string> arpChords = {"A4 C5 E5 A5", "A4 C5 F5 A5", "G4 C5 E5 G5", "G4 B4 D5 G5",
                                                "A4 C5 E5 A5", "A4 C5 F5 A5", "A4 D5 F5 A5", "G#4 B4 D5 E5"};
    // The last four bars take chords 1, 2, 7 and 8.
    const auto coda = [](const std::vector<std::string>& bars) {
        // Works on finished bars and on bare chords alike, but the list needs at least 8 entries,
        // as the indexes are not checked.
        return std::vector<std::string>{bars[0], bars[1], bars[6], bars[7]};
    };
    const auto join = [](const std::vector<std::string>& bars) {
        std::string result;
        for (const std::string& bar : bars) result += bar + " | ";
        return result;
    };
    std::vector<std::string> padBars;
    for (const std::string& chord : padChords) padBars.push_back(chord + " - - -");
    // arpeggiate takes a list, so the ending is appended as elements, not text: 16 chords plus 4
    // make one for each bar.
    std::vector<std::string> allArps = cycle(arpChords, 2);
    for (const std::string& chord : coda(arpChords)) allArps.push_back(chord);

    const std::string tune =
        "C5 - - - E5 - D5 C5 | A4 - - - . . C5 D5 | E5 - - - G5 - E5 D5 | D5 - - - - - B4 - | "
        "C5 - - - E5 - A5 - | G5 - F5 - E5 - C5 - | D5 - - - F5 - E5 D5 | B4 - - - G#4 - - . | ";
    const std::string answer =
        "A5 - - - G5 - E5 - | F5 - - E5 F5 - A5 - | G5 - - - E5 - C5 - | D5 - - - - - G5 - | "
        "E5 - - - A5 - B5 - | C6 - - - A5 - F5 - | A5 - F5 - D5 - F5 - | E5 - - - - - . . | ";
    const std::string fading =
        "E5 - - - . . . . | . . . . C5 - - - | D5 - - - F5 - - - | E5 - - - - - . . | ";
    const std::string kick = "k . . . . . . . k . . . . . . .";
    const std::string rim = ". . . . . . . . s . . . . . . .";
    const std::string shaker = ". . t . . . t . . . t . . . t .";

    Song song{
        .bpm = 72, .beatsPerBar = 4, .bars = 20, .echoBeats = 0.75, .echoFeedback = 0.4, .lowPassHz = 4800};
    // The rim plays in bars 9 to 16 only; the rests around it are still needed to fill its 320
    // steps.
    song.parts = {
        {"pads", pad(0.06, 1600), 1, repeat(join(padBars), 2) + join(coda(padBars))},
        {"bass", triangleBass(0.4, 0.5, 0.55, 0.2), 2, repeat(join(bassBars), 2) + join(coda(bassBars))},
        {"arpeggio",
         {.waveform = Waveform::Triangle,
          .attack = 0.003,
          .decay = 0.2,
          .sustain = 0.0,
          .release = 0.2,
          .gain = 0.13,
          .pan = 0.3,
          .lowPassHz = 3000,
          .echo = 0.25},
         4,
         arpeggiate(allArps, "0 1 2 1 3 1 2 1 0 1 2 1 3 1 2 1")},
        {"lead",
         {.duty = 0.25,
          .attack = 0.02,
          .decay = 0.5,
          .sustain = 0.6,
          .release = 0.3,
          .gain = 0.16,
          .pan = -0.2,
          .lowPassHz = 2200,
          .vibratoCents = 22,
          .vibratoHz = 5.2,
          .vibratoDelay = 0.3,
          .echo = 0.4},
         2,
         tune + answer + fading},
        {"kick", drums(0.35, 0.0, 3500), 4, repeat(kick, 20)},
        {"rim", drums(0.11, 0.15, 2800), 4, rests(8, 16) + repeat(rim, 8) + rests(4, 16)},
        {"shaker", drums(0.05, -0.3, 8000), 4, repeat(shaker, 20)},
    };
    return song;
}

// The chord names drive both bass and arpeggio, so the two stay in step; verse, verse, bridge and
// verse give 32 bars, about 61 s at 126 bpm. The lead is written out by hand and must be changed
// along with the chords.
Song upbeat() {
    const std::vector<std::string> verse = {"C", "Am", "F", "G", "C", "Am", "F", "G"};
    const std::vector<std::string> bridge = {"F", "G", "Em", "Am", "Dm", "G", "C", "C"};
    std::vector<std::string> chords = verse;
    chords.insert(chords.end(), verse.begin(), verse.end());
    chords.insert(chords.end(), bridge.begin(), bridge.end());
    chords.insert(chords.end(), verse.begin(), verse.end());

    // Alternates the root and its octave in eighth notes, 4 pairs to a bar: C gives C2 C3 four
    // times. A name not listed falls through to the root of Dm, so a new chord needs a case both
    // here and in arpChord.
    const auto bassBar = [](const std::string& chord) {
        const std::string low = chord == "C"    ? "C2"
                                : chord == "Am" ? "A1"
                                : chord == "F"  ? "F2"
                                : chord == "G"  ? "G2"
                                : chord == "Em" ? "E2"
                                                : "D2";
        std::string high = low;
        // Raises the octave by bumping the last character, A1 to A2; this needs a note that ends
        // in a single octave digit below 9.
        high.back() = static_cast<char>(high.back() + 1);
        return repeat(low + " " + high, 4);
    };
    const auto arpChord = [](const std::string& chord) -> std::string {
        if (chord == "C") return "C5 E5 G5";
        if (chord == "Am") return "A4 C5 E5";
        if (chord == "F") return "A4 C5 F5";
        if (chord == "G") return "G4 B4 D5";
        if (chord == "Em") return "G4 B4 E5";
        return "A4 D5 F5";
    };
    std::string bass;
    std::vector<std::string> arpChords;
    for (const std::string& chord : chords) {
        bass += bassBar(chord) + " | ";
        arpChords.push_back(arpChord(chord));
    }

    const std::string opening =
        "G5 - E5 - G5 - C6 - | B5 - A5 - E5 - - . | F5 - A5 - C6 - A5 - | B5 - - A5 G5 - D5 - | "
        "E5 - G5 - C6 - E6 - | D6 - C6 - A5 - E5 - | ";
    const std::string tune = opening + "F5 - G5 - A5 - C6 - | B5 - - - D6 - - . | ";
    const std::string tuneAgain = opening + "A5 - G5 - F5 - A5 - | G5 - - - - - . . | ";
    const std::string lift =
        "A5 - - - C6 - A5 - | B5 - - - D6 - B5 - | G5 - - - B5 - G5 - | A5 - - - E5 - - . | "
        "F5 - - - A5 - D6 - | D6 - C6 - B5 - G5 - | C6 - - - - - - - | E5 - G5 - C6 - . . | ";
    const std::string kick = "k . . . . . . . k . k . . . . .";
    const std::string snare = ". . . . s . . . . . . . s . . .";
    const std::string hats = "h . h . h . h . h . h . h . o .";

    Song song{
        .bpm = 126, .beatsPerBar = 4, .bars = 32, .echoBeats = 0.75, .echoFeedback = 0.3, .lowPassHz = 6500};
    // The three-note arpeggio figure runs 5 times and adds one more note to fill 16 steps, so its
    // accents move across the beat. The lead has 24 written bars and needs the 8 of rests to reach
    // 32.
    song.parts = {
        {"bass", triangleBass(0.36, 0.08, 0.3, 0.05), 2, bass},
        {"arpeggio",
         {.duty = 0.125,
          .attack = 0.002,
          .decay = 0.08,
          .sustain = 0.0,
          .release = 0.06,
          .gain = 0.075,
          .pan = 0.4,
          .lowPassHz = 3000,
          .echo = 0.2},
         4,
         arpeggiate(arpChords, "0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 1")},
        {"lead",
         {.duty = 0.25,
          .attack = 0.005,
          .decay = 0.2,
          .sustain = 0.6,
          .release = 0.08,
          .gain = 0.14,
          .pan = -0.2,
          .lowPassHz = 3000,
          .vibratoCents = 12,
          .vibratoHz = 5.5,
          .vibratoDelay = 0.2,
          .echo = 0.2},
         2,
         tune + tuneAgain + lift + rests(8, 8)},
        {"kick", drums(0.5, 0.0, 4000), 4, repeat(kick, 32)},
        {"snare", drums(0.22, 0.1, 4500), 4, repeat(snare, 32)},
        {"hats", drums(0.06, -0.35, 10000), 4, repeat(hats, 32)},
    };
    return song;
}

}  // namespace velmor::assetgen::sounds::songs
