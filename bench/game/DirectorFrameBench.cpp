#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>
#include <utility>

#include "bench/gfx/HeapCounter.hpp"
#include "bench/support/BenchHost.hpp"
#include "bench/support/FrameSteps.hpp"
#include "bench/support/ThreadClock.hpp"
#include "bridge/Message.hpp"
#include "frontend/app/Application.hpp"
#include "frontend/app/Bootstrap.hpp"
#include "frontend/app/GameAssembly.hpp"
#include "frontend/game/Game.hpp"
#include "frontend/game/SaveDataManager.hpp"

namespace velmor {
namespace {

// One display frame of the front end, `deltaTime` sixtieths of a second after the last one.
using Frame = std::function<void(Application&, double deltaTime)>;

// The game's own draws where no encounter may come: each is near the top of the range, above any chance of
// one.
class DrawsWithoutEncounters final : public Random {
public:
    double next() override { return 0.999; }
};

// Where a benchmark's frames run: on the street (the panel of the settings open over it, or not), in the
// room the girl went to when her battery ran out, or in the shop's carousel.
enum class Place { STREET, STREET_WITH_SETTINGS, ROOM, SHOP };

// The front end as the program builds it, started from the title screen with the sound off, the girl
// walking down the street, with encounters or without.
enum class Encounters { COME, NEVER };

class WalkingGame {
public:
    explicit WalkingGame(Encounters encounters)
        : bootstrap_{app_, saveDataManager_,
                     encounters == Encounters::COME ? static_cast<Random&>(gameDraws_) : noEncounters_,
                     assembly_} {
        host_.connect(app_);
        bootstrap_.run();
        runPending();
        press(88, 103);   // SOUND, checked for a new player, off
        press(122, 157);  // START
        runPending();
        host_.userTypes();
        runPending();
        if (bootstrap_.game() == nullptr || bootstrap_.game()->state() != GameState::Active ||
            saveDataManager_.getData().soundEnabled) {
            std::abort();
        }
    }

    Application& app() { return app_; }
    GameState state() const { return bootstrap_.game()->state(); }
    // The time of the next frame since the last one, in 60 fps frames.
    double nextDelta() { return steps_.next(); }
    // One display frame as the host's loop makes it, as much wall-clock time later: its turn of the
    // front-end loop (timers, sound notices), then the frame.
    void step(const Frame& frame) {
        const double deltaTime = nextDelta();
        clock_.advance(Millis(deltaTime * 1000.0 / 60));
        app_.runPending();
        frame(app_, deltaTime);
    }
    // Heads for `place`: the room once the battery has run out and the girl has gone down, where every
    // item stands; the shop through [SHOP]; or the settings through their icon.
    void goTo(Place place) {
        SaveData& data = saveDataManager_.getData();
        switch (place) {
            case Place::ROOM:
                data.stamina = 0;
                data.purchasedItems = {"radio", "pc", "doll", "figure", "skateboard"};
                data.itemQuantities = {{"power_cell", 3}};
                break;
            case Place::SHOP:
                press(155, 178);
                break;
            case Place::STREET_WITH_SETTINGS:
                press(10, 170);
                settingsPanel_ = &app_.stage().childAt(app_.stage().childCount() - 1);
                break;
            case Place::STREET:
                break;
        }
    }
    bool isAt(Place place) {
        const GameState state = bootstrap_.game()->state();
        switch (place) {
            case Place::ROOM:
                return state == GameState::RoomScene;
            case Place::SHOP:
                return state == GameState::ShopScene;
            case Place::STREET_WITH_SETTINGS:
                return state == GameState::Active && hasLayer(settingsPanel_);
            case Place::STREET:
                return state == GameState::Active;
        }
        return false;
    }
    // The girl stops and stands; ten seconds later the idle scene would follow.
    void userStopsTyping() {
        host_.userTypes(false);
        runPending();
    }
    // A long run would empty the battery and send the girl to the room.
    void keepBatteryFull() { saveDataManager_.getData().stamina = 100; }

private:
    bool hasLayer(const gfx::Node* layer) {
        for (std::size_t index = 0; index < app_.stage().childCount(); ++index) {
            if (&app_.stage().childAt(index) == layer) return true;
        }
        return false;
    }
    void press(double x, double y) {
        app_.pointer({bridge::PointerEvent::Kind::Press, x, y, bridge::PRIMARY});
        app_.pointer({bridge::PointerEvent::Kind::Release, x, y, 0});
        runPending();
    }
    void runPending() {
        while (app_.loop().runReady() > 0) {
        }
    }

