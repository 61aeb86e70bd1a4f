/*
 * Holds the checks that let the clip's other methods divide by frequency and channel count and
 * count in whole frames.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

#include <fmt/format.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency), channels_(channels) {
    if (frequency_ < 1 || channels_ < 1) {
        throw std::invalid_argument(fmt::format(
            "audio clip '{}': frequency {} and channels {} must be positive", name_, frequency_, channels_));
    }
    // Seven samples in two channels become six, which is three frames. The check above has to come
    // first, as zero channels would make this modulo undefined.
    data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int frequency, int channels) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency, channels);
}

}  // namespace engine
