/*
 * Turns a frequency and a q into filter coefficients and runs samples through them. The factories
 * share the same angle terms, and the constructor divides by a0 so that processing needs no
 * division. Two state values carry the past from sample to sample, so a signal may be filtered in
 * consecutive pieces.
 */
#include "Biquad.hpp"

#include <cmath>

#include "Sound.hpp"

namespace velmor::assetgen::sounds {
namespace {

struct Angle {
    double cosine, alpha;
};

Angle angleOf(double frequency, double q) {
    // Kept below half the sample rate: beyond it the sine, and with it alpha, turns negative and
    // the filter becomes unstable.
    const double limited = std::min(frequency, 0.45 * SAMPLE_RATE);
    const double w = TWO_PI * limited / SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double frequency, double q) {
    const auto [c, a] = angleOf(frequency, q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::highPass(double frequency, double q) {
    const auto [c, a] = angleOf(frequency, q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::bandPass(double frequency, double q) {
    const auto [c, a] = angleOf(frequency, q);
    return {a, 0, -a, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::peak(double frequency, double q, double gainDb) {
    const auto [c, a] = angleOf(frequency, q);
    // 40 rather than 20 because g acts twice, in numerator and denominator: 6 dB gives g = 1.41
    // and a gain of 2 at the centre.
    const double g = std::pow(10.0, gainDb / 40.0);
    return {1 + a * g, -2 * c, 1 - a * g, 1 + a / g, -2 * c, 1 - a / g};
}

void Biquad::retune(const Biquad& shape) {
    b0_ = shape.b0_;
    b1_ = shape.b1_;
    b2_ = shape.b2_;
    a1_ = shape.a1_;
    a2_ = shape.a2_;
}

float Biquad::process(float x) {
    // Transposed direct form II: well behaved while the coefficients move.
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

void Biquad::process(std::vector<float>& signal) {
    for (float& x : signal) x = process(x);
}

}  // namespace velmor::assetgen::sounds