    ManualClock clock_;
    bench::BenchHost host_;
    Application app_{host_, std::filesystem::path(VELMOR_SOURCE_DIR) / "assets", clock_};
    SystemRandom random_{20240611, 0};
    SystemRandom gameDraws_{20240611, 1};
    DrawsWithoutEncounters noEncounters_;
    SaveDataManager saveDataManager_{app_.host()};
    GameAssembly assembly_{app_, saveDataManager_, random_, random_};
    Bootstrap bootstrap_;
    const gfx::Node* settingsPanel_ = nullptr;
    bench::FrameSteps steps_;
};

void reportHeap(benchmark::State& state, const bench::HeapCounts& before, const bench::HeapCounts& after) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["new/frame"] = static_cast<double>(after.cppNew - before.cppNew) / frames;
    state.counters["malloc/frame"] = static_cast<double>(after.malloc - before.malloc) / frames;
}

// A minute of frames at `place` warms every cache.
void arrive(WalkingGame& game, const Frame& frame, Place place) {
    game.goTo(place);
    for (int i = 0; i < 3600; ++i) frame(game.app(), game.nextDelta());
    if (!game.isAt(place)) std::abort();
}

// `frame` is one display frame of the game at `place`, where no encounter comes.
void walkingFrames(benchmark::State& state, const Frame& frame, Place place = Place::STREET) {
    WalkingGame game(Encounters::NEVER);
    arrive(game, frame, place);
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) {
        if (place != Place::ROOM) game.keepBatteryFull();
        frame(game.app(), game.nextDelta());
    }
    if (!game.isAt(place)) std::abort();
    reportHeap(state, before, bench::heapCounts());
}

void drawn(Application& app, double deltaTime) {
    app.frame(deltaTime);
}

void updated(Application& app, double deltaTime) {
    app.ticker().call(deltaTime);
}

// The director's update and every object it drives, then the drawing of the canvas.
void BM_DirectorFrameActive(benchmark::State& state) {
    walkingFrames(state, drawn);
}

// The same frame without the drawing: the director's update and the objects' updates only.
void BM_DirectorUpdateActive(benchmark::State& state) {
    walkingFrames(state, updated);
}

// The room over the charging battery: its rain, its animation and every item, drawn.
void BM_DirectorFrameRoom(benchmark::State& state) {
    walkingFrames(state, drawn, Place::ROOM);
}

void BM_DirectorUpdateRoom(benchmark::State& state) {
    walkingFrames(state, updated, Place::ROOM);
}

// Where the after-sleep frames run: on the street with the girl walking, in the room, or on the street a
// second after the girl stopped (the 300 frames end well before the idle scene would come).
enum class Scene { WALKING, ROOM, STANDING };

// The street and the room as the program runs them: one frame every 16 ms with the thread asleep in between,
// by which time the pictures and the canvas have left the caches; timed by the thread's own CPU clock. The
// program's CPU time follows this figure rather than the ones above.
void BM_DirectorFrameAfterSleep(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    const Place place = scene == Scene::ROOM ? Place::ROOM : Place::STREET;
    WalkingGame game(Encounters::NEVER);
    arrive(game, drawn, place);
    if (scene == Scene::STANDING) {
        game.userStopsTyping();
        for (int i = 0; i < 60; ++i) drawn(game.app(), game.nextDelta());
    }
    for (auto _ : state) {
        if (place != Place::ROOM) game.keepBatteryFull();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const double start = bench::threadCpuSeconds();
        drawn(game.app(), game.nextDelta());
        state.SetIterationTime(bench::threadCpuSeconds() - start);
    }
    if (scene == Scene::STANDING ? game.state() != GameState::Idle : !game.isAt(place)) std::abort();
}

// The mini-game over the room, a piece falling and turning every frame. Every ten seconds the PC, START
// and RETRY are pressed: the first presses open the game once the girl is in her room, later ones start a
// new game when the well has filled (and land on the dark backdrop otherwise).
void tetrisFrames(benchmark::State& state, const Frame& frame) {
    int frames = 0;
    walkingFrames(
        state,
        [&](Application& app, double deltaTime) {
            if (++frames % 600 == 0) {
                for (const auto& [x, y] : {std::pair{35.0, 105.0}, {120.0, 106.0}, {120.0, 111.0}}) {
                    app.pointer({bridge::PointerEvent::Kind::Press, x, y, bridge::PRIMARY});
                    app.pointer({bridge::PointerEvent::Kind::Release, x, y, 0});
                }
            }
            app.key("ArrowUp");
            frame(app, deltaTime);
        },
        Place::ROOM);
}

void BM_DirectorFrameTetris(benchmark::State& state) {
    tetrisFrames(state, drawn);
}

void BM_DirectorUpdateTetris(benchmark::State& state) {
    tetrisFrames(state, updated);
}

