#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: interleaved float samples in -1..1. Shared by whatever plays it.
class AudioClip {
  public:
    // Throws std::invalid_argument for a frequency or channel count below 1; a trailing partial
    // frame is dropped.
    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels = 1);
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency, int channels = 1);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] int channels() const { return channels_; }
    // Sample frames, as the host engine counts them (one per channel set).
    [[nodiscard]] int samples() const {
        return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
    }
    [[nodiscard]] float length() const {
        return static_cast<float>(samples()) / static_cast<float>(frequency_);
    }
    [[nodiscard]] std::span<const float> data() const { return data_; }

  private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
    int channels_;
};

}  // namespace engine
