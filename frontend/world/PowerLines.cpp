/*
 * Sends groups of blurred curves up the screen at random intervals. While the state is Active,
 * update runs the spawn timer, moves each group and returns those past the top limit to the pool
 * that createLineGroup draws from.
 */
#include "frontend/world/PowerLines.hpp"

namespace velmor {

namespace {

constexpr gfx::Stroke WIRE_STROKE{4, 0x000000, 0.6};
constexpr double BLUR_STRENGTH = 3;
constexpr int BLUR_QUALITY = 2;
// A group lives 1.71 s and the next comes 4 s or more later: one at a time, two at most.
constexpr std::size_t GROUPS_AT_ONCE = 2;

}  // namespace

PowerLines::PowerLines(gfx::Node& stage, Random& random) : stage_(stage), random_(random) {}

void PowerLines::init() {
    container_ = &stage_.add<gfx::Container>();
    groups_.emplace(*container_, GROUPS_AT_ONCE,
                    [](gfx::Graphics& group) { group.setBlur(BLUR_STRENGTH, BLUR_QUALITY); });
    lines_.reserve(GROUPS_AT_ONCE);
    resetSpawnTimer();
}

void PowerLines::resetSpawnTimer() {
    spawnTimer_ = 0;
    nextSpawnTime_ = random_.between(SPAWN_MIN, SPAWN_MAX);
}

// The draws come in a fixed order: the shift, the wire count, then each wire's offset.
void PowerLines::createLineGroup() {
    const double shift = (random_.next() - 0.5) * 160;
    const int wires = 1 + random_.pick(3);
    gfx::Graphics& group = groups_->acquire();
    group.clear();
    for (int wire = 0; wire < wires; ++wire) {
        // Wire 0 sits at 0 but still uses up a draw. With a draw of 0.5, wires 1 and 2 hang at 11
        // and 22.
        const double offset = wire * (8 + random_.next() * 6);
        // A quadratic curve reaches halfway to its control point, so the wire sags 22.5 pixels at
        // its middle.
        group.moveTo(-100, offset).quadraticCurveTo(120, offset + 45, 340, offset).stroke(WIRE_STROKE);
    }
    group.setPosition(shift, START_Y);
    lines_.push_back({START_Y, &group});
}

void PowerLines::setState(GameState state) {
    state_ = state;
    // Groups are hidden, not removed; they and the timer stand still until the state is Active
    // again.
    container_->setVisible(!isScene(state));
}

void PowerLines::update(double deltaTime) {
    if (state_ != GameState::Active) return;
    const double seconds = deltaTime / 60;
    spawnTimer_ += seconds;
    if (spawnTimer_ >= nextSpawnTime_) {
        createLineGroup();
        resetSpawnTimer();
    }
    // Going backwards, an erase shifts only entries already visited.
    for (std::size_t i = lines_.size(); i-- > 0;) {
        LineGroup& group = lines_[i];
        group.y -= RISE_SPEED * seconds;
        if (group.y < REMOVAL_Y) {
            groups_->release(*group.container);
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        group.container->setY(group.y);
    }
}

}  // namespace velmor