// The shop's carousel over the street the girl left; every second the right arrow shows the next item.
void shopFrames(benchmark::State& state, const Frame& frame) {
    int frames = 0;
    walkingFrames(
        state,
        [&](Application& app, double deltaTime) {
            if (++frames % 60 == 0) {
                app.pointer({bridge::PointerEvent::Kind::Press, 190, 77, bridge::PRIMARY});
                app.pointer({bridge::PointerEvent::Kind::Release, 190, 77, 0});
            }
            frame(app, deltaTime);
        },
        Place::SHOP);
}

void BM_DirectorFrameShop(benchmark::State& state) {
    shopFrames(state, drawn);
}

void BM_DirectorUpdateShop(benchmark::State& state) {
    shopFrames(state, updated);
}

// The girl walks on beneath the open settings panel.
void BM_DirectorFrameSettingsOpen(benchmark::State& state) {
    walkingFrames(state, drawn, Place::STREET_WITH_SETTINGS);
}

// The frames of encounters: the girl walks (the user typing all along) until one begins. Each iteration
// is one frame that begins and ends in `scene`, timed in CPU time of the thread; the walk and the frames
// that enter or leave the scene (enemy and faces loaded, battle started) run untimed and uncounted. Three
// whole encounters first load every picture and sound they use and grow every buffer. Of the updates,
// five frames of a battle do allocate, once per battle: the three that set its timers and the two that
// store the settlement; "allocating frames" counts them against "encounters". A drawn frame adds what
// drawing the canvas allocates, as on the street.
void encounterFrames(benchmark::State& state, GameState scene, const Frame& frame) {
    WalkingGame game(Encounters::COME);
    int scenesEntered = 0;
    const auto step = [&] {
        game.keepBatteryFull();
        const bool wasInScene = game.state() == scene;
        game.step(frame);
        if (!wasInScene && game.state() == scene) ++scenesEntered;
    };
    while (scenesEntered < 4) step();

    const int warmUp = scenesEntered;
    bench::HeapCounts heap;
    int allocatingFrames = 0;
    for (auto _ : state) {
        for (;;) {
            while (game.state() != scene) step();
            const bench::HeapCounts before = bench::heapCounts();
            const double start = bench::threadCpuSeconds();
            step();
            const double seconds = bench::threadCpuSeconds() - start;
            if (game.state() != scene) continue;
            const bench::HeapCounts allocated = bench::heapCounts() - before;
            heap += allocated;
            allocatingFrames += allocated.cppNew + allocated.malloc > 0 ? 1 : 0;
            state.SetIterationTime(seconds);
            break;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["new/frame"] = static_cast<double>(heap.cppNew) / frames;
    state.counters["malloc/frame"] = static_cast<double>(heap.malloc) / frames;
    state.counters["allocating frames"] = allocatingFrames;
    state.counters["encounters"] = scenesEntered - warmUp + 1;
}

// The dialogue typing its lines over the battle backdrop, the enemy in its stance, a key click per letter.
void BM_DirectorFrameDialogue(benchmark::State& state) {
    encounterFrames(state, GameState::DialogueScene, drawn);
}

void BM_DirectorUpdateDialogue(benchmark::State& state) {
    encounterFrames(state, GameState::DialogueScene, updated);
}

// The battle from the stance to the fall, then the coin count.
void BM_DirectorFrameBattle(benchmark::State& state) {
    encounterFrames(state, GameState::BattleScene, drawn);
}

void BM_DirectorUpdateBattle(benchmark::State& state) {
    encounterFrames(state, GameState::BattleScene, updated);
}

BENCHMARK(BM_DirectorFrameActive);
BENCHMARK(BM_DirectorUpdateActive);
BENCHMARK(BM_DirectorFrameRoom);
BENCHMARK(BM_DirectorUpdateRoom);
BENCHMARK(BM_DirectorFrameTetris);
BENCHMARK(BM_DirectorUpdateTetris);
BENCHMARK(BM_DirectorFrameShop);
BENCHMARK(BM_DirectorUpdateShop);
BENCHMARK(BM_DirectorFrameSettingsOpen);
BENCHMARK(BM_DirectorFrameAfterSleep)
    ->ArgName("scene")
    ->Arg(static_cast<int>(Scene::WALKING))
    ->Arg(static_cast<int>(Scene::ROOM))
    ->Arg(static_cast<int>(Scene::STANDING))
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectorFrameDialogue)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_DirectorUpdateDialogue)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_DirectorFrameBattle)->UseManualTime()->Iterations(3000);
BENCHMARK(BM_DirectorUpdateBattle)->UseManualTime()->Iterations(3000);

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
    // The benchmark needs no sound; SDL's silent output keeps it off the sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
