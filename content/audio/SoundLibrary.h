#pragma once
// Every sound of the game, synthesized when first played (or by the background worker) and kept
// for the whole process (scene reloads reuse them). Names are the sound manager's source names
// ("mm", "warningBeep", "enemyFireSound"), and "footstep" and "robotFootstep" for the enemies' own
// steps.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class SoundLibrary {
 public:
  // The clip of that name, or null for an unknown name.
  static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
  // Whether the sound loops where it is used (music, ambiences, engine, mini-gun).
  static bool Loops(std::string_view name);
  static const std::vector<std::string_view>& Names();
  static void BuildAll();  // synthesizes every sound now
  // Synthesizes every sound on a worker thread, the menu's music first, so a windowed start
  // does not wait for them; a sound played before its turn is made at once by whoever needs it.
  static void PrepareAllInBackground();
  static void ClearCache();  // benchmarks: measure a first build again
};

}  // namespace content
