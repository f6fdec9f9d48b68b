#pragma once
// Plays a clip on its object: volume, pitch, loop, play on enable, pause that resumes where it
// stopped, overlapping one-shots with a volume scale, and 3D roll-off between min and max
// distance when spatialBlend is above 0.5. Volume and pitch changes apply to what is playing.
// Disabling the component or its object stops it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate
  bool loop = false;
  bool playOnAwake = false;
  float spatialBlend = 0;   // 0 = 2D, 1 = positioned in the world
  float minDistance = 1;    // full volume within
  float maxDistance = 500;  // no further attenuation beyond

  AudioSource();
  ~AudioSource() override;

  // Starts the clip from its beginning; on a paused source, resumes where it stopped.
  void Play();
  void Pause();
  void Stop();  // stops and rewinds; one-shots keep playing
  bool isPlaying() const;
  float time() const;  // seconds into the clip of the main playback
  // Plays `oneShot` once over whatever plays already, at volume x volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  int oneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  int Voice();  // the main voice on the current system, acquired on first need
  AudioSystem* system_ = nullptr;
  int voice_ = -1;
};

// Where the ears are: the first enabled listener on an active object places the mix.
class AudioListener : public Component {
 public:
  AudioListener();
  ~AudioListener() override;
};

}  // namespace engine
