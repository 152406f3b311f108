#include "GirlFigure.hpp"

#include "common/Palette.hpp"
#include "common/PixelGrid.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

const std::map<char, Rgba>& girlColours() {
    static const std::map<char, Rgba> legend = {
        {'o', pal::kNight0},  {'h', pal::kHair0},  {'H', pal::kHair1},  {'r', pal::kRed},
        {'R', pal::kRedDark}, {'p', pal::kPink},   {'s', pal::kSkin0},  {'S', pal::kSkin1},
        {'c', pal::kNight3},  {'C', pal::kNight4}, {'d', pal::kNight2}, {'w', pal::kWhite},
        {'W', pal::kSteel0},  {'k', pal::kSteel1}, {'K', pal::kSteel0}, {'g', pal::kLamp1},
    };
    return legend;
}

}  // namespace

void paintGirlFacing(PixelCanvas& canvas, int x, int y) {
    static const PixelGrid girl(
        {
            "..........oooooo.........", "........oohhhhhhoo...oo..", ".......ohhhhhhhHHho.okko.",
            "......ohhhhhhhhhHHhookko.", "......ohhhhhhhhhhrrhokko.", ".....ohHhhhhhhhhhrrhkko..",
            ".....ohhhhhhhhhhhhhokko..", ".....ohhhhhsshhshhhhko...", ".....ohhhsssssssshhhho...",
            ".....ohhhssssssssShho....", ".....ohhhshssssshSShho...", ".....ohhhshssssshSShho...",
            ".....ohhhsssssppsShhho...", "......ohhhoSsssSohhhoo...", ".......ooorrrrrrrroHHo...",
            ".....ooccrRrrrrrrrRHco...", "....occCcrrRRrrrRRHccCo..", "...occCCccRRrrRRcHccdCo..",
            "...ocCCcccrRRcccHccdcco..", "...ocCccccrrRccHcccddco..", "...ocCcdccRrrcHccccddCo..",
            "..occCcdccrRrHcccccddco..", "..ocCCcdccrrHccccCcddco..", "..ocCccdccRHrccccCcddco..",
            "..ocCccdccHrRccccCcddco..", "..ocCccdcHcrrccccCcdcco..", "..ocCcdcHcRrrccccCccdco..",
            "..osScdHccrRrccccCccsSo..", "..osSSdcccrrRccccCcsSSo..", "..oosoddccRrrccccCcdsoo..",
            "...ooCcdccrRrccccCcdoo...", "...ocCcdccRrRccccCcdo....", "..ocCCcdccr.rccccCcddo...",
            "..ocCCcdcccccccccCccdo...", ".ocCCccdcccccccccCccddo..", ".ocCcccdcccccdcccCcccdo..",
            "koCCcccdcccccdcccCcccdo..", ".koooooooooohdoooooooo...", "..kk......ohhdho.........",
            "..........ohhdho.........", "..........ohhdho.........", "..........ohhdho.........",
            ".........owwhWdwwo.......", "........owwwoowwwwo......", "........oWWWoowWWWo......",
            ".........oooo.oooo.......",
        },
        girlColours());
    girl.draw(canvas, x, y);
}

void paintGirlFromBehind(PixelCanvas& canvas, int x, int y, bool mirror) {
    static const PixelGrid girl(
        {
            "..........oooooo.........", "........oohhhhhhoo...oo..", ".......ohhhhhHHhhho.okko.",
            "......ohhhhhHHhhhhhookko.", "......ohhhhhhhhhhrrhokko.", ".....ohhhhhhhhhhhrrhkko..",
            ".....ohhhhHhhhhhhhhokko..", ".....ohhhhhHhhhhhhhhokko.", ".....ohhhhhhhhhhhhhho....",
            ".....ohhhhhhhhhhhhhho....", ".....ohhhhhhhhhhhhhho....", ".....ohhhhhhhhhhhhhho....",
            "......ohhhhhhhhhhhhhoo...", ".oo....ooossoHHgossoo....", "orrooorrrrrrrrggrrrro....",
            "oRrrRrrRrRrrrggrrrRco....", ".oooRRrroRrrkkRRRcccCo...", "....oorrrccckkccccccCo...",
            "...occrrcckkccccccccdCo..", "...ocCrrckkcccccccccddo..", "...ocCroKkcccccccccddco..",
            "..occCoKkccccccccccddco..", "..ocCcKkcccccccccccddco..", "..ocCKkcccccccccccCcddo..",
            "..ocKkcccccccccccCcddco..", "..oKkdccccccccccccCcddo..", "..kkCcdcccccccccccCccdo..",
            ".ksScdcccccccccccCccsSo..", ".kSSdccccccccccccCcsSSo..", "..osoddccccccccccCcdsoo..",
            "...ooCcdcccccdcccCcdoo...", "...ocCcdcccccdcccCcdo....", "..ocCCcdcccccdcccCcddo...",
            "..ocCCcdcccccdcccCccdo...", ".ocCCccdccccodocccCcddo..", ".ocCcccdccccodocccCccdo..",
            ".oCCcccdcccco.occcCcccdo.", ".ooooooooooo..ooooooooo..", "..........ohhdho.........",
            "..........ohhdho.........", "..........ohhdho.........", "..........ohhdho.........",
            ".........owWhWdWwo.......", "........owwWooWWwwo......", "........oWWWooWWWWo......",
            ".........oooo.oooo.......",
        },
        girlColours());
    girl.draw(canvas, x, y, mirror);
}

}  // namespace velmor::assetgen
