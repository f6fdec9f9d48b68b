/*
 * Creates the "SoundManager" object with one child per sound, each child carrying its own
 * AudioSource. A table pairs a sound's name with the SoundManager field that is to point at its
 * source, and a single loop creates, sets up and stores them all. The sources are only prepared
 * here; nothing is played.
 */
#include "content/audio/SoundLibrary.h"
#include "content/scenes/GamePlayScene.h"
#include "game/menus/SoundManager.h"

namespace content {
using namespace engine;
using game::SoundManager;

SoundManager* BuildSoundManager() {
  GameObject* root = GameObject::Create("SoundManager");
  auto* manager = root->AddComponent<SoundManager>();
  // The name does three jobs: it names the child object, picks the clip and decides whether the
  // sound loops, so it has to match the name SoundLibrary uses. A new sound needs a field in
  // SoundManager and a row here; without the row this loop leaves its field unset.
  const std::pair<const char*, AudioSource * SoundManager::*> sources[] = {
      {"mm", &SoundManager::mm},
      {"ss", &SoundManager::ss},
      {"gp", &SoundManager::gp},
      {"warningBeep", &SoundManager::warningBeep},
      {"spark", &SoundManager::spark},
      {"robotOff", &SoundManager::robotOff},
      {"cutScene1", &SoundManager::cutScene1},
      {"cutScene2", &SoundManager::cutScene2},
      {"cutScene3", &SoundManager::cutScene3},
      {"cutScene4", &SoundManager::cutScene4},
      {"cutScene6", &SoundManager::cutScene6},
      {"cutScene7", &SoundManager::cutScene7},
      {"cutScene8", &SoundManager::cutScene8},
      {"cutScene9", &SoundManager::cutScene9},
      {"ignitionFailure", &SoundManager::ignitionFailure},
      {"carEngine", &SoundManager::carEngine},
      {"buttonClickSound", &SoundManager::buttonClickSound},
      {"enemyDieSound", &SoundManager::enemyDieSound},
      {"blastSound", &SoundManager::blastSound},
      {"stampSound", &SoundManager::stampSound},
      {"coinSound", &SoundManager::coinSound},
      {"robotDeath", &SoundManager::robotDeath},
      {"carCrash", &SoundManager::carCrash},
      {"dialogueBox", &SoundManager::dialogueBox},
      {"levelComplete", &SoundManager::levelComplete},
      {"levelFail", &SoundManager::levelFail},
      {"ouch", &SoundManager::ouch},
      {"flyTakeOff", &SoundManager::flyTakeOff},
      {"claimReward", &SoundManager::claimReward},
      {"scrollSound", &SoundManager::scrollSound},
      {"miniGunFireSound", &SoundManager::miniGunFireSound},
      {"rocketFireSound", &SoundManager::rocketFireSound},
      {"enemyFireSound", &SoundManager::enemyFireSound},
      {"landingSound", &SoundManager::landingSound},
      {"boostSound", &SoundManager::boostSound},
      {"lockOnSound", &SoundManager::lockOnSound},
      {"lockedSound", &SoundManager::lockedSound},
      {"robotHitSound", &SoundManager::robotHitSound},
  };
  for (auto& [name, field] : sources) {
    auto* source = GameObject::Create(name, &root->transform())->AddComponent<AudioSource>();
    source->clip = SoundLibrary::Get(name);
    source->loop = SoundLibrary::Loops(name);
    // The pointer to member selects the field on this manager, so the row for "spark" ends up
    // setting manager->spark.
    manager->*field = source;
  }
  return manager;
}

}  // namespace content
