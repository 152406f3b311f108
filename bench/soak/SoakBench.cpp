// A simulated day of the whole game, headless and at full speed: the director with every scene in turn,
// encounters, room visits with games of the mini-game, the shop, the idle scene and the status overlay,
// driven through the presses and activity events a user and the host would send. Time is a manual clock
// advanced one 60 Hz frame at a time, each a little early or late as the host's timer brings it. Every
// simulated hour it prints the resident memory, the heap allocations of that hour and those made in steady
// frames (no input and no change of scene in that frame or the one before).
//
//   velmor_soak               a whole day (24 simulated hours)
//   velmor_soak --hours 3     three hours
//   velmor_soak --minutes 12  one round of the user's doings, sampled every simulated minute (what CI runs)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/gfx/HeapCounter.hpp"
#include "bench/support/BenchHost.hpp"
#include "bench/support/FrameSteps.hpp"
#include "bridge/Message.hpp"
#include "common/Clock.hpp"
#include "common/LargeBlocks.hpp"
#include "frontend/app/Application.hpp"
#include "frontend/app/Bootstrap.hpp"
#include "frontend/app/GameAssembly.hpp"
#include "frontend/game/Game.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/runtime/Random.hpp"

namespace velmor {
namespace {

constexpr long FRAMES_PER_SECOND = 60;
constexpr long FRAMES_PER_MINUTE = 60 * FRAMES_PER_SECOND;
constexpr long ROUND_MINUTES = 12;

struct Memory {
    double residentMb = 0;
    double proportionalMb = 0;
};

Memory memoryNow() {
    Memory memory;
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        double kilobytes = 0;
        if (std::sscanf(line.c_str(), "Rss: %lf B", &kilobytes) == 1) memory.residentMb = kilobytes / 1024;
        if (std::sscanf(line.c_str(), "Pss: %lf B", &kilobytes) == 1)
            memory.proportionalMb = kilobytes / 1024;
    }
    return memory;
}

// The game as the program makes it, from the title screen on, with a day's worth of a user.
class SimulatedUser {
public:
    SimulatedUser() {
        host_.connect(app_);
        bootstrap_.run();
        settle();
        press(120, 157);  // START, with the sound on
        settle();
        if (bootstrap_.game() == nullptr) {
            std::fprintf(stderr, "soak: the game did not start\n");
            std::exit(1);
        }
        // Coins to spend in the shop and a PC for the mini-game.
        saveData_.getData().currency = 100000;
        saveData_.getData().purchasedItems = {"pc", "radio", "doll"};
    }

    // Frame `number` of the day: what the user does now, then the frame.
    void frame(long number) {
        acted_ = false;
        act(number);
        step();
    }

    bool acted() const { return acted_; }
    GameState state() const { return bootstrap_.game()->state(); }

private:
    // A twelve-minute round, five to the hour: typing in spells of fifty seconds with pauses (walking,
    // encounters, standing), a quiet minute that brings the idle scene, the room with games on the PC, the
    // shop, and typing again.
    void act(long frame) {
        const long second = (frame / FRAMES_PER_SECOND) % (ROUND_MINUTES * 60);
        const bool atSecond = frame % FRAMES_PER_SECOND == 0;
        type((second < 300 || second >= 630) && second % 60 < 50);
        if (!atSecond) return;
        if (second == 360) pressOnStreet(85, 178);  // [ROOM]
        if (second > 360 && second < 540 && second % 2 == 0) playTetris(second);
        if (second == 540) {
            if (app_.wantsKeyboardFocus()) press(33, 17);  // the mini-game's exit
            press(33, 39);                                 // the room's exit
        }
        if (second == 545) pressOnStreet(155, 178);                            // [SHOP]
        if (second > 550 && second < 620 && second % 3 == 0) press(186, 100);  // the next item
        if (second == 620 && state() == GameState::ShopScene) press(33, 39);   // the shop's exit
    }

    void type(bool typing) {
        if (typing == typing_) return;
        typing_ = typing;
        host_.userTypes(typing);
        acted_ = true;
    }

    // Every other second in the room: open the game on the PC, start or restart it, and steer.
    void playTetris(long second) {
        if (state() != GameState::RoomScene) return;
        if (!app_.wantsKeyboardFocus()) press(35, 105);  // the PC
        press(120, 106);                                 // START
        press(120, 111);                                 // RETRY after a game over
        const char* keys[] = {"ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", " "};
        app_.key(keys[second % 5]);
    }

    void pressOnStreet(double x, double y) {
        const GameState now = state();
        if (now == GameState::Idle || now == GameState::Active || now == GameState::IdleScene) press(x, y);
    }

