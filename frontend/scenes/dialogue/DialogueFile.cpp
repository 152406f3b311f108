/*
 * Reads the whole file into memory, parses it and converts it level by level: document, dialogue,
 * line. Each level checks the JSON type before using a value, so a value of the wrong type is
 * treated like a missing one and raises no exception.
 */
#include "frontend/scenes/dialogue/DialogueFile.hpp"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace velmor {
namespace {

// An entry that is not an object still yields a line, so the lines after it keep their index:
// [{"speaker": "enemy"}, 5] gives an empty enemy line, then an empty line of the girl.
DialogueLine lineFrom(const nlohmann::json& entry) {
    DialogueLine line;
    if (!entry.is_object()) return line;
    const auto speaker = entry.find("speaker");
    line.enemySpeaks =
        speaker != entry.end() && speaker->is_string() && speaker->get_ref<const std::string&>() == "enemy";
    const auto text = entry.find("text");
    if (text != entry.end() && text->is_string()) line.text = text->get<std::string>();
    return line;
}

Dialogue dialogueFrom(const nlohmann::json& entry) {
    Dialogue dialogue;
    if (!entry.is_object()) return dialogue;
    const auto lines = entry.find("lines");
    if (lines == entry.end() || !lines->is_array()) return dialogue;
    for (const nlohmann::json& line : *lines) dialogue.push_back(lineFrom(line));
    return dialogue;
}

}  // namespace

std::vector<Dialogue> parseDialogues(std::string_view json) {
    // With exceptions turned off, malformed or empty input gives a discarded value, which is not
    // an object and so fails the next check.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    std::vector<Dialogue> dialogues;
    if (!document.is_object()) return dialogues;
    const auto list = document.find("dialogues");
    if (list == document.end() || !list->is_array()) return dialogues;
    for (const nlohmann::json& entry : *list) dialogues.push_back(dialogueFrom(entry));
    return dialogues;
}

std::vector<Dialogue> readDialogues(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {};
    return parseDialogues(text);
}

}  // namespace velmor
