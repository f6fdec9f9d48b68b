#pragma once
// A sound: PCM samples (mono or interleaved stereo) at a sample rate, with a name. Immutable once
// made, shared by the sources that play it; float samples are in [-1, 1]. A deferred clip makes
// its samples on first use (or ahead of it, from any thread, with Prepare), so a game can start
// before every sound it may play is synthesized.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
  AudioClip(std::string name, int channels, int frequency, Maker make);
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int channels, int frequency,
                                                   Maker make);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  size_t frames() const;
  float length() const;  // seconds
  // Made again first when released (main thread only then).
  const std::vector<float>& samples() const;
  uint64_t id() const { return id_; }  // unique per clip made in this process

  // Makes a deferred clip's samples now unless they are made; safe from any thread, and a use
  // meanwhile waits for them.
  void Prepare() const;

  // Drops the samples of a deferred clip once a sound device holds its own copy; the length
  // stays known and samples() makes them again. Main thread only. Clips made from given
  // samples keep them.
  void ReleaseSamples() const;
  bool samplesHeld() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  mutable Maker make_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
  mutable size_t frames_ = 0;
  mutable bool released_ = false;
  bool remakeable_;
  uint64_t id_;
};

}  // namespace engine
