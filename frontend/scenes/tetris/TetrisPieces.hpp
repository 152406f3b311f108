#pragma once

#include <array>
#include <cstdint>

// The seven falling pieces: their colours and the cells of each rotation. A piece's cells are offsets
// (column, row) from its origin, the top-left corner of the smallest box around them, so turning a piece
// keeps that corner where it is instead of turning about the piece's centre.
namespace velmor::tetris {

struct Offset {
    int column;
    int row;
};

using PieceCells = std::array<Offset, 4>;

struct PieceShape {
    char name;
    std::uint32_t color;
    int rotationCount;
    std::array<PieceCells, 4> rotations;  // index 0 is the spawn rotation, each next a quarter turn clockwise
};

inline constexpr int PIECE_TYPES = 7;

// Indexed by piece type.
inline constexpr std::array<PieceShape, PIECE_TYPES> PIECE_SHAPES{{
    {'I', 0x00FFFF, 2, {{{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}}}},
    {'O', 0xFFFF00, 1, {{{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}}}},
    {'T',
     0x800080,
     4,
     {{{{{1, 0}, {0, 1}, {1, 1}, {2, 1}}},
       {{{0, 0}, {0, 1}, {1, 1}, {0, 2}}},
       {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
       {{{1, 0}, {0, 1}, {1, 1}, {1, 2}}}}}},
    {'S', 0x00FF00, 2, {{{{{1, 0}, {2, 0}, {0, 1}, {1, 1}}}, {{{0, 0}, {0, 1}, {1, 1}, {1, 2}}}}}},
    {'Z', 0xFF0000, 2, {{{{{0, 0}, {1, 0}, {1, 1}, {2, 1}}}, {{{1, 0}, {0, 1}, {1, 1}, {0, 2}}}}}},
    {'J',
     0x0000FF,
     4,
     {{{{{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
       {{{0, 0}, {1, 0}, {0, 1}, {0, 2}}},
       {{{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
       {{{1, 0}, {1, 1}, {0, 2}, {1, 2}}}}}},
    {'L',
     0xFFA500,
     4,
     {{{{{2, 0}, {0, 1}, {1, 1}, {2, 1}}},
       {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
       {{{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
       {{{0, 0}, {1, 0}, {1, 1}, {1, 2}}}}}},
}};

// A piece in the well: its type, its rotation and the column and row of its origin.
struct FallingPiece {
    int type = 0;
    int rotation = 0;
    int x = 0;
    int y = 0;

    // The offsets of the current rotation (taken modulo the type's rotation count).
    constexpr const PieceCells& offsets() const {
        const PieceShape& shape = PIECE_SHAPES[static_cast<std::size_t>(type)];
        return shape.rotations[static_cast<std::size_t>(rotation % shape.rotationCount)];
    }
    constexpr FallingPiece movedBy(int columns, int rows) const {
        return {type, rotation, x + columns, y + rows};
    }
    constexpr FallingPiece turned() const {
        return {type, (rotation + 1) % PIECE_SHAPES[static_cast<std::size_t>(type)].rotationCount, x, y};
    }
};

}  // namespace velmor::tetris
