/*
 * Measures the time and heap allocations of drawing frames on a 240 x 192 canvas, for a moving
 * street scene and for fading blurred lights. Each run builds its nodes once, draws untimed frames
 * to warm up, reads the heap counters, and then times one frame per iteration. A running frame
 * number alone drives the motion, so runs repeat the same sequence. The two street benchmarks
 * differ in whether the coin text changes, the two bokeh ones in how the fading is done.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/gfx/HeapCounter.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/PointerRouter.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx {
namespace {

// Pictures shaped like the game's: an opaque 240 x 193 backdrop and a sheet of 192 x 96 frames whose
// figure is surrounded by transparency.
std::filesystem::path makePictures() {
    // The folder is fixed and its pictures are written again on each call, which must finish
    // before a `StreetScene` loads them.
    const auto folder = std::filesystem::temp_directory_path() / "velmor-gfx-bench";
    std::filesystem::create_directories(folder);
    test::writePicture(folder / "street.png", 240, 193, [](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0x3F) << 16 |
               static_cast<std::uint32_t>(y & 0x3F) << 8 | 0x47u;
    });
    test::writePicture(folder / "sheet.png", 4 * 192, 96, [](int x, int y) {
        const int fx = x % 192;
        // The figure covers columns 81 to 111 and rows 25 to 71, centred on (96, 48), the middle
        // of its frame. Its red comes from the sheet's x, not the frame's, so the same spot
        // changes colour from frame to frame: column 81 gives 81 in the first and 273 & 255 = 17
        // in the second.
        const bool figure = fx > 80 && fx < 112 && y > 24 && y < 72;
        return figure ? 0xFF000000u | static_cast<std::uint32_t>(x & 0xFF) << 16 | 0x4F2Fu : 0u;
    });
    return folder;
}

// A street frame: the backdrop, the girl and an enemy, 25 rain streaks, one blurred wire group, and the
// two status lines.
class StreetScene {
public:
    explicit StreetScene(const std::filesystem::path& pictures)
        : textures_(pictures),
          fonts_(std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "fonts" / "PressStart2P.woff2"),
          sheet_(textures_.load("sheet.png")) {
        stage_.add<Sprite>(textures_.load("street.png").whole()).setSize(240, 192);
        for (Sprite** sprite : {&girl_, &enemy_}) {
            *sprite = &stage_.add<Sprite>(sheet_.frame({0, 0, 192, 96}));
            (*sprite)->setAnchor(0.5, 0.5);
        }
        girl_->setPosition(150, 110);
        // Mirrors the girl; with the anchor at her centre she stays at x = 150.
        girl_->setScale(-1, 1);
        enemy_->setPosition(90, 110);

        auto& rain = stage_.add<Container>();
        for (std::size_t i = 0; i < drops_.size(); ++i) {
            drops_[i] = &rain.add<Graphics>();
            // Streaks are 6 to 9 long and drawn once; `frame` only moves them.
            drops_[i]->moveTo(0, 0).lineTo(0, 6 + i % 4).stroke({1, 0xAADDFF, 0.35});
        }

        wires_ = &stage_.add<Container>();
        for (int wire = 0; wire < 3; ++wire) {
            const double offset = wire * 11.0;
            // Each wire sags 22.5 at its middle, half the control point's 45. It runs from -100 to
            // 340, so it still spans the canvas once `frame` shifts the group by -20.
            wires_->add<Graphics>()
                .moveTo(-100, offset)
                .quadraticCurveTo(120, offset + 45, 340, offset)
                .stroke({4, 0x000000, 0.6});
        }
        wires_->setBlur(3, 2);

        auto& status = stage_.add<Container>();
        status.setPosition(8, 6);
        coins_ = &status.add<Text>(fonts_, TextStyle{.color = 0xFF0000}, "[¥$] 1,234");
        battery_ = &status.add<Text>(fonts_, TextStyle{.color = 0x00FF00}, "[||| ]62%");
        battery_->setPosition(0, 12);

        router_.move({120, 100});
    }

    void frame(long number, bool coinsCounting) {
        for (std::size_t i = 0; i < drops_.size(); ++i) {
            // Each streak keeps its column and falls 5 a frame, wrapping after 40 frames. For i =
            // 3 and number = 10: x = 291 % 240 = 51, y = (50 + 93) % 200 - 8 = 135.
            drops_[i]->setPosition(static_cast<double>((i * 97) % 240),
                                   static_cast<double>((number * 5 + i * 31) % 200) - 8);
        }
        // The integer division holds each picture for ten frames: number 25 gives 2, so x = 384.
        const double frameX = static_cast<double>((number / 10) % 4) * 192;
        girl_->setFrame(sheet_.frame({frameX, 0, 192, 96}));
        enemy_->setFrame(sheet_.frame({frameX, 0, 192, 96}));
        // The group rises from 242, below the canvas, to -97, where its lowest wire is above the
        // top edge, so the jump back is not seen.
        wires_->setPosition(-20, 242 - static_cast<double>(number % 340));

        if (coinsCounting) {
            // Padding to three digits keeps the text's length constant: number 1007 gives "1,007",
            // not "1,7".
            std::snprintf(coinText_.data(), coinText_.size(), "[¥$] 1,%03ld", number % 1000);
            coins_->setText(coinText_.data());
        } else {
            // The same text is set again on purpose, so the cost of an unchanged `setText` is part
            // of the frame.
            coins_->setText("[¥$] 1,234");
        }
        battery_->setText("[||| ]62%");

        // Comes after the moves, so the router works on the positions about to be drawn.
        router_.refresh();
        canvas_.render(stage_);
    }

    const Renderer& canvas() const { return canvas_; }

private:
    TextureCache textures_;
    Fonts fonts_;
    // Refers to what `textures_` returned, so it must stay declared after it; `router_` likewise
    // follows the `stage_` it is built from.
    const Texture& sheet_;
    Container stage_;
    Renderer canvas_{240, 192};
    PointerRouter router_{stage_};
    Sprite* girl_ = nullptr;
    Sprite* enemy_ = nullptr;
    std::array<Graphics*, 25> drops_{};
    Container* wires_ = nullptr;
    Text* coins_ = nullptr;
    Text* battery_ = nullptr;
    std::array<char, 32> coinText_{};
};

void reportHeap(benchmark::State& state, const bench::HeapCounts& before, const bench::HeapCounts& after) {
    // The iteration count is complete only after the timing loop, so call this afterwards. The
    // counts are unsigned: `after` must be the later reading.
    const auto frames = static_cast<double>(state.iterations());
    state.counters["new/frame"] = static_cast<double>(after.cppNew - before.cppNew) / frames;
    state.counters["malloc/frame"] = static_cast<double>(after.malloc - before.malloc) / frames;
}

void streetFrame(benchmark::State& state, bool coinsCounting) {
    StreetScene scene(makePictures());
    long number = 0;
    // 400 frames cover the longest movement, the wires' 340. The coin text repeats only after
    // 1000, so the counting variant still meets new texts once timing starts.
    for (; number < 400; ++number) scene.frame(number, coinsCounting);  // every cache warm
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) scene.frame(number++, coinsCounting);
    // The second reading is taken as an argument, before `reportHeap` stores its counters, so what
    // those allocate is left out.
    reportHeap(state, before, bench::heapCounts());
    // Reported as read, not per frame; the warm-up frames were drawn on this canvas too.
    state.counters["blurs"] = static_cast<double>(scene.canvas().blurRefreshes());
}

void BM_StreetFrame(benchmark::State& state) {
    streetFrame(state, false);
}
void BM_StreetFrameWhileCoinsCount(benchmark::State& state) {
    streetFrame(state, true);
}

// Bokeh lights fading: four circles in one group blurred with strength 15, quality 3. Either the circles
// are redrawn with their new alpha (the group is blurred again every frame), or each light is its own
// blurred group whose alpha changes (the blurred pictures are reused).
void bokeh(benchmark::State& state, bool groupPerLight) {
    Container stage;
    Renderer canvas(240, 192);
    auto& lights = stage.add<Container>();
    if (!groupPerLight) lights.setBlur(15, 3);
    const std::array<std::array<double, 3>, 4> placed = {
        {{40, 50, 20}, {180, 40, 12}, {120, 140, 25}, {200, 160, 9}}};
    std::vector<Graphics*> circles;
    for (const auto& [x, y, radius] : placed) {
        Graphics& circle = groupPerLight ? lights.add<Container>().add<Graphics>() : lights.add<Graphics>();
        // The parent is the container just added for this light, so each blur covers a single
        // circle.
        if (groupPerLight) circle.parent()->setBlur(15, 3);
        circle.circle(x, y, radius).fill({0xFF00AA, 0.6});
        circles.push_back(&circle);
    }
    long number = 0;
    const auto frame = [&] {
        // Rises from 0 towards 0.6 and drops back every 90 frames: number 45 gives 0.3. The 100
        // warm-up frames below go through every value once.
        const double alpha = 0.6 * static_cast<double>(number++ % 90) / 90.0;
        for (std::size_t i = 0; i < circles.size(); ++i) {
            if (groupPerLight) {
                circles[i]->parent()->setAlpha(alpha);
            } else {
                const auto& [x, y, radius] = placed[i];
                // Without `clear` each frame would add another circle to those already drawn.
                circles[i]->clear().circle(x, y, radius).fill({0xFF00AA, alpha});
            }
        }
        canvas.render(stage);
    };
    for (int i = 0; i < 100; ++i) frame();
    const bench::HeapCounts before = bench::heapCounts();
    for (auto _ : state) frame();
    reportHeap(state, before, bench::heapCounts());
}

void BM_BokehRedrawnInOneBlurredGroup(benchmark::State& state) {
    bokeh(state, false);
}
void BM_BokehFadedAsBlurredGroupPerLight(benchmark::State& state) {
    bokeh(state, true);
}

// Each of the five repetitions builds its scene and warms up anew; only the statistics over them
// are reported.
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StreetFrameWhileCoinsCount)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BokehRedrawnInOneBlurredGroup)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BokehFadedAsBlurredGroupPerLight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmor::gfx

BENCHMARK_MAIN();
