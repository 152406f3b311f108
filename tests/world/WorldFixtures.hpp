#pragma once

#include <cairo.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <random>

#include "frontend/runtime/Random.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor::test {

// Colours of the fixture backdrop pictures (opaque 0xRRGGBB).
inline constexpr std::uint32_t STREET_COLOUR = 0x203040;
inline constexpr std::uint32_t IDLE_COLOUR = 0x405020;
inline constexpr std::uint32_t BATTLE1_COLOUR = 0x602020;
inline constexpr std::uint32_t BATTLE2_COLOUR = 0x206060;

// A PNG of one opaque colour.
inline void writeSolidPicture(const std::filesystem::path& file, int width, int height, std::uint32_t rgb) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

// The four backdrop pictures at their real sizes under `assets`/background.
inline void writeBackdropPictures(const std::filesystem::path& assets) {
    const auto folder = assets / "background";
    std::filesystem::create_directories(folder);
    writeSolidPicture(folder / "main_stage.png", 240, 507, STREET_COLOUR);
    writeSolidPicture(folder / "idle.png", 240, 193, IDLE_COLOUR);
    writeSolidPicture(folder / "battle_stage1.png", 240, 193, BATTLE1_COLOUR);
    writeSolidPicture(folder / "battle_stage2.png", 240, 193, BATTLE2_COLOUR);
}

// Every draw the same value, for runs too long to script draw by draw.
class ConstantRandom final : public Random {
public:
    explicit ConstantRandom(double value) : value_(value) {}
    double next() override { return value_; }

private:
    double value_;
};

// A fixed-seed source: the same draws on every run.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

// Runs a task that completes without waiting; its failure is rethrown.
inline void runToEnd(Task<void> task) {
    std::exception_ptr failure;
    spawn(std::move(task), [&](std::exception_ptr error) { failure = error; });
    if (failure) std::rethrow_exception(failure);
}

}  // namespace velmor::test
