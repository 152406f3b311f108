// Draws every character sheet and portrait into the assets folder:
//   assetgen_characters <assets folder> [preview folder]
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BruteArt.hpp"
#include "DroneArt.hpp"
#include "GirlArt.hpp"
#include "PickpocketArt.hpp"
#include "Preview.hpp"
#include "ShopkeeperArt.hpp"
#include "SlimeArt.hpp"
#include "WraithArt.hpp"

namespace ch = velmor::assetgen::characters;
using velmor::assetgen::PixelCanvas;

namespace {

// Enlarged contact pictures to look the art over; not part of the game.
void writePreviews(const std::filesystem::path& folder, const std::vector<ch::SpriteSheet>& sheets,
                   const std::vector<PixelCanvas>& faces) {
    // The pointers in this list refer to elements of the caller's vector, so they hold only while
    // that vector is neither resized nor destroyed.
    std::vector<const ch::SpriteSheet*> all;
    for (const ch::SpriteSheet& sheet : sheets) all.push_back(&sheet);
    ch::Preview::sheets(all, ch::Preview::WIDE, 2, 8).savePng((folder / "characters-preview.png").string());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        for (const ch::Animation& animation : sheets[i].animations) {
            // The index is the character's position in the list built by main, so a name starting
            // with zoom-1- belongs to the slime. It keeps equally named animations of different
            // characters from overwriting each other.
            const std::string name = "zoom-" + std::to_string(i) + "-" + animation.name + ".png";
            ch::Preview::animation(animation, ch::Preview::CLOSE, 4, 4).savePng((folder / name).string());
        }
    }
    ch::Preview::street(all).savePng((folder / "characters-street.png").string());
    ch::Preview::faces(faces).savePng((folder / "faces-preview.png").string());
}

}  // namespace

// Exit codes: 2 when the assets folder argument is missing, 1 when drawing or writing throws, 0 on
// success. Pictures written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: assetgen_characters <assets folder> [preview folder]\n";
        return 2;
    }
    try {
        const std::filesystem::path assets = argv[1];
        std::vector<std::unique_ptr<ch::CharacterArt>> characters;
        characters.push_back(std::make_unique<ch::GirlArt>());
        characters.push_back(std::make_unique<ch::SlimeArt>());
        characters.push_back(std::make_unique<ch::DroneArt>());
        characters.push_back(std::make_unique<ch::PickpocketArt>());
        characters.push_back(std::make_unique<ch::BruteArt>());
        characters.push_back(std::make_unique<ch::WraithArt>());

        std::vector<ch::SpriteSheet> sheets;
        std::vector<PixelCanvas> faces;
        for (const auto& character : characters) {
            const std::filesystem::path folder = assets / character->folder();
            // Writing a PNG does not create missing folders, so the character's folder has to
            // exist before the sheet and the portrait are saved.
            std::filesystem::create_directories(folder);
            // Sheets and faces are kept after writing because the previews at the end need them
            // together. Both lists follow the order of the characters.
            sheets.push_back(character->sheet());
            sheets.back().write(folder.string());
            faces.push_back(character->face());
            faces.back().savePng((folder / "face.png").string());
        }
        // The shopkeeper adds a portrait but no sheet, so faces ends up one longer than sheets (7
        // against 6). The two lists must not be walked with one shared index past the last sheet.
        faces.push_back(ch::ShopkeeperArt{}.face());
        std::filesystem::create_directories(assets / "shop");
        faces.back().savePng((assets / ch::ShopkeeperArt::FACE_PATH).string());

        if (argc > 2) writePreviews(argv[2], sheets, faces);
    } catch (const std::exception& error) {
        std::cerr << "assetgen_characters: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
