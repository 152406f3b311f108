#pragma once

#include <array>

namespace velmor::tetris {

// Score, level and fall speed of one game. Every ten cleared rows raise the level, and each level takes
// 50 ms off the fall step down to a floor of 100 ms. Points depend only on how many rows one lock clears.
class TetrisScoring {
public:
    static constexpr std::array<int, 5> ROW_POINTS{0, 100, 300, 500, 800};
    static constexpr double FIRST_DROP_INTERVAL = 1000;  // milliseconds
    static constexpr double DROP_INTERVAL_STEP = 50;
    static constexpr double MIN_DROP_INTERVAL = 100;
    static constexpr int ROWS_PER_LEVEL = 10;

    void reset() { *this = TetrisScoring(); }
    // One lock cleared `rows` (0 to 4) rows.
    void addClearedRows(int rows);

    long long score() const { return score_; }
    int level() const { return level_; }
    int lines() const { return lines_; }
    double dropInterval() const { return dropInterval_; }

private:
    long long score_ = 0;
    int level_ = 1;
    int lines_ = 0;
    double dropInterval_ = FIRST_DROP_INTERVAL;
};

}  // namespace velmor::tetris
