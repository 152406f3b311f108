/*
 * Runs a table of scene painters and writes their pictures below the assets folder given as the
 * only argument, then the icon in its sizes and the frame tags of the room strip. Work goes one
 * file at a time, so an error stops the run but leaves the files already written. The exit status
 * is 2 for wrong usage, 1 for a reported failure and 0 on success.
 */
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "AlleyPicture.hpp"
#include "CoverPicture.hpp"
#include "CrossingPicture.hpp"
#include "IconPicture.hpp"
#include "IdlePicture.hpp"
#include "ItemPictures.hpp"
#include "RoomPicture.hpp"
#include "ShopPicture.hpp"
#include "StreetPicture.hpp"

namespace fs = std::filesystem;
using namespace velmor::assetgen;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen_scenes <assets folder>\n";
        return 2;
    }
    try {
        const fs::path assets = argv[1];
        // The table holds functions rather than pictures, so a canvas is only painted when its
        // turn comes in the loop.
        const struct {
            const char* path;
            PixelCanvas (*paint)();
        } pictures[] = {
            {"background/main_stage.png", paintStreet},
            {"background/idle.png", paintIdleScene},
            {"background/battle_stage1.png", paintAlley},
            {"background/battle_stage2.png", paintCrossing},
            {"background/cover.png", paintCover},
            {"room/background.png", paintRoomView},
            {"room/main.png", paintRoomStrip},
            {"shop/background.png", paintShop},
            {"items/power_cell.png", paintPowerCell},
            {"items/radio.png", paintRadio},
            {"items/pc.png", paintPc},
            {"items/doll.png", paintDoll},
            {"items/figure.png", paintFigure},
            {"items/skateboard.png", paintSkateboard},
        };
        for (const auto& picture : pictures) {
            const fs::path file = assets / picture.path;
            fs::create_directories(file.parent_path());
            picture.paint().savePng(file.string());
        }
        // The window's icon is the 64; the desktop's sizes sit beside it.
        for (const int size : ICON_SIZES) {
            const std::string name = size == 64 ? "velmor.png" : "velmor_" + std::to_string(size) + ".png";
            fs::create_directories(assets / "icon");
            paintIcon(size).savePng((assets / "icon" / name).string());
        }
        // The extra braces make tags an array with one object in it.
        const nlohmann::json roomTags = {{"tags", {{{"name", "idle"}, {"from", 1}, {"to", ROOM_FRAMES}}}},
                                         {"fps", 6.0}};
        // Relies on the room folder created by the loop over the pictures. If opening fails, the
        // write fails too, so the one test below covers both.
        std::ofstream roomMeta(assets / "room/main.json");
        if (!(roomMeta << roomTags.dump() << '\n')) {
            throw std::runtime_error("cannot write room/main.json");
        }
    } catch (const std::exception& error) {
        std::cerr << "assetgen_scenes: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
