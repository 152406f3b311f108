/*
 * Joins named animations into one row of frames and describes that row in JSON. picture() and
 * metadata() walk the same animation list and count frames the same way, which keeps the tag
 * ranges in step with the pixels. write() puts both into a folder that must already be usable, and
 * a wrong frame size or an unknown tag name ends in an exception.
 */
#include "SpriteSheet.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace velmor::assetgen::characters {

SpriteSheet SpriteSheet::inLayoutOrder(std::vector<Animation> animations) {
    SpriteSheet sheet{std::move(animations), {}};
    // Reads the names from the sheet, because the parameter has been moved from.
    for (const Animation& animation : sheet.animations) sheet.tagOrder.push_back(animation.name);
    return sheet;
}

int SpriteSheet::frameCount() const {
    int count = 0;
    for (const Animation& animation : animations) count += static_cast<int>(animation.frames.size());
    return count;
}

PixelCanvas SpriteSheet::picture() const {
    PixelCanvas sheet(frameCount() * FRAME_WIDTH, FRAME_HEIGHT);
    int index = 0;
    for (const Animation& animation : animations) {
        for (const PixelCanvas& frame : animation.frames) {
            if (frame.width() != FRAME_WIDTH || frame.height() != FRAME_HEIGHT) {
                throw std::logic_error("frame of " + animation.name + " is not 192 x 96");
            }
            // The index runs on across animations, so each one starts where the last ended.
            sheet.blit(frame, index++ * FRAME_WIDTH, 0);
        }
    }
    return sheet;
}

std::string SpriteSheet::metadata() const {
    nlohmann::ordered_json tags = nlohmann::ordered_json::array();
    for (const std::string& name : tagOrder) {
        int first = 1;
        bool found = false;
        for (const Animation& animation : animations) {
            const int count = static_cast<int>(animation.frames.size());
            if (animation.name == name) {
                // Both ends count: four frames after an animation of four give from 5 to 8. With
                // two animations of the same name, the first one is used.
                tags.push_back({{"name", name}, {"from", first}, {"to", first + count - 1}});
                found = true;
                break;
            }
            first += count;
        }
        if (!found) throw std::logic_error("no animation named " + name);
    }
    nlohmann::ordered_json document;
    document["tags"] = tags;
    document["fps"] = 6.0;
    return document.dump(2) + "\n";
}

void SpriteSheet::write(const std::string& folder) const {
    picture().savePng(folder + "/main.png");
    std::ofstream out(folder + "/main.json");
    out << metadata();
    // A failed open also leaves the stream in a failed state, so this one test covers it. main.png
    // has been saved by then.
    if (!out) throw std::runtime_error("cannot write " + folder + "/main.json");
}

}  // namespace velmor::assetgen::characters
