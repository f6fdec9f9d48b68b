/*
 * Turns a component's play, pause and stop calls into operations on numbered voices of the current
 * AudioSystem. The pair system_ and voice_ names the main voice, which is acquired on first need
 * and kept across stops; one-shots take voices of their own. Stop and the queries first check that
 * system_ is still the current system, since an index means nothing in another system's table.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() {
  AudioRegistry::Sources().push_back(this);
}

AudioSource::~AudioSource() {
  if (system_) {
    system_->ReleaseOneShotsOf(this);
    if (voice_ >= 0) system_->ReleaseVoice(voice_);
  }
  std::erase(AudioRegistry::Sources(), this);
}

int AudioSource::Voice() {
  AudioSystem& sys = AudioSystem::Get();
  if (system_ != &sys || voice_ < 0) {
    system_ = &sys;
    voice_ = sys.AcquireVoice(this, false);
  }
  return voice_;
}

void AudioSource::Play() {
  int v = Voice();
  if (system_->VoicePaused(v)) {
    // Volume, pitch or position may have changed since the last frame's sync, so they are applied
    // before the sound resumes.
    system_->SyncVoice(v);
    system_->PauseVoice(v, false);
    return;
  }
  if (clip) system_->StartVoice(v, clip, 1, loop);
}

void AudioSource::Pause() {
  int v = Voice();
  if (system_->VoicePlaying(v)) system_->PauseVoice(v, true);
}

void AudioSource::Stop() {
  if (system_ == &AudioSystem::Get() && voice_ >= 0) system_->StopVoice(voice_);
}

bool AudioSource::isPlaying() const {
  return system_ == &AudioSystem::Get() && voice_ >= 0 && system_->VoicePlaying(voice_);
}

float AudioSource::time() const {
  return system_ == &AudioSystem::Get() && voice_ >= 0 ? system_->VoiceTime(voice_) : 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  // The returned index is not needed: the call makes system_ point at the current system, which
  // the next line uses.
  Voice();
  int v = system_->AcquireVoice(this, true);
  if (v >= 0) system_->StartVoice(v, std::move(oneShot), volumeScale, false);
}

int AudioSource::oneShotsPlaying() const {
  return system_ == &AudioSystem::Get() ? system_->OneShotsOf(this) : 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (system_ != &AudioSystem::Get()) return;
  Stop();
  system_->ReleaseOneShotsOf(this);
}

AudioListener::AudioListener() {
  AudioRegistry::Listeners().push_back(this);
}
AudioListener::~AudioListener() {
  std::erase(AudioRegistry::Listeners(), this);
}

}  // namespace engine
