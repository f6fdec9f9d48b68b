#pragma once
// Private to the audio module: the live sources and listeners of the process.
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

struct AudioRegistry {
  static std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
  }
  static std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
  }
};

}  // namespace engine
