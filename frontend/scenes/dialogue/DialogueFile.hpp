#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

struct DialogueLine {
    bool enemySpeaks = false;  // the enemy's face beside the text; the girl's otherwise
    std::string text;
};

using Dialogue = std::vector<DialogueLine>;

// The encounter dialogues of "dialogue/battle.json":
//
//   {"dialogues": [{"id": 1, "lines": [{"speaker": "enemy", "text": "Found you!"}, ...]}, ...]}
//
// A document that cannot be read or parsed, or has no "dialogues" list, gives no dialogues. A dialogue
// without a "lines" list has no lines; a line without a "text" string has an empty text; only the
// speaker "enemy" is the enemy.
std::vector<Dialogue> parseDialogues(std::string_view json);
std::vector<Dialogue> readDialogues(const std::filesystem::path& file);

}  // namespace velmor
