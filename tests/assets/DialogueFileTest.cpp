/*
 * Checks the battle dialogue asset against the full expected wording held in the test. Each
 * dialogue is rebuilt from the parsed JSON as a vector of lines and compared whole, so order,
 * speaker and text must all match, and a change of wording in the asset needs the same change
 * here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AssetPath.hpp"

namespace velmor::test {
namespace {

struct Line {
    std::string speaker, text;
    bool operator==(const Line&) const = default;
};

// GoogleTest uses this to print readable lines when two vectors differ.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << line.speaker << ": \"" << line.text << '"';
}

TEST(DialogueFileTest, HoldsTheFiveEncounterDialoguesWordForWord) {
    const std::vector<std::vector<Line>> expected = {
        {{"enemy", "So you're the one..."}, {"player", "..."}, {"enemy", "Come at me!"}},
        {{"enemy", "You shall not pass!"}, {"player", "Move aside."}, {"enemy", "Never!"}},
        {{"enemy", "Found you!"}, {"player", "Who are you?"}, {"enemy", "Die!"}},
        {{"enemy", "Give me your money!"}, {"player", "I have none."}, {"enemy", "Then pay with your life!"}},
        {{"enemy", "..."}, {"player", "What?"}, {"enemy", "I'll kill you."}},
    };
    std::ifstream in(assetPath("dialogue/battle.json"));
    ASSERT_TRUE(in) << "the dialogue file is missing";
    const nlohmann::json document = nlohmann::json::parse(in);
    const auto& dialogues = document.at("dialogues");
    // Fatal, because the loop indexes the file's array by the table's positions, and indexing a
    // const JSON array past its end is undefined.
    ASSERT_EQ(dialogues.size(), expected.size());
    for (std::size_t d = 0; d < expected.size(); ++d) {
        // Ids count from 1 in file order: index 0 must hold id 1.
        EXPECT_EQ(dialogues[d].at("id").get<int>(), static_cast<int>(d) + 1);
        std::vector<Line> lines;
        for (const auto& line : dialogues[d].at("lines"))
            lines.push_back({line.at("speaker").get<std::string>(), line.at("text").get<std::string>()});
        EXPECT_EQ(lines, expected[d]) << "dialogue " << d + 1;
    }
}

}  // namespace
}  // namespace velmor::test
