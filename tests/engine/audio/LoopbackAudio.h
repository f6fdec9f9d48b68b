#pragma once
// Installs a loopback audio device for one test and measures what it mixes. Each Frame renders
// the frame's share of samples after the engine's frame, so sources advance as in a real run.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace testing_support {

class LoopbackAudio {
 public:
  static constexpr int kFrequency = 48000;

  LoopbackAudio()
      : system_(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Device::Loopback,
                                                      kFrequency)) {
    engine::Runtime::Instance().AddSystem(system_.get());
  }
  ~LoopbackAudio() {
    engine::AudioSystem::SetPaused(false);
    engine::Runtime::Instance().RemoveSystem(system_.get());
  }
  LoopbackAudio(const LoopbackAudio&) = delete;
  LoopbackAudio& operator=(const LoopbackAudio&) = delete;

  engine::AudioSystem& system() { return *system_; }
  bool available() const { return system_->device() == engine::AudioSystem::Device::Loopback; }

  // Lets the device's gain ramps finish after a change (OpenAL Soft fades property changes).
  void Settle() { system_->RenderLoopback(kFrequency / 20); }

  // Renders `seconds` of the mix; returns its RMS over both channels.
  float Rms(double seconds) {
    std::vector<float> mix = system_->RenderLoopback(static_cast<int>(seconds * kFrequency));
    double sum = 0;
    for (float s : mix) sum += double(s) * s;
    return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / mix.size()));
  }

 private:
  std::unique_ptr<engine::AudioSystem> system_;
};

}  // namespace testing_support
