#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      samples_(std::move(samples)),
      id_(nextId++) {
  samples_.resize(samples_.size() - samples_.size() % channels_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

float AudioClip::length() const {
  return static_cast<float>(frames()) / static_cast<float>(frequency_);
}

}  // namespace engine
