#pragma once

namespace velmor::assetgen::sounds {

// A phase-accumulating oscillator for the chip voices. Pulse edges are smoothed (polyBLEP) so high
// notes do not alias into harsh tones.
class Oscillator {
public:
    // Each call advances one sample at the given frequency and returns a value in about [-1, 1].
    double pulse(double frequency, double duty);
    double triangle(double frequency);
    double sine(double frequency);

private:
    double advance(double frequency);

    double phase_ = 0.0;
};

}  // namespace velmor::assetgen::sounds
