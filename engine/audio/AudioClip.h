#pragma once
// A sound: PCM samples (mono or interleaved stereo) at a sample rate, with a name. Immutable once
// made, shared by the sources that play it; float samples are in [-1, 1].
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  size_t frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
  float length() const;  // seconds
  const std::vector<float>& samples() const { return samples_; }
  uint64_t id() const { return id_; }  // unique per clip made in this process

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<float> samples_;
  uint64_t id_;
};

}  // namespace engine
