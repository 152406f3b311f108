#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <thread>

#include "bench/gfx/HeapCounter.hpp"
#include "bench/support/FrameSteps.hpp"
#include "bench/support/ThreadClock.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/ui/UIStatus.hpp"
#include "frontend/world/Background.hpp"
#include "frontend/world/BokehLights.hpp"
#include "frontend/world/PowerLines.hpp"
#include "frontend/world/Rain.hpp"

namespace velmor {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";

// The street world and the status overlay as the director builds and drives them, drawn into the canvas
// once per frame as the program does.
class World {
public:
    World() {
        spawn(background_.init(), [](std::exception_ptr error) { std::rethrow_exception(error); });
        rain_.init();
        powerLines_.init();
        bokehLights_.init();
        status_.init();
        status_.setCurrency(12480);
    }

    void setState(GameState state) {
        background_.setState(state);
        rain_.setState(state);
        powerLines_.setState(state);
        bokehLights_.setState(state);
    }

    // One 60 fps frame: the updates in the director's order, the battery line as the director rewrites
    // it, then the drawing.
    void frame() {
        const double step = steps_.next();
        background_.update(step);
        rain_.update(step);
        powerLines_.update(step);
        bokehLights_.update(step);
        status_.setBattery(62);
        status_.update(step);
        canvas_.render(stage_);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // Runs frames until a wire group rises in the lower part of the canvas, its blur already made.
    void bringWiresIntoView() {
        while (powerLines_.lines().empty() || powerLines_.lines().back().y > 150) frame();
    }
    bool wiresInView() const { return !powerLines_.lines().empty() && powerLines_.lines().back().y > -60; }

    UIStatus& status() { return status_; }
    std::size_t lightCount() const { return bokehLights_.lights().size(); }

private:
    SystemRandom random_{20261215, 0};
    gfx::TextureCache textures_{ASSETS};
    gfx::Fonts fonts_{ASSETS / "fonts" / "PressStart2P.woff2"};
    gfx::Container stage_;
    gfx::Renderer canvas_{240, 192};
    Background background_{stage_, textures_, random_};
    Rain rain_{stage_, random_};
    PowerLines powerLines_{stage_, random_};
    BokehLights bokehLights_{stage_, random_};
    UIStatus status_{stage_, fonts_, ASSETS};
    bench::FrameSteps steps_;
};

void reportAllocations(benchmark::State& state, const bench::HeapCounts& counted) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["new/frame"] = static_cast<double>(counted.cppNew) / frames;
    state.counters["malloc/frame"] = static_cast<double>(counted.malloc) / frames;
}

// Walking: the scrolling street, the rain, a rising wire group and the overlay. With argument 1 the coin
// line is rewritten every frame by a running count. Frames between two wire groups are skipped untimed,
// so every timed frame has wires in view; spawning and removing a group happen in the untimed frames.
void BM_ActiveStreetFrame(benchmark::State& state) {
    const bool countingCoins = state.range(0) == 1;
    World world;
    world.setState(GameState::Active);
    world.frames(60 * 30);  // every pool and cache at its working size
    world.bringWiresIntoView();

    bench::HeapCounts counted;
    for (auto _ : state) {
        if (countingCoins && !world.status().isCounting()) world.status().animateCurrencyChange(2000, {});
        const bench::HeapCounts before = bench::heapCounts();
        world.frame();
        counted += bench::heapCounts() - before;
        if (!world.wiresInView()) {
            state.PauseTiming();
            world.bringWiresIntoView();
            state.ResumeTiming();
        }
    }
    reportAllocations(state, counted);
}

// The idle scene with its four fading bokeh lights, the rain and the overlay. Every frame is timed,
// including those that make a new light.
void BM_IdleSceneFrame(benchmark::State& state) {
    World world;
    world.setState(GameState::IdleScene);
    world.frames(60 * 30);

    bench::HeapCounts counted;
    std::size_t framesWithFourLights = 0;
    for (auto _ : state) {
        const bench::HeapCounts before = bench::heapCounts();
        world.frame();
        counted += bench::heapCounts() - before;
        framesWithFourLights += world.lightCount() == 4 ? 1 : 0;
    }
    reportAllocations(state, counted);
    state.counters["fourLights"] =
        static_cast<double>(framesWithFourLights) / static_cast<double>(state.iterations());
}

// The street as the program runs it: one frame every 16 ms with the thread asleep in between, by which time
// the pictures and the canvas have left the caches. A frame then costs several times what it costs in a
// tight loop; the program's CPU time follows this figure. Timed by the thread's own CPU clock.
void BM_StreetFrameAfterSleep(benchmark::State& state) {
    World world;
    world.setState(state.range(0) == 1 ? GameState::Active : GameState::Idle);
    world.frames(60 * 30);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const double start = bench::threadCpuSeconds();
        world.frame();
        state.SetIterationTime(bench::threadCpuSeconds() - start);
    }
}

BENCHMARK(BM_StreetFrameAfterSleep)
    ->ArgName("walking")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ActiveStreetFrame)
    ->ArgName("countingCoins")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmor

BENCHMARK_MAIN();
