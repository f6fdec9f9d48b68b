/*
 * Plays sounds through a table of voices addressed by index, on an OpenAL device or on a clock
 * alone. Sources acquire a voice and start, pause or stop it; EndFrame then carries listener and
 * owner settings to the device, notices sounds that ended and frees finished one-shots. Indices
 * are reused through a free list, so an index must not be used after its release. Clip data is
 * uploaded once per clip and shared by the voices that play it. The pause flag and the current
 * system are process-wide.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

// Every voice keeps its own state (playing, paused, clock) so the null device behaves like a
// real one; with a device each voice also owns an OpenAL source, and the device's state wins.
namespace engine {
namespace {
// The last system constructed, or null once that one is destroyed; Get then returns its fallback.
AudioSystem* current = nullptr;
bool globallyPaused = false;
// Set only while Get builds its fallback, so that the constructor does not log a headless run.
bool makingFallback = false;

// OpenAL's frame is right-handed (-Z forward); ours has +Z forward, so z flips.
void ToAl(const Vector3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}
}  // namespace

struct AudioSystem::Impl {
  struct Voice {
    bool used = false;
    AudioSource* owner = nullptr;
    bool oneShot = false;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1;
    bool loop = false;
    bool playing = false;  // started and not ended or stopped (true while paused)
    bool paused = false;
    double clock = 0;  // seconds into the clip (null device)
    ALuint source = 0;
  };

  Device device = Device::Null;
  int frequency = 48000;
  ALCdevice* alDevice = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  std::vector<Voice> voices;
  std::vector<int> freeVoices;
  struct Buffer {
    // Weak, so the cache does not keep a clip alive; an expired entry marks a buffer that can be
    // deleted.
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
  };
  // Keyed by clip id rather than address, so a new clip at a reused address cannot pick up an old
  // clip's buffer.
  std::unordered_map<uint64_t, Buffer> buffers;

  bool Al() const { return context != nullptr; }

  // Several systems may live at once (a test's loopback beside the app's); switching contexts
  // takes a lock inside OpenAL, so it is done only when another one is current.
  void MakeCurrent() const {
    if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  bool OpenOutput() {
    alDevice = alcOpenDevice(nullptr);
    if (!alDevice) return false;
    context = alcCreateContext(alDevice, nullptr);
    if (!context || !alcMakeContextCurrent(context)) return Close(), false;
    ALCint f = 0;
    alcGetIntegerv(alDevice, ALC_FREQUENCY, 1, &f);
    if (f > 0) frequency = f;
    return true;
  }

  bool OpenLoopback(int wantedFrequency) {
    // Loopback is an extension, so its functions are looked up at run time and a missing one means
    // failure.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples) return false;
    alDevice = open(nullptr);
    if (!alDevice) return false;
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            wantedFrequency,
                            0};
    context = alcCreateContext(alDevice, attrs);
    if (!context || !alcMakeContextCurrent(context)) return Close(), false;
    frequency = wantedFrequency;
    return true;
  }

  // Also cleans up a half-finished opening. The order matters: OpenAL refuses to delete a buffer
  // still attached to a source, so sources go first, and the context must be gone before its
  // device is closed. Fields are cleared on the way, so a second call does nothing.
  void Close() {
    if (context) {
      alcMakeContextCurrent(context);
      for (Voice& v : voices)
        if (v.source) alDeleteSources(1, &v.source), v.source = 0;
      for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.id);
      buffers.clear();
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
      context = nullptr;
    }
    if (alDevice) alcCloseDevice(alDevice), alDevice = nullptr;
  }

  // Returns the device's buffer for the clip, uploading it on first use, or 0 on failure. A
  // failure is not cached, so a later start tries again.
  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip->id());
    if (it != buffers.end()) return it->second.id;
    std::vector<int16_t> pcm(clip->samples().size());
    std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(), [](float s) {
      // Clamping first keeps loud samples within 16 bits: 1.5 becomes 1.0 and then 32767, where it
      // would otherwise overflow; 0.5 gives 16384.
      return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip->id()] = {clip, id};
    clip->ReleaseSamples();  // the device mixes from its own copy
    return id;
  }

  // A voice holds its clip even after it stops, so a buffer still attached to a voice's source has
  // not expired and is kept.
  void DropExpiredBuffers() {
    if (!Al()) return;
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Sync(Voice& v) {
    if (!v.source || !v.owner) return;
    AudioSource& o = *v.owner;
    // The owner's volume and the voice's scale multiply: 0.5 with a one-shot scale of 0.8 gives a
    // gain of 0.4. Negative results become silence.
    alSourcef(v.source, AL_GAIN, std::max(0.0f, o.volume * v.volumeScale));
    // OpenAL accepts only positive pitch, so 0 or a negative value plays at 0.01.
    alSourcef(v.source, AL_PITCH, std::clamp(o.pitch, 0.01f, 4.0f));
    bool spatial = o.spatialBlend > 0.5f;
    // A 2D sound is placed relative to the listener at offset zero, so moving the listener does
    // not change it.
    alSourcei(v.source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    float pos[3] = {0, 0, 0};
    if (spatial) ToAl(o.transform().position(), pos);
    alSourcefv(v.source, AL_POSITION, pos);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.01f, o.minDistance));
    // Keeps the maximum from falling below the minimum: a minimum of 5 with a maximum of 2 gives
    // 5.
    alSourcef(v.source, AL_MAX_DISTANCE, std::max(o.minDistance, o.maxDistance));
  }

  // Device state wins over the voice's own once it has a source.
  void Refresh(Voice& v) {
    if (!v.playing || v.paused || !v.source) return;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Only AL_STOPPED ends a voice; a source halted by the global pause reports AL_PAUSED and
    // still counts as playing.
    if (state == AL_STOPPED) v.playing = false;
  }
};

AudioSystem::AudioSystem(Device wanted, int loopbackFrequency) : impl_(std::make_unique<Impl>()) {
  if (wanted == Device::Output) {
    if (impl_->OpenOutput())
      impl_->device = Device::Output;
    else
      Log::Info("Audio: no output device could be opened; the game runs without sound");
  } else if (wanted == Device::Loopback) {
    if (impl_->OpenLoopback(loopbackFrequency))
      impl_->device = Device::Loopback;
    else
      Log::Warning("Audio: the loopback device is not available; sound runs on the null device");
  } else if (!makingFallback) {
    Log::Info("Audio: headless run; sound runs on the null device");
  }
  // Gain falls as the minimum distance over the distance: with a minimum of 1, a source 4 units
  // away plays at 0.25. Nearer than the minimum or beyond the maximum it no longer changes.
  if (impl_->Al()) alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  current = this;
  // The callback captures nothing and goes through a static function, so it does not depend on
  // this system's lifetime.
  StateDump::RegisterSection("playing", [] {
    nlohmann::json names = nlohmann::json::array();
    for (auto& n : PlayingSourceNames()) names.push_back(n);
    return names;
  });
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system; detaching them keeps their destructors from calling into a
  // destroyed one.
  for (AudioSource* s : AudioRegistry::Sources())
    if (s->system_ == this) s->system_ = nullptr, s->voice_ = -1;
  impl_->Close();
  if (current == this) current = nullptr;
}

AudioSystem& AudioSystem::Get() {
  if (current) return *current;
  static AudioSystem* fallback = [] {
    // Made once and kept: sources must find a system even when none is installed.
    makingFallback = true;
    auto* s = new AudioSystem(Device::Null);
    makingFallback = false;
    // The constructor made the fallback current. Clearing that keeps current for installed systems
    // only.
    current = nullptr;
    return s;
  }();
  return *fallback;
}

AudioSystem::Device AudioSystem::device() const {
  return impl_->device;
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == globallyPaused) return;
  globallyPaused = paused;
  AudioSystem& sys = Get();
  if (!sys.impl_->Al()) return;
  sys.impl_->MakeCurrent();
  for (auto& v : sys.impl_->voices) {
    // Voices paused by their own source are skipped, so that lifting the global pause does not
    // start them.
    if (!v.used || !v.playing || v.paused || !v.source) continue;
    if (paused)
      alSourcePause(v.source);
    else
      alSourcePlay(v.source);
  }
}

std::vector<float> AudioSystem::RenderLoopback(int frames) {
  // Two floats per frame: 480 frames give 960 values. Other devices return silence of that size,
  // and a negative count gives an empty vector.
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (impl_->device != Device::Loopback || frames <= 0) return out;
  impl_->MakeCurrent();
  impl_->renderSamples(impl_->alDevice, out.data(), frames);
  return out;
}

void AudioSystem::EndFrame() {
  impl_->MakeCurrent();
  if (impl_->Al()) {
    for (AudioListener* l : AudioRegistry::Listeners()) {
      if (!l->isActiveAndEnabled()) continue;
      // OpenAL takes the orientation as six floats, the forward vector followed by up.
      float pos[3], orientation[6];
      ToAl(l->transform().position(), pos);
      ToAl(l->transform().forward(), orientation);
      ToAl(l->transform().up(), orientation + 3);
      alListenerfv(AL_POSITION, pos);
      alListenerfv(AL_ORIENTATION, orientation);
      break;
    }
  }
  // A global pause stops the clocks of voices without a device source, as SetPaused pauses the
  // sources of the others.
  const double dt = globallyPaused ? 0.0 : Time::unscaledDeltaTime();
  for (int i = 0; i < static_cast<int>(impl_->voices.size()); ++i) {
    auto& v = impl_->voices[i];
    if (!v.used) continue;
    if (v.source) {
      impl_->Refresh(v);
      if (v.playing) impl_->Sync(v);
    } else if (v.playing && !v.paused && impl_->device != Device::Loopback && v.clip) {
      v.clock += dt * (v.owner ? v.owner->pitch : 1.0f);
      double len = v.clip->length();
      if (v.clock >= len) {
        // A looping 2-second clip whose clock reaches 2.1 continues at 0.1, and a step longer than
        // the clip wraps too. A zero-length clip ends instead, since fmod by zero gives no usable
        // time.
        if (v.loop && len > 0)
          v.clock = std::fmod(v.clock, len);
        else
          v.playing = false, v.clock = 0;
      }
    }
    // Releasing resets the slot in place without resizing the table, so the loop can go on.
    if (v.oneShot && !v.playing) ReleaseVoice(i);
  }
}

// Voices are stopped but stay acquired, so sources keep valid indices; the next EndFrame frees the
// stopped one-shots.
void AudioSystem::SceneUnloaded() {
  for (int i = 0; i < static_cast<int>(impl_->voices.size()); ++i)
    if (impl_->voices[i].used) StopVoice(i);
  impl_->DropExpiredBuffers();
}

void AudioSystem::Quit() {
  SceneUnloaded();
}

int AudioSystem::AcquireVoice(AudioSource* owner, bool oneShot) {
  int index;
  if (!impl_->freeVoices.empty()) {
    index = impl_->freeVoices.back();
    impl_->freeVoices.pop_back();
  } else {
    index = static_cast<int>(impl_->voices.size());
    // Growing the table may move it, so a reference to a voice must not be held across an acquire.
    impl_->voices.emplace_back();
  }
  auto& v = impl_->voices[index];
  v = {};
  v.used = true;
  v.owner = owner;
  v.oneShot = oneShot;
  if (impl_->Al()) {
    impl_->MakeCurrent();
    // Clears any earlier error, so the check below reports only on this source.
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) v.source = 0;  // out of device sources: a silent voice
  }
  return index;
}

void AudioSystem::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(impl_->voices.size())) return;
  auto& v = impl_->voices[voice];
  // A second release is ignored; otherwise the index would enter the free list twice and two
  // owners would share one voice.
  if (!v.used) return;
  if (v.source) {
    impl_->MakeCurrent();
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  v = {};
  impl_->freeVoices.push_back(voice);
}

// The index must be a valid, acquired one; it is not checked here. The voice's own state is set
// first, so without a device source the clock in EndFrame can run the sound.
void AudioSystem::StartVoice(int voice, std::shared_ptr<const AudioClip> clip, float volumeScale,
                             bool loop) {
  auto& v = impl_->voices[voice];
  v.clip = std::move(clip);
  v.volumeScale = volumeScale;
  v.loop = loop;
  v.playing = true;
  v.paused = false;
  v.clock = 0;
  if (!v.source) return;
  impl_->MakeCurrent();
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  ALuint buffer = impl_->BufferFor(v.clip);
  if (!buffer) return;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  impl_->Sync(v);
  // During a global pause the voice is only marked as playing; SetPaused(false) starts its source.
  if (!globallyPaused) alSourcePlay(v.source);
}

void AudioSystem::PauseVoice(int voice, bool paused) {
  auto& v = impl_->voices[voice];
  if (!v.playing) return;
  impl_->Refresh(v);
  // A sound that has already ended must not be marked paused, or Play would try to resume it
  // instead of starting it from the beginning.
  if (!v.playing) return;
  // Resuming during a global pause only clears this flag; the source starts when that pause is
  // lifted.
  v.paused = paused;
  if (!v.source) return;
  impl_->MakeCurrent();
  if (paused)
    alSourcePause(v.source);
  else if (!globallyPaused)
    alSourcePlay(v.source);
}

void AudioSystem::StopVoice(int voice) {
  auto& v = impl_->voices[voice];
  v.playing = v.paused = false;
  v.clock = 0;
  if (v.source) {
    impl_->MakeCurrent();
    alSourceStop(v.source);
    // Rewinding returns the source to its initial state, at the start of the clip.
    alSourceRewind(v.source);
  }
}

// Although const, this may clear the voice's playing flag: the device is asked, so an ended sound
// is noticed before the next EndFrame.
bool AudioSystem::VoicePlaying(int voice) const {
  auto& v = impl_->voices[voice];
  impl_->MakeCurrent();
  impl_->Refresh(v);
  return v.playing && !v.paused;
}

bool AudioSystem::VoicePaused(int voice) const {
  auto& v = impl_->voices[voice];
  return v.playing && v.paused;
}

float AudioSystem::VoiceTime(int voice) const {
  auto& v = impl_->voices[voice];
  if (!v.playing) return 0;
  if (v.source) {
    impl_->MakeCurrent();
    ALfloat t = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &t);
    return t;
  }
  return static_cast<float>(v.clock);
}

void AudioSystem::ReleaseOneShotsOf(AudioSource* owner) {
  for (int i = 0; i < static_cast<int>(impl_->voices.size()); ++i) {
    auto& v = impl_->voices[i];
    if (v.used && v.oneShot && v.owner == owner) ReleaseVoice(i);
  }
}

int AudioSystem::OneShotsOf(const AudioSource* owner) const {
  int n = 0;
  impl_->MakeCurrent();
  for (auto& v : impl_->voices) {
    if (!v.used || !v.oneShot || v.owner != owner) continue;
    // Finished one-shots keep their voices until EndFrame, so the device is asked in order not to
    // count them.
    impl_->Refresh(v);
    n += v.playing ? 1 : 0;
  }
  return n;
}

void AudioSystem::SyncVoice(int voice) {
  impl_->MakeCurrent();
  impl_->Sync(impl_->voices[voice]);
}

// Names follow the order in which sources were created, and an object with two playing sources
// appears twice.
std::vector<std::string> AudioSystem::PlayingSourceNames() {
  std::vector<std::string> names;
  for (AudioSource* s : AudioRegistry::Sources()) {
    if (!s->isActiveAndEnabled()) continue;
    if (s->isPlaying() || s->oneShotsPlaying() > 0) names.push_back(s->gameObject().name());
  }
  return names;
}

}  // namespace engine
