#include <exception>
#include <filesystem>
#include <iostream>

#include "AlleyPicture.hpp"
#include "CoverPicture.hpp"
#include "CrossingPicture.hpp"
#include "IdlePicture.hpp"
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
        for (const char* folder : {"background", "room", "shop", "items", "icon"}) {
            fs::create_directories(assets / folder);
        }
        paintStreet().savePng((assets / "background/main_stage.png").string());
        paintIdleScene().savePng((assets / "background/idle.png").string());
        paintAlley().savePng((assets / "background/battle_stage1.png").string());
        paintCrossing().savePng((assets / "background/battle_stage2.png").string());
        paintCover().savePng((assets / "background/cover.png").string());
        paintRoomView().savePng((assets / "room/background.png").string());
        paintRoomStrip().savePng((assets / "room/main.png").string());
        paintShop().savePng((assets / "shop/background.png").string());
    } catch (const std::exception& error) {
        std::cerr << "assetgen_scenes: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
