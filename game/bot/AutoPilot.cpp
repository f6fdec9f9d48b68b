#include "game/bot/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSpot.h"
#include "engine/ui/UiSystem.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/TutorialWalkPoint.h"
#include "game/robot/HeroCtrl.h"

namespace game {
namespace {

constexpr int kPressPointer = 140;  // the bot's finger, clear of the mouse, touches and scripts
constexpr int kFirePointer = 141;   // the finger kept on Fire while shooting
constexpr double kPressGap = 0.4;   // seconds between two presses, as a quick player taps
constexpr float kFightRange = 45;   // enemies nearer than this are fought before anything else
// The mini-gun sits above a soldier's head and looks slightly down: it meets a soldier from
// about 20 m out to its reach of 45 m.
constexpr float kGunReach = 42;
constexpr float kGunNearest = 20;
constexpr float kStandOff = 32;     // where the robot lands to fight, from the enemy
constexpr double kRocketGap = 1.5;  // seconds between rockets
constexpr double kHoldGround = 8;   // seconds a robot that landed to fight stays down
constexpr float kCruiseClearance = 6;
constexpr int kCampaignLevels = 17;  // the missions; the robot battles after them never end

const std::string kHud = "Canvas/GamePlayUI/";
const std::string kTutorialFly = kHud + "TutorialUI/FlyButton";  // the training's own fly button

// The nearest active object carrying a T for which `accept` holds.
template <typename T, typename Accept>
T* Nearest(const Vector3& from, Accept accept) {
  Scene* scene = SceneManager::ActiveScene();
  if (!scene) return nullptr;
  T* best = nullptr;
  float bestDistance = Mathf::Infinity;
  for (size_t i = 0; i < scene->ObjectCount(); ++i) {
    GameObject* o = scene->ObjectAt(i);
    if (!o->activeInHierarchy()) continue;
    T* t = o->GetComponent<T>();
    if (!t || !accept(*t)) continue;
    float d = Vec3::Distance(from, o->transform().position());
    if (d < bestDistance) bestDistance = d, best = t;
  }
  return best;
}

// The bot looks up the same screen paths every frame; a scene search per look-up would cost more
// than the game's own frame. Paths are resolved once per scene load and kept as handles.
GameObject* FindActive(const std::string& path) {
  static std::map<std::string, Handle<GameObject>> cache;
  static int cachedLoad = -1;
  if (cachedLoad != SceneManager::LoadCount()) {
    cache.clear();
    cachedLoad = SceneManager::LoadCount();
  }
  GameObject* o = nullptr;
  if (auto it = cache.find(path); it != cache.end()) o = it->second.get();
  if (!o) {
    Scene* scene = SceneManager::ActiveScene();
    o = scene ? scene->FindIncludingInactive(path) : nullptr;
    if (o) cache[path] = o;
  }
  return o && o->activeInHierarchy() ? o : nullptr;
}

Button* ButtonAt(const std::string& path) {
  GameObject* o = FindActive(path);
  if (!o || !o->activeInHierarchy()) return nullptr;
  auto* b = o->GetComponent<Button>();
  return b && b->IsClickable() ? b : nullptr;
}

}  // namespace

void AutoPilot::SceneUnloaded() {
  fireHeld_ = false;
  fireSpot_.reset();
  Steer(0, 0, 0, 0);
}

void AutoPilot::Decide(const std::string& what) {
  if (what == decision_) return;
  decision_ = what;
  Log::Info("AutoPilot: " + what);
}

bool AutoPilot::Clickable(const std::string& path) const {
  Button* b = ButtonAt(path);
  std::string covered;
  return b && PointerSpotOn(*b, covered);
}

std::string AutoPilot::FlyButton() const {
  for (std::string path : {kHud + "Fly", kTutorialFly})
    if (Clickable(path)) return path;
  return {};
}

bool AutoPilot::PressFly() {
  std::string path = FlyButton();
  return !path.empty() && Click(path);
}

bool AutoPilot::Click(const std::string& path) {
  if (Time::unscaledTime() < nextPress_) return false;
  Button* b = ButtonAt(path);
  if (!b) return false;
  std::string blocked;
  auto spot = PointerSpotOn(*b, blocked);
  if (!spot) {
    Decide("cannot press " + path + ": " + blocked);
    return false;
  }
  UiSystem::PointerDown(kPressPointer, *spot);
  UiSystem::PointerUp(kPressPointer, *spot);
  nextPress_ = Time::unscaledTime() + kPressGap;
  return true;
}

void AutoPilot::Hold(bool fire) {
  if (fire == fireHeld_) return;
  if (fire) {
    GameObject* o = FindActive(kHud + "Fire");
    Button* b = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
    if (!b || !b->IsClickable()) return;
    std::string blocked;
    fireSpot_ = PointerSpotOn(*b, blocked);
    if (!fireSpot_) return;
    UiSystem::PointerDown(kFirePointer, *fireSpot_);
  } else if (fireSpot_) {
    UiSystem::PointerUp(kFirePointer, *fireSpot_);
    fireSpot_.reset();
  }
  fireHeld_ = fire;
}

void AutoPilot::Steer(float h, float v, float turn, float pitch) {
  Input::SetAxis("Horizontal", Mathf::Clamp(h, -1.0f, 1.0f));
  Input::SetAxis("Vertical", Mathf::Clamp(v, -1.0f, 1.0f));
  Input::SetAxis("Horizontal_Touch", Mathf::Clamp(turn, -1.0f, 1.0f));
  Input::SetAxis("Vertical_Touch", Mathf::Clamp(pitch, -1.0f, 1.0f));
}

bool AutoPilot::Dialogs() {
  struct Answer {
    const char* button;
    const char* why;
  };
  static const Answer answers[] = {
      {"ObjectiveDialogue/Box/OK", "objective read"},
      {"LevelCompleteDialogue/Box/Next", "level complete, on to the next"},
      {"TutorialEndDialogue/Box/Next", "training complete, on to the next"},
      {"LevelFailDialogue/Box/Home", "level failed, going home"},
      {"PauseDialogue/Box/Resume", "resuming"},
  };
  for (const Answer& a : answers) {
    if (!Clickable(kHud + a.button)) continue;
    Hold(false);
    Steer(0, 0, 0, 0);
    if (Click(kHud + a.button)) Decide(a.why);
    return true;
  }
  return false;
}

bool AutoPilot::FrontEnd() {
  // The way into play: the highest open level card of the missions, and the robot (bought when
  // it is not yet owned).
  const std::string cards = "Canvas/LevelSelection/SimpleLevels/LevelCards/Level";
  for (int level = kCampaignLevels - 1; level >= 0; --level) {
    const std::string card = cards + std::to_string(level);
    if (!Clickable(card) || FindActive(card + "/Lock")) continue;
    if (Click(card)) Decide("choosing level " + std::to_string(level));
    return true;
  }
  static const char* const steps[] = {"Canvas/RobotSelection/PurchaseSuccessfulDialogue/Window/Ok",
                                      "Canvas/RobotSelection/ConfirmationDialogue/Window/Yes",
                                      "Canvas/RobotSelection/Select",
                                      "Canvas/RobotSelection/Buy",
                                      "Canvas/LevelSelection/ModeSelection/Missions",
                                      "Canvas/MainMenu/Play"};
  for (const char* p : steps)
    if (Clickable(p)) return Click(p), true;
  return false;
}

bool AutoPilot::Prompts() {
  // The consent prompt, the daily award and the rating request cover the screen below them.
  static const char* const prompts[] = {"AcceptButton", "Canvas/DailyAwardDialogue/Window/Claim",
                                        "NotNow"};  // the rating request
  for (const char* p : prompts)
    if (Clickable(p)) {
      if (Click(p)) Decide(std::string("answering ") + p);
      return true;
    }
  return false;
}

void AutoPilot::BeginFrame() {
  if (Prompts()) return;
  GameObject* hud = FindActive("Canvas/GamePlayUI");
  if (!hud) {
    FrontEnd();
    return;
  }
  if (Dialogs()) return;
  GameObject* robot = GameObject::FindWithTag("Player");
  HeroCtrl* hero = robot ? robot->GetComponent<HeroCtrl>() : nullptr;
  if (!hero || !robot->activeInHierarchy() || !hero->enabled()) {
    Hold(false);
    Steer(0, 0, 0, 0);
    return;
  }
  Play(*robot, *hero);
}

void AutoPilot::Play(GameObject& robot, HeroCtrl& hero) {
  const Vector3 at = robot.transform().position();
  // Enemies first: the robot cannot carry anyone through a fight.
  GameObject* enemy = nullptr;
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy"))
    if (!enemy || Vec3::Distance(at, e->transform().position()) <
                      Vec3::Distance(at, enemy->transform().position()))
      enemy = e;
  if (enemy &&
      (!hero.isPersonInHand || Vec3::Distance(at, enemy->transform().position()) < kFightRange)) {
    Fight(robot, hero, *enemy);
    return;
  }
  Hold(false);
  if (Clickable(kHud + "PickUp") && !hero.isPersonInHand) {
    if (hero.PlayerState()) {
      Decide("landing to pick up");
      Steer(0, 0, 0, 0);
      PressFly();
    } else if (hero.grounded) {
      Decide("picking up");
      Steer(0, 0, 0, 0);
      Click(kHud + "PickUp");
    }
    return;
  }
  auto open = [](auto& spot) { return !spot.once; };
  if (hero.isPersonInHand) {
    if (auto* drop = Nearest<DropPerson>(at, open)) {
      Decide("carrying to the drop spot");
      GoTo(robot, hero, drop->transform().position(), 1.5f);
      return;
    }
    if (auto* safe = Nearest<FinalSpotHandler>(at, open)) {
      Decide("carrying to the final spot");
      GoTo(robot, hero, safe->transform().position(), 1.5f);
      return;
    }
  } else if (auto* pick = Nearest<PickUpHandler>(at, open)) {
    Decide("flying to the pick-up spot");
    GoTo(robot, hero, pick->transform().position(), 1.5f);
    return;
  } else if (auto* lesson = Nearest<TutorialWalkPoint>(at, open)) {
    Decide("going to the marked point");
    GoTo(robot, hero, lesson->transform().position(), 1.5f);
    return;
  }
  Steer(0, 0, 0, 0);
  if (hero.PlayerState() && !FlyButton().empty()) {
    Decide("nowhere to go: landing");
    PressFly();
  } else if (Clickable(kTutorialFly)) {
    Decide("taking off as the training asks");
    PressFly();
  } else {
    Decide("waiting");
  }
}

bool AutoPilot::GoTo(GameObject& robot, HeroCtrl& hero, Vector3 goal, float arriveRadius) {
  Transform& t = robot.transform();
  const Vector3 at = t.position();
  const Vector3 flat = Vec3::Flat(goal - at);
  const float distance = Vec3::Magnitude(flat);
  const Vector3 heading = Vec3::Normalized(flat);
  // With the stick let go the drag swings the camera round the robot; pushing the stick again
  // turns the robot to where the camera looks. That is how a player turns quickly.
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  const Vector3 view = cam ? cam->transform().forward() : t.forward();
  const Vector3 viewFlat = Vec3::Normalized(Vec3::Flat(view));
  const Vector3 viewRight = Vec3::Cross(Vec3::up, viewFlat);
  const float viewYawError = distance > 0.01f ? Vec3::SignedAngle(viewFlat, flat, Vec3::up) : 0.0f;
  const float swing = viewYawError / 8;

  Rigidbody* body = robot.GetComponent<Rigidbody>();
  const Vector3 velocity = body ? body->velocity() : Vec3::zero;
  if (!hero.PlayerState()) {
    // Still falling after a landing: let it come down. (Resting on a car or a ledge the ground
    // ray misses is not falling.)
    if (!hero.grounded && velocity.y < -0.5f) {
      Steer(0, 0, 0, 0);
      return false;
    }
    if (distance <= arriveRadius) {
      Steer(0, 0, 0, 0);
      return true;
    }
    if (std::fabs(viewYawError) > 10) {
      Steer(0, 0, swing, 0);
      return false;
    }
    if (distance > 4 && !FlyButton().empty()) {  // walking is slow: fly when it may
      Steer(0, 0, 0, 0);
      PressFly();
      return false;
    }
    Steer(Vec3::Dot(heading, viewRight), Vec3::Dot(heading, viewFlat), 0, 0);
    return false;
  }

  // In flight the stick moves the robot along its right (h) and the camera's view (v) at full
  // speed, so the view's pitch sets the climb. Brake by letting go once the drift would carry it
  // there, and land (fall) once over the goal.
  const float speed = Vec3::Magnitude(Vec3::Flat(velocity));
  const float drift = speed / std::max(hero.flyDrag, 0.1f);
  if (distance <= arriveRadius + 0.5f && drift < 1.5f) {
    Steer(0, 0, 0, 0);
    PressFly();  // land; gravity takes the robot down onto the spot
    return false;
  }

  // Height: straight at a point above the goal when the way there is clear, else climb.
  RaycastHit hit;
  const Vector3 aim = goal + Vector3{0, distance > 12 ? kCruiseClearance : 2.0f, 0};
  const Vector3 toAim = aim - at;
  const bool blocked = Physics::SphereCast(at + Vector3{0, 1, 0}, 1.2f, toAim, hit,
                                           std::min(Vec3::Magnitude(toAim), 30.0f),
                                           Physics::kAllLayers, QueryTriggerInteraction::Ignore);
  // Pushing on without getting anywhere means a wall the cast missed: climb for a while.
  const bool pushing = speed < 1.0f && distance > arriveRadius + 2 && std::fabs(viewYawError) < 25;
  stuckFor_ = pushing ? stuckFor_ + Time::unscaledDeltaTime() : 0;
  if (stuckFor_ > 0.7f) climbUntil_ = Time::unscaledTime() + 2.5;
  const bool climbing = blocked || Time::unscaledTime() < climbUntil_;
  const float climb =  // wanted climb angle, degrees
      climbing ? 45.0f
               : Mathf::Clamp(std::atan2(toAim.y, std::max(distance, 4.0f)) * Mathf::Rad2Deg,
                              -45.0f, 45.0f);
  const float viewPitch = std::asin(Mathf::Clamp(view.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  const float pitch = (climb - viewPitch) / 8;

  if (std::fabs(viewYawError) > 25) {  // hover while the view swings round
    Steer(0, 0, swing, pitch);
    return false;
  }
  float h = 0, v = 0;
  if (drift < distance - arriveRadius * 0.5f || climbing) {
    h = Vec3::Dot(heading, viewRight);
    v = Vec3::Dot(heading, viewFlat);
    if (climbing) h *= 0.3f, v = 1;  // along the view, which looks up: h alone would not climb
  }
  Steer(h, v, 0, pitch);
  return false;
}

void AutoPilot::Fight(GameObject& robot, HeroCtrl& hero, GameObject& enemy) {
  Transform& t = robot.transform();
  const Vector3 at = t.position();
  const Vector3 target = enemy.transform().position();
  const Vector3 toEnemy = Vec3::Flat(target - at);
  const float distance = Vec3::Magnitude(toEnemy);
  // The mini-gun looks straight ahead of the robot at chest height: stand on the enemy's level
  // with a clear line to it, near enough for the gun's reach.
  const Vector3 chest = at + Vector3{0, 1.5f, 0};
  RaycastHit hit;
  const bool seen = !Physics::Linecast(chest, target + Vector3{0, 1.2f, 0}, hit,
                                       Physics::kAllLayers, QueryTriggerInteraction::Ignore) ||
                    (hit.transform && hit.transform->root() == enemy.transform().root());
  const bool level = std::fabs(at.y - target.y) < 3.0f;
  const bool placed = seen && level && distance < kGunReach && distance > kGunNearest;
  // Once down, stand and fight a while: the enemies move, and hopping about never shoots.
  if (placed && !hero.PlayerState() && Time::unscaledTime() >= holdGroundUntil_)
    holdGroundUntil_ = Time::unscaledTime() + kHoldGround;
  const bool inPlace = placed || (!hero.PlayerState() && Time::unscaledTime() < holdGroundUntil_ &&
                                  distance < kGunReach);
  if (!inPlace || hero.PlayerState()) {
    Hold(false);
    if (inPlace && hero.PlayerState()) {  // turning is quick on foot only
      Decide("landing to fight");
      Steer(0, 0, 0, 0);
      PressFly();
      return;
    }
    Decide("closing in on the enemies");
    // Stand off along the open line from the enemy towards the robot, short of any wall.
    const Vector3 away = distance > 0.1f ? -toEnemy / distance : -Vec3::Flat(t.forward());
    const Vector3 eye = target + Vector3{0, 1.5f, 0};
    float standOff = kStandOff;
    if (Physics::Raycast(eye, away, hit, kStandOff + 2, Physics::kAllLayers,
                         QueryTriggerInteraction::Ignore) &&
        !(hit.transform &&
          (hit.transform->root() == enemy.transform().root() || hit.transform->root() == t.root())))
      standOff = std::max(hit.distance - 3, 6.0f);
    // At the stand-off spot without a line to the enemy: fight from there; rockets home in.
    if (!GoTo(robot, hero, target + away * standOff, 2.5f)) return;
    holdGroundUntil_ = Time::unscaledTime() + kHoldGround;
  }
  Decide("fighting");
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  const Vector3 view = Vec3::Flat(cam ? cam->transform().forward() : t.forward());
  const float aimError = Vec3::SignedAngle(Vec3::Flat(t.forward()), toEnemy, Vec3::up);
  const float viewError = Vec3::SignedAngle(view, toEnemy, Vec3::up);
  const bool facing = std::fabs(aimError) < 6;
  if (facing)
    Steer(0, 0, 0, 0);
  else if (std::fabs(viewError) > 4)
    Steer(0, 0, viewError / 8, 0);  // swing the view onto the enemy...
  else
    Steer(0, 0.15f, 0, 0);  // ...and a nudge of the stick turns the robot after it
  Hold(facing);
  // Rockets home in by themselves: one whenever the launcher is ready.
  if (Time::unscaledTime() >= nextRocket_ && Click(kHud + "Rocket"))
    nextRocket_ = Time::unscaledTime() + kRocketGap;
}

}  // namespace game
