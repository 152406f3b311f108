/*
 * Draws the same small figure in two poses, each stored as rows of characters in which a letter
 * picks a palette colour. Both poses share one legend, so a colour changed there changes the front
 * and the back view together. Each painter builds its grid on the first call, keeps it for the
 * rest of the run and only draws it at the requested place afterwards. The grids are 25 characters
 * wide and 46 rows tall, and other scenes place the figure by GIRL_WIDTH and GIRL_HEIGHT, so the
 * art and those constants have to change together.
 */
#include "GirlFigure.hpp"

#include "common/Palette.hpp"
#include "common/PixelGrid.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

// The static map is filled once and returned by reference, so both grids read the same legend.
// Some letters serve only one pose: p colours the mouth of the facing grid, while g and K appear
// only on the sword seen from behind. W and K both give STEEL0 but stay separate letters, so shoes
// and blade can be recoloured independently. The dot of the empty cells has no entry here.
const std::map<char, Rgba>& girlColours() {
    static const std::map<char, Rgba> legend = {
        {'o', pal::NIGHT0},   {'h', pal::HAIR0},  {'H', pal::HAIR1},  {'r', pal::RED},
        {'R', pal::RED_DARK}, {'p', pal::PINK},   {'s', pal::SKIN0},  {'S', pal::SKIN1},
        {'c', pal::NIGHT3},   {'C', pal::NIGHT4}, {'d', pal::NIGHT2}, {'w', pal::WHITE},
        {'W', pal::STEEL0},   {'k', pal::STEEL1}, {'K', pal::STEEL0}, {'g', pal::LAMP1},
    };
    return legend;
}

}  // namespace

// Row 0 of the grid lies at y and row 45, the soles, at y + 45, so a caller that wants her
// standing on a line subtracts GIRL_HEIGHT from it. The sword shows only at its two ends here,
// beside the head and below the coat hem at the lower left, because her body hides the rest.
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

// Here the whole sword crosses the coat, from the upper right down to the left hand. The flip is
// left to the grid's draw call, so one set of rows serves both directions.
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
