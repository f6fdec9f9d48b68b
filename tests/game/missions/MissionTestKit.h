#pragma once
// Small builders for the mission tests: plain scene objects, a stand-in robot, a listener that
// records when a static event was raised, and the real sound manager so cut-scene sounds can be
// checked.
#include <string>
#include <tuple>
#include <vector>

#include "content/scenes/GamePlayScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"

namespace missions_test {
using namespace engine;

inline GameObject* Obj(const std::string& name, bool active = true, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetActive(active);
  return o;
}

// A mesh renderer on `o`, seen as a plain component.
Component* AddMesh(GameObject& o);

// A collider on an object with `tag`; the robot is tagged "Player".
inline SphereCollider* Visitor(const std::string& name, const std::string& tag) {
  GameObject* o = Obj(name);
  o->SetTag(tag);
  o->transform().SetPosition({0, -50, 0});  // far from every test trigger
  return o->AddComponent<SphereCollider>();
}

// Records each raise of a static event: how often, the game time of each, the last arguments.
template <typename... A>
class Listener {
 public:
  explicit Listener(Event<Delegate<A...>>& e) : event_(e) { event_.Add({this, &Listener::On}); }
  ~Listener() { event_.Remove({this, &Listener::On}); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int count = 0;
  std::vector<float> times;
  std::tuple<A...> last{};

 private:
  void On(A... a) {
    ++count;
    times.push_back(Time::time());
    last = std::tuple<A...>(a...);
  }
  Event<Delegate<A...>>& event_;
};

// The game's sound manager over an in-memory store, built inside a test scene.
inline game::SoundManager* Sounds() {
  Prefs::Open("");
  Prefs::DeleteAll();
  return content::BuildSoundManager();
}

inline bool Playing(AudioSource* game::SoundManager::*source) {
  return (game::SoundManager::instance->*source)->isPlaying();
}

// Sets the run state's level for one test and puts it back afterwards.
struct AtLevel {
  explicit AtLevel(int level) { game::GameConstants::currentLevel = level; }
  ~AtLevel() { game::GameConstants::currentLevel = 0; }
};

}  // namespace missions_test
