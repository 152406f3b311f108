/*
 * Checks how dialogue JSON becomes lists of lines, from text in memory and from files. The parsed
 * dialogues are flattened to prefixed strings, so that a whole result compares in one step.
 * Malformed input must give empty entries or an empty list.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/scenes/dialogue/DialogueFile.hpp"

namespace velmor {
namespace {

// Each dialogue as its lines, "E:" for the enemy's and "P:" for the girl's.
std::vector<std::vector<std::string>> summary(const std::vector<Dialogue>& dialogues) {
    std::vector<std::vector<std::string>> result;
    for (const Dialogue& dialogue : dialogues) {
        // Added before its lines are read, so a dialogue without lines still keeps its place as an
        // empty entry.
        std::vector<std::string>& lines = result.emplace_back();
        for (const DialogueLine& line : dialogue)
            lines.push_back((line.enemySpeaks ? "E:" : "P:") + line.text);
    }
    return result;
}

TEST(DialogueFileTest, ReadsWhatItCanAndLeavesTheRestEmpty) {
    using Summary = std::vector<std::vector<std::string>>;
    struct Case {
        const char* json;
        Summary expected;
    };
    // A bad entry inside an array keeps its place: 7 becomes an empty dialogue, "hello" an empty
    // player line. With no readable "dialogues" array the result is empty.
    const Case cases[] = {
        {R"({"dialogues": [{"id": 1, "lines": [{"speaker": "enemy", "text": "Die!"},
                                               {"speaker": "player", "text": "What?"}]}]})",
         {{"E:Die!", "P:What?"}}},
        {R"({"dialogues": [{"lines": [{"speaker": "enemy"}, {"text": 5}, "hello", {"speaker": 1, "text": "x"}]}]})",
         {{"E:", "P:", "P:", "P:x"}}},
        {R"({"dialogues": [{"id": 2}, 7, {"lines": "no"}, {"lines": []}]})", {{}, {}, {}, {}}},
        {R"({"dialogues": {"lines": []}})", {}},
        {R"({"talks": []})", {}},
        {R"([1, 2])", {}},
        {R"({"dialogues": [)", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(summary(parseDialogues(c.json)), c.expected) << c.json;
}

TEST(DialogueFileTest, AMissingFileHasNoDialogues) {
    EXPECT_TRUE(readDialogues("/no/such/folder/battle.json").empty());
    // The count follows the repository's own file and changes when a dialogue is added or removed
    // there.
    EXPECT_EQ(readDialogues(std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "dialogue" / "battle.json")
                  .size(),
              5u);
}

}  // namespace
}  // namespace velmor
