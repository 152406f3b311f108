#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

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
        const nlohmann::json roomTags = {{"tags", {{{"name", "idle"}, {"from", 1}, {"to", kRoomFrames}}}},
                                         {"fps", 6.0}};
        std::ofstream roomMeta(assets / "room/main.json");
        if (!(roomMeta << roomTags.dump() << '\n')) {
            throw std::runtime_error("cannot write room/main.json");
        }
        paintShop().savePng((assets / "shop/background.png").string());
        paintPowerCell().savePng((assets / "items/power_cell.png").string());
        paintRadio().savePng((assets / "items/radio.png").string());
        paintPc().savePng((assets / "items/pc.png").string());
        paintDoll().savePng((assets / "items/doll.png").string());
        paintFigure().savePng((assets / "items/figure.png").string());
        paintSkateboard().savePng((assets / "items/skateboard.png").string());
        paintIcon().savePng((assets / "icon/velmor.png").string());
    } catch (const std::exception& error) {
        std::cerr << "assetgen_scenes: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
