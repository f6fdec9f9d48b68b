/*
 * Holds audio samples that a maker function produces on first need. Prepare runs that maker once
 * and fixes the frame count, and the accessors for samples, frames and length go through it first.
 * Clips with a lasting maker can drop their samples and have them made again on the next samples()
 * call; clips built from a vector keep theirs.
 */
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
  // Must be set before Prepare, which then also discards the spent maker.
  remakeable_ = false;  // the maker hands its samples over once
  Prepare();
}

AudioClip::AudioClip(std::string name, int channels, int frequency, Maker make)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      make_(std::move(make)),
      remakeable_(static_cast<bool>(make_)),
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
    if (!remakeable_) make_ = nullptr;
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    frames_ = samples_.size() / static_cast<size_t>(channels_);
  });
}

const std::vector<float>& AudioClip::samples() const {
  Prepare();
  if (released_) {
    samples_ = make_();
    // Holds the remade data to the first frame count, cutting extra samples or padding with zeros,
    // so the length stays the same.
    samples_.resize(frames_ * static_cast<size_t>(channels_));
    released_ = false;
  }
  return samples_;
}

size_t AudioClip::frames() const {
  Prepare();
  return frames_;
}

void AudioClip::ReleaseSamples() const {
  Prepare();
  if (!remakeable_ || released_) return;
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  // References obtained from samples() then see an empty vector.
  std::vector<float>().swap(samples_);
  released_ = true;
}

bool AudioClip::samplesHeld() const {
  // On an unused clip this query makes the samples first.
  Prepare();
  return !released_;
}

float AudioClip::length() const {
  return static_cast<float>(frames()) / static_cast<float>(frequency_);
}

}  // namespace engine
