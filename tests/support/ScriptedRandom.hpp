#pragma once

#include <deque>
#include <initializer_list>

#include <gtest/gtest.h>

#include "frontend/runtime/Random.hpp"

namespace velmor::test {

// Answers the draws a test lists, in order; a draw the test did not list fails the test.
class ScriptedRandom final : public Random {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}

    void push(double draw) { draws_.push_back(draw); }
    void push(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
    std::size_t remaining() const { return draws_.size(); }

    double next() override {
        if (draws_.empty()) {
            ADD_FAILURE() << "unscripted random draw";
            return 0.0;
        }
        const double draw = draws_.front();
        draws_.pop_front();
        return draw;
    }

private:
    std::deque<double> draws_;
};

}  // namespace velmor::test
