#pragma once
// The sound device and mixer (OpenAL Soft). Output plays through the default device; Null (no
// device found, or a headless run) keeps every source's state and clock without sound, so game
// logic and dumps behave the same; Loopback renders the mix on demand so tests can measure it.
// Sources advance in unscaled time. SetPaused halts all sound while the app is in the background.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  enum class Device { Null, Output, Loopback };

  // Output falls back to Null (one log line) when no device can be opened.
  explicit AudioSystem(Device wanted, int loopbackFrequency = 48000);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The installed system, else a process-wide null one (sources work without any installed).
  static AudioSystem& Get();
  Device device() const;

  static void SetPaused(bool paused);

  // Loopback only: mixes `frames` stereo frames (interleaved) of what is playing now.
  std::vector<float> RenderLoopback(int frames);

  void EndFrame() override;
  void SceneUnloaded() override;
  void Quit() override;

  // Voices, used by AudioSource: one for its main playback, one per running one-shot.
  int AcquireVoice(AudioSource* owner, bool oneShot);
  void ReleaseVoice(int voice);
  void StartVoice(int voice, std::shared_ptr<const AudioClip> clip, float volumeScale, bool loop);
  void PauseVoice(int voice, bool paused);
  void StopVoice(int voice);
  bool VoicePlaying(int voice) const;
  bool VoicePaused(int voice) const;
  float VoiceTime(int voice) const;
  void ReleaseOneShotsOf(AudioSource* owner);
  int OneShotsOf(const AudioSource* owner) const;
  void SyncVoice(int voice);  // volume, pitch and position from the owner

  // Names of the objects whose sources are playing (the dump's "playing").
  static std::vector<std::string> PlayingSourceNames();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