    void press(double x, double y) {
        app_.pointer({bridge::PointerEvent::Kind::Press, x, y, bridge::PRIMARY});
        app_.pointer({bridge::PointerEvent::Kind::Release, x, y, 0});
        acted_ = true;
    }

    void settle() {
        for (int i = 0; i < 120; ++i) step();
    }

    // One display frame, as much later as the host's timer brings it: the front end's turn, then the frame.
    void step() {
        const double deltaTime = steps_.next();
        clock_.advance(Millis(deltaTime * 1000.0 / FRAMES_PER_SECOND));
        app_.runPending();
        app_.frame(deltaTime);
    }

    ManualClock clock_;
    bench::BenchHost host_;
    Application app_{host_, std::filesystem::path(VELMOR_SOURCE_DIR) / "assets", clock_};
    SystemRandom random_{20261215, 0};
    SystemRandom effectsRandom_{20261215, 1};
    SaveDataManager saveData_{app_.host()};
    GameAssembly assembly_{app_, saveData_, random_, effectsRandom_};
    Bootstrap bootstrap_{app_, saveData_, random_, assembly_};
    bench::FrameSteps steps_;
    bool typing_ = false;
    bool acted_ = false;
};

struct Stretch {
    long frames = 0;
    bench::HeapCounts allocations;
    long steadyFrames = 0;
    long steadyFramesAllocating = 0;
    bench::HeapCounts steadyAllocations;
    std::chrono::steady_clock::duration cpu{};
};

void printSample(const char* unit, long number, const Stretch& stretch, const Memory& memory) {
    const double seconds = std::chrono::duration<double>(stretch.cpu).count();
    std::printf(
        "%-6s %3ld  RSS %6.1f MB  PSS %6.1f MB  allocations %8llu (%.2f per frame)  steady frames %7ld, "
        "allocating %5ld (%llu allocations)  %.0f us per frame\n",
        unit, number, memory.residentMb, memory.proportionalMb,
        static_cast<unsigned long long>(stretch.allocations.malloc),
        static_cast<double>(stretch.allocations.malloc) / static_cast<double>(stretch.frames),
        stretch.steadyFrames, stretch.steadyFramesAllocating,
        static_cast<unsigned long long>(stretch.steadyAllocations.malloc),
        1e6 * seconds / static_cast<double>(stretch.frames));
    std::fflush(stdout);
}

int run(long samples, long framesPerSample, const char* unit) {
    SimulatedUser user;
    long number = 0;
    GameState before = user.state();
    bool actedBefore = true;
    Memory first;
    double highestAfterWarmUp = 0;
    for (long sample = 1; sample <= samples; ++sample) {
        Stretch stretch;
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < framesPerSample; ++i) {
            const bench::HeapCounts counted = bench::heapCounts();
            user.frame(number++);
            const bench::HeapCounts made = bench::heapCounts() - counted;
            stretch.allocations += made;
            const GameState now = user.state();
            if (!user.acted() && !actedBefore && now == before) {
                ++stretch.steadyFrames;
                if (made.malloc > 0) ++stretch.steadyFramesAllocating;
                stretch.steadyAllocations += made;
            }
            actedBefore = user.acted();
            before = now;
        }
        stretch.frames = framesPerSample;
        stretch.cpu = std::chrono::steady_clock::now() - start;
        const Memory memory = memoryNow();
        if (sample == 1) first = memory;
        if (sample > 1) highestAfterWarmUp = std::max(highestAfterWarmUp, memory.residentMb);
        printSample(unit, sample, stretch, memory);
    }
    if (samples > 1) {
        std::printf("resident after the first %s: %.1f MB, highest later: %.1f MB (growth %.2f MB)\n", unit,
                    first.residentMb, highestAfterWarmUp, highestAfterWarmUp - first.residentMb);
    }
    return 0;
}

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
    velmor::returnLargeBlocksWhenFreed();
    // A day of the game needs no sound card; SDL's silent output plays every sound all the same.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    long samples = 24;
    long framesPerSample = 60 * velmor::FRAMES_PER_MINUTE;
    const char* unit = "hour";
    if (argc == 3 && std::strcmp(argv[1], "--hours") == 0) {
        samples = std::atol(argv[2]);
    } else if (argc == 3 && std::strcmp(argv[1], "--minutes") == 0) {
        samples = std::atol(argv[2]);
        framesPerSample = velmor::FRAMES_PER_MINUTE;
        unit = "minute";
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: velmor_soak [--hours N | --minutes N]\n");
        return 2;
    }
    return velmor::run(samples, framesPerSample, unit);
}
