#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/runtime/Task.hpp"
#include "frontend/sprites/SpriteSheet.hpp"
#include "tests/gfx/CanvasCheck.hpp"

// Sprite sheets made for a test: every frame is filled with its own colour, so a pixel tells which
// frame a sprite shows.
namespace velmor::test {

// Frame i is filled with red (i + 1) * 5, green 0x40, blue 0x80.
inline std::uint32_t frameColour(int frame) {
    return 0xFF000000u | static_cast<std::uint32_t>((frame + 1) * 5) << 16 | 0x4080u;
}

// The frame whose colour `rgb` is, or -1 for black (no frame drawn).
inline int frameOfColour(std::uint32_t rgb) {
    return rgb == 0 ? -1 : static_cast<int>(rgb >> 16) / 5 - 1;
}

// An assets folder holding sheets under "character/<name>/".
class SheetFolder {
public:
    const std::filesystem::path& assets() const { return folder_.path(); }

    // `width` is the picture's width; frames are cut from it, 192 x 96 each.
    void writePicture(const std::string& name, int width) {
        std::filesystem::create_directories(assets() / "character" / name);
        gfx::test::writePicture(assets() / "character" / name / "main.png", width, SpriteSheet::FRAME_HEIGHT,
                                [](int x, int) { return frameColour(x / SpriteSheet::FRAME_WIDTH); });
    }
    void writeMetadata(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(assets() / "character" / name);
        std::ofstream(assets() / "character" / name / "main.json") << text;
    }
    std::filesystem::path metadataFile(const std::string& name) const {
        return assets() / "character" / name / "main.json";
    }

private:
    TempFolder folder_;
};

// The girl's sheet as the game ships it: 41 frames and its five tags.
inline constexpr const char* GIRL_METADATA = R"({
  "tags": [
    {"name": "walking_ahead", "from": 1, "to": 4}, {"name": "idle", "from": 5, "to": 8},
    {"name": "attack", "from": 13, "to": 28}, {"name": "down", "from": 29, "to": 41},
    {"name": "attack_idle", "from": 9, "to": 12}
  ],
  "fps": 6.0, "width": 192, "height": 96
})";
inline constexpr int GIRL_SHEET_WIDTH = 7872;

// Runs a task that completes without waiting, and hands back its failure.
inline void runAtOnce(Task<void> task) {
    std::exception_ptr error;
    spawn(std::move(task), [&](std::exception_ptr failure) { error = failure; });
    if (error) std::rethrow_exception(error);
}

}  // namespace velmor::test
