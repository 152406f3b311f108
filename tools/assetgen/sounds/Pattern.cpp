/*
 * Turns part text into timed note events, and chord lists into such text. Parsing splits the text
 * into tokens, gives each token one grid step, and tracks which events a following hold may
 * lengthen. The output of arpeggiate uses the same notation, so it can be fed to Pattern::parse.
 */
#include "Pattern.hpp"

#include <sstream>
#include <stdexcept>

namespace velmor::assetgen::sounds {
namespace {

// Spaces and newlines split too, whatever the separator, and empty tokens are dropped, so "C4 | |
// E4" yields just two.
std::vector<std::string> tokensOf(std::string_view text, char separator) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == separator || c == ' ' || c == '\n') {
            if (!token.empty()) tokens.push_back(std::move(token));
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(std::move(token));
    return tokens;
}

int drumKey(char letter) {
    switch (letter) {
        case 'k':
            return static_cast<int>(Drum::Kick);
        case 's':
            return static_cast<int>(Drum::Snare);
        case 'h':
            return static_cast<int>(Drum::Hat);
        case 'o':
            return static_cast<int>(Drum::OpenHat);
        case 't':
            return static_cast<int>(Drum::Shaker);
        default:
            return -1;
    }
}

// Octave 4 starts at 60: "C4" is 0 + 12 * 5 = 60, and "Bb3" is 11 - 1 + 12 * 4 = 58.
int noteKey(const std::string& name) {
    constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note: " + name);
    int key = semitones[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b')) {
        key += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one character, the octave digit, must remain, so "C", "C10" and "C##4" are all
    // rejected.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        throw std::invalid_argument("bad note: " + name);
    return key + 12 * (name[at] - '0' + 1);
}

}  // namespace

Pattern Pattern::parse(std::string_view text) {
    Pattern pattern;
    std::vector<std::size_t> sounding;  // events the next "-" extends
    for (const std::string& token : tokensOf(text, '|')) {
        const int step = pattern.steps_++;
        if (token == "-") {
            if (sounding.empty())
                throw std::invalid_argument("hold without a note at step " + std::to_string(step));
            // A hold lengthens the whole chord: "C4+E4 - -" gives two events of length 3.
            for (std::size_t index : sounding) ++pattern.events_[index].length;
            continue;
        }
        // Anything but a hold ends the previous notes, so "-" straight after a rest throws.
        sounding.clear();
        if (token == ".") continue;
        // No clash with notes is possible: drums are single lowercase letters, while a note starts
        // with a capital and needs an octave digit.
        if (token.size() == 1 && drumKey(token[0]) >= 0) {
            sounding.push_back(pattern.events_.size());
            pattern.events_.push_back({step, 1, drumKey(token[0])});
            continue;
        }
        for (const std::string& name : tokensOf(token, '+')) {
            sounding.push_back(pattern.events_.size());
            pattern.events_.push_back({step, 1, noteKey(name)});
        }
    }
    return pattern;
}

// The chord "C4 E4 G4" with shape "0 1 2 . " becomes "C4 E4 G4 . | ".
std::string arpeggiate(const std::vector<std::string>& chordPerBar, std::string_view shape) {
    const std::vector<std::string> steps = tokensOf(shape, ' ');
    std::ostringstream part;
    for (const std::string& chord : chordPerBar) {
        const std::vector<std::string> notes = tokensOf(chord, ' ');
        for (const std::string& step : steps) {
            if (step == "." || step == "-") {
                part << step << ' ';
                continue;
            }
            const auto index = static_cast<std::size_t>(std::stoi(step));
            // A negative index is caught here as well, because the cast turns it into a huge
            // value.
            if (index >= notes.size()) throw std::invalid_argument("arpeggio index past chord: " + chord);
            part << notes[index] << ' ';
        }
        part << "| ";
    }
    return part.str();
}

}  // namespace velmor::assetgen::sounds
