/*
 * Turns short strings into pixel lettering from one glyph table shared by a horizontal and a
 * vertical painter. The horizontal painter turns each '#' into a filled square, so it can enlarge
 * letters, while the vertical one hands the rows to PixelGrid at their natural size. The width
 * function repeats the horizontal spacing without drawing, so the two must change together.
 */
#include "PixelFont.hpp"

#include <vector>

#include "common/PixelGrid.hpp"

namespace velmor::assetgen {

namespace {

// Rows run top to bottom and '#' marks ink. Lower case letters have no case here and come back as
// an empty list, like other unlisted characters.
std::vector<std::string> glyph(char letter) {
    switch (letter) {
        case 'A':
            return {".###.", "#...#", "#####", "#...#", "#...#"};
        case 'B':
            return {"####.", "#...#", "####.", "#...#", "####."};
        case 'C':
            return {".####", "#....", "#....", "#....", ".####"};
        case 'D':
            return {"####.", "#...#", "#...#", "#...#", "####."};
        case 'E':
            return {"#####", "#....", "####.", "#....", "#####"};
        case 'F':
            return {"#####", "#....", "####.", "#....", "#...."};
        case 'H':
            return {"#...#", "#...#", "#####", "#...#", "#...#"};
        case 'I':
            return {"#####", "..#..", "..#..", "..#..", "#####"};
        case 'K':
            return {"#..#.", "#.#..", "##...", "#.#..", "#..#."};
        case 'L':
            return {"#....", "#....", "#....", "#....", "#####"};
        case 'M':
            return {"#...#", "##.##", "#.#.#", "#...#", "#...#"};
        case 'N':
            return {"#...#", "##..#", "#.#.#", "#..##", "#...#"};
        case 'O':
            return {".###.", "#...#", "#...#", "#...#", ".###."};
        case 'P':
            return {"####.", "#...#", "####.", "#....", "#...."};
        case 'R':
            return {"####.", "#...#", "####.", "#..#.", "#...#"};
        case 'S':
            return {".####", "#....", ".###.", "....#", "####."};
        case 'T':
            return {"#####", "..#..", "..#..", "..#..", "..#.."};
        case 'U':
            return {"#...#", "#...#", "#...#", "#...#", ".###."};
        case 'Y':
            return {"#...#", ".#.#.", "..#..", "..#..", "..#.."};
        case '2':
            return {"####.", "....#", ".###.", "#....", "#####"};
        case '4':
            return {"#..#.", "#..#.", "#####", "...#.", "...#."};
        default:
            return {};
    }
}

}  // namespace

void paintText(PixelCanvas& canvas, int x, int y, const std::string& text, Rgba colour, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::vector<std::string> rows = glyph(text[i]);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t col = 0; col < rows[row].size(); ++col) {
                if (rows[row][col] == '#') {
                    // Scaling applies to the letter offset as well as the square: at scale 2,
                    // column 2 of the second letter starts (6 + 2) * 2 = 16 pixels right of x.
                    canvas.fillRect(x + (6 * static_cast<int>(i) + static_cast<int>(col)) * scale,
                                    y + static_cast<int>(row) * scale, scale, scale, colour);
                }
            }
        }
    }
}

void paintVerticalText(PixelCanvas& canvas, int x, int y, const std::string& text, Rgba colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        PixelGrid(glyph(text[i]), {{'#', colour}}).draw(canvas, x, y + 7 * static_cast<int>(i));
    }
}

int textWidth(const std::string& text, int scale) {
    // The last letter has no gap after it, hence the minus one: three letters at scale 2 give (18
    // - 1) * 2 = 34. Empty text is handled first because the formula would go negative.
    return text.empty() ? 0 : (6 * static_cast<int>(text.size()) - 1) * scale;
}

}  // namespace velmor::assetgen
