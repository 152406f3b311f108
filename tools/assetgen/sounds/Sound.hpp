#pragma once

#include <cstddef>
#include <vector>

namespace velmor::assetgen::sounds {

constexpr int kSampleRate = 44100;

// Frames from seconds at the synthesizer's sample rate.
std::size_t framesOf(double seconds);

// Decibels relative to full scale, as a linear factor.
double fromDb(double db);

// Planar float audio, one vector per channel, full scale +-1.
class Sound {
  public:
    Sound(int channels, std::size_t frames);

    int channels() const { return static_cast<int>(channels_.size()); }
    std::size_t frames() const { return channels_.front().size(); }
    std::vector<float>& channel(int index) { return channels_[static_cast<std::size_t>(index)]; }
    const std::vector<float>& channel(int index) const { return channels_[static_cast<std::size_t>(index)]; }

    double peak() const;
    double rms() const;
    void scale(double gain);
    // Adds another sound of the same shape, scaled.
    void mix(const Sound& other, double gain);
    // Scales so the peak sits at the given level (short sounds).
    void setPeak(double peakDb);
    // Scales to the given RMS level, or lower if the peak would pass its ceiling (loops and tracks).
    void setRms(double rmsDb, double peakCeilingDb);
    // Linear fades at both ends, for one-shot sounds.
    void fade(double inSeconds, double outSeconds);

  private:
    std::vector<std::vector<float>> channels_;
};

}  // namespace velmor::assetgen::sounds
