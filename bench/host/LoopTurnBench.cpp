// What every turn of the main loop costs besides the game: presenting a changed canvas in the real window
// and looking for its events (both need an X display; skipped without one), and a turn of the front-end
// loop with its timers armed.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/gfx/HeapCounter.hpp"
#include "common/Clock.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "host/window/GameWindow.hpp"
#include "host/window/SdlVideo.hpp"

namespace velmor {
namespace {

void reportHeap(benchmark::State& state, const bench::HeapCounts& before) {
    const bench::HeapCounts made = bench::heapCounts() - before;
    const auto turns = static_cast<double>(state.iterations());
    state.counters["new/turn"] = static_cast<double>(made.cppNew) / turns;
    state.counters["malloc/turn"] = static_cast<double>(made.malloc) / turns;
}

// The canvas scaled to the window and shown; one pixel changes every time, as in a frame that changed.
void BM_PresentFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    host::SdlVideo video;
    host::GameWindow window(static_cast<double>(state.range(0)) / 2,
                            std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "icon" / "velmor.png");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bridge::CANVAS_WIDTH * bridge::CANVAS_HEIGHT),
                                      0xFF203040u);
    const bridge::CanvasPixels canvas{pixels.data(), bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT,
                                      bridge::CANVAS_WIDTH * 4};
    // A frame waits until the window system has taken the previous one; the presenter reads when it has.
    auto show = [&] {
        while (!window.present(canvas)) {
        }
    };
    for (int i = 0; i < 10; ++i) show();
    std::uint32_t shade = 0;
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) {
        ++shade;
        pixels[shade % pixels.size()] = 0xFF000000u | shade;
        show();
    }
    reportHeap(state, before);
}

// A frame's look for window events when none came: asking SDL, which reads the connection, against the
// check that lets the main loop skip asking (its sleep between frames watches the connection itself).
void BM_WindowEventsWhenNoneCame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    host::SdlVideo video;
    host::GameWindow window(1.0, std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "icon" / "velmor.png");
    SDL_Event event;
    auto drain = [&] {
        SDL_PumpEvents();
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        }
    };
    for (int i = 0; i < 50; ++i) drain();
    const bool askSdl = state.range(0) == 0;
    for (auto _ : state) {
        if (askSdl) {
            drain();
        } else {
            benchmark::DoNotOptimize(window.hasQueuedEvents());
        }
    }
}

// A turn with nothing due, as most turns are: the game keeps a few timers armed (the store's saves, the
// dialogue's pauses, the update checks).
void BM_FrontendLoopIdleTurn(benchmark::State& state) {
    SteadyClock clock;
    FrontendLoop loop(clock);
    loop.setInterval(Millis(3'600'000), [] {});
    loop.setTimeout(Millis(1000), [] {});
    loop.setTimeout(Millis(60'000), [] {});
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) benchmark::DoNotOptimize(loop.runReady());
    reportHeap(state, before);
}

// A turn that runs one completion posted by the host, as after a store write or an activity event.
void BM_FrontendLoopTurnWithAPostedJob(benchmark::State& state) {
    SteadyClock clock;
    FrontendLoop loop(clock);
    loop.setInterval(Millis(3'600'000), [] {});
    int ran = 0;
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) {
        loop.post([&ran] { ++ran; });
        benchmark::DoNotOptimize(loop.runReady());
    }
    reportHeap(state, before);
    if (ran != static_cast<int>(state.iterations())) state.SkipWithError("a posted job did not run");
}

// A turn that fires a timeout whose job sets the next, as an animation steps its frames.
void BM_FrontendLoopTurnFiringATimeout(benchmark::State& state) {
    ManualClock clock;
    FrontendLoop loop(clock);
    loop.setInterval(Millis(3'600'000), [] {});
    struct Animation {
        FrontendLoop& loop;
        std::int64_t steps = 0;
        void step() {
            ++steps;
            loop.setTimeout(Millis(100), [this] { step(); });
        }
    } animation{loop};
    loop.setTimeout(Millis(100), [&animation] { animation.step(); });
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) {
        clock.advance(Millis(100));
        benchmark::DoNotOptimize(loop.runReady());
    }
    reportHeap(state, before);
    if (animation.steps != state.iterations()) state.SkipWithError("a timeout did not fire");
}

// Window scale in halves: 2 is 1.0 (240 x 192), 3 is 1.5 (360 x 288).
BENCHMARK(BM_PresentFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
// 0 asks SDL, 1 only checks whether events wait in a queue.
BENCHMARK(BM_WindowEventsWhenNoneCame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontendLoopIdleTurn);
BENCHMARK(BM_FrontendLoopTurnWithAPostedJob);
BENCHMARK(BM_FrontendLoopTurnFiringATimeout);

}  // namespace
}  // namespace velmor

BENCHMARK_MAIN();
