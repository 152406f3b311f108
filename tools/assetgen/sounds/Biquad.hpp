#pragma once

#include <vector>

namespace velmor::assetgen::sounds {

// A second-order filter section (the usual audio cookbook shapes), at the synthesizer's sample rate.
class Biquad {
public:
    static Biquad lowPass(double frequency, double q = 0.7071);
    static Biquad highPass(double frequency, double q = 0.7071);
    // Unity gain at the centre frequency.
    static Biquad bandPass(double frequency, double q);
    static Biquad peak(double frequency, double q, double gainDb);

    // Takes another section's shape but keeps this one's state, so a sweep does not click.
    void retune(const Biquad& shape);
    float process(float x);
    void process(std::vector<float>& signal);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace velmor::assetgen::sounds
