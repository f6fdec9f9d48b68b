#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : AudioClip(std::move(name), channels, frequency,
                [s = std::move(samples)]() mutable { return std::move(s); }) {
  Prepare();
}

AudioClip::AudioClip(std::string name, int channels, int frequency, Maker make)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      make_(std::move(make)),
      id_(nextId++) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int channels, int frequency,
                                                     Maker make) {
  return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(make));
}

void AudioClip::Prepare() const {
  std::call_once(made_, [this] {
    if (make_) samples_ = make_();
    make_ = nullptr;
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
  });
}

const std::vector<float>& AudioClip::samples() const {
  Prepare();
  return samples_;
}

float AudioClip::length() const {
  return static_cast<float>(frames()) / static_cast<float>(frequency_);
}

}  // namespace engine
