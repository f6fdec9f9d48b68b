#include "game/bot/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSpot.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/TutorialWalkPoint.h"
#include "game/robot/HeroCtrl.h"
#include "game/state/GameConstants.h"

namespace game {
namespace {

constexpr int kPressPointer = 140;    // the bot's finger, clear of the mouse, touches and scripts
constexpr int kFirePointer = 141;     // the finger kept on Fire while shooting
constexpr double kPressGap = 0.4;     // seconds between two presses, as a quick player taps
constexpr double kTakeInFor = 6;      // seconds the bot looks at an end dialog before pressing on
constexpr double kReadReasonFor = 4;  // seconds the bot waits for a fail dialog's reason
constexpr float kFightRange = 45;     // enemies nearer than this are fought before anything else
// The mini-gun sits above a soldier's head and looks down: it meets a soldier from about 14 m
// out to some 27 m, and an enemy robot (taller than the gun sits) from close by.
constexpr float kGunReach = 27;
constexpr float kGunNearest = 14;
constexpr float kGunNearestTall = 4;
constexpr float kGunHeight = 3.5f;    // about where the gun sits above the robot's feet
constexpr float kStandOff = 20;       // where the robot lands to fight, from the enemy
constexpr double kRocketGap = 1.5;    // seconds between rockets
constexpr double kFoeLostAfter = 2;   // seconds out of sight before the bot turns to another enemy
constexpr double kHoldGround = 8;     // seconds a robot that landed to fight stays down
constexpr float kGunBlockedFor = 3;   // seconds on target without the gun meeting it: move on
constexpr double kMoveOnFor = 4;      // seconds spent getting to another spot
constexpr double kClosingInFor = 15;  // seconds to reach a spot before trying another
constexpr float kCruiseClearance = 6;
constexpr int kCampaignLevels = 17;  // the missions; the robot battles after them never end
constexpr int kLastBattle = 20;
// A robot battle ends only with the robot, and the bot can hold out in one for ever (each kill
// gives health back): after this many waves it stands down, so every battle it plays ends in the
// fail dialog, as a player's does.
constexpr int kBattleWavesFought = 10;

const std::string kHud = "Canvas/GamePlayUI/";
const std::string kTutorialFly = kHud + "TutorialUI/FlyButton";  // the training's own fly button

// The objects carrying a T, in scene order, gathered once per scene load: the spots the bot
// heads for are built with the level, and a scene search every frame would cost more than the
// game's own frame.
template <typename T>
const std::vector<Handle<GameObject>>& Carriers() {
  static std::vector<Handle<GameObject>> list;
  static int listedLoad = -1;
  if (listedLoad != SceneManager::LoadCount()) {
    list.clear();
    listedLoad = SceneManager::LoadCount();
    if (Scene* scene = SceneManager::ActiveScene())
      for (size_t i = 0; i < scene->ObjectCount(); ++i)
        if (scene->ObjectAt(i)->GetComponent<T>()) list.emplace_back(scene->ObjectAt(i));
  }
  return list;
}

// The nearest active object carrying a T for which `accept` holds.
template <typename T, typename Accept>
T* Nearest(const Vector3& from, Accept accept) {
  T* best = nullptr;
  float bestDistance = Mathf::Infinity;
  for (const Handle<GameObject>& h : Carriers<T>()) {
    GameObject* o = h.get();
    if (!o || !o->activeInHierarchy()) continue;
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

// A clear line from the robot's chest to the enemy's.
bool InSight(const Vector3& robotAt, GameObject& enemy) {
  RaycastHit hit;
  const Vector3 chest = robotAt + Vector3{0, 1.5f, 0};
  return !Physics::Linecast(chest, enemy.transform().position() + Vector3{0, 1.2f, 0}, hit,
                            Physics::kAllLayers, QueryTriggerInteraction::Ignore) ||
         (hit.transform && hit.transform->root() == enemy.transform().root());
}

// Where an enemy's body is: its middle, half its width and its top, from its collider.
struct Body {
  Vector3 middle;
  float halfWidth;
  float top;
};

Body BodyOf(GameObject& enemy) {
  const Transform& t = enemy.transform();
  if (auto* shape = enemy.GetComponent<CapsuleCollider>()) {
    const Vector3 scale = t.lossyScale();
    const Vector3 middle = t.TransformPoint(shape->center());
    return {middle, shape->radius() * scale.x, middle.y + shape->height() * scale.y / 2};
  }
  return {t.position() + Vector3{0, 1, 0}, 0.4f, t.position().y + 2};
}

}  // namespace

void AutoPilot::SceneUnloaded() {
  endShownAt_ = -1;
  fireHeld_ = false;
  fireSpot_.reset();
  foe_ = nullptr;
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
    bool endOfPlay;  // a dialog the player takes in for a moment: reward, reason
  };
  static const Answer answers[] = {
      {"ObjectiveDialogue/Box/OK", "objective read", false},
      {"LevelCompleteDialogue/Box/Next", "level complete, on to the next", true},
      {"TutorialEndDialogue/Box/Next", "training complete, on to the next", true},
      {"LevelFailDialogue/Box/Home", "level failed, going home", true},
      {"PauseDialogue/Box/Resume", "resuming", false},
  };
  for (const Answer& a : answers) {
    if (!Clickable(kHud + a.button)) continue;
    Hold(false);
    Steer(0, 0, 0, 0);
    std::string why = a.why;
    if (a.endOfPlay) {
      if (endShownAt_ < 0) endShownAt_ = Time::unscaledTime();
      if (Time::unscaledTime() - endShownAt_ < kTakeInFor) return true;
    }
    // The fail dialog stamps its reason on a moment after it opens.
    const std::string box = kHud + "LevelFailDialogue/Box/";
    if (why == "level failed, going home") {
      const char* reason = FindActive(box + "TimeUp")           ? "time up"
                           : FindActive(box + "RobotDestroyed") ? "robot destroyed"
                                                                : nullptr;
      if (!reason && Time::unscaledTime() - endShownAt_ < kReadReasonFor) return true;
      if (reason) why = std::string("level failed (") + reason + "), going home";
    }
    if (Click(kHud + a.button)) {
      Decide(why);
      endShownAt_ = -1;
      if (why.rfind("level complete", 0) == 0 && playingLevel_ == kCampaignLevels - 1)
        missionsDone_ = true;
    }
    return true;
  }
  return false;
}

bool AutoPilot::FrontEnd() {
  // The way into play: the highest open level card of the missions, or once the last mission
  // is done the robot battles in turn; then the robot (bought when it is not yet owned).
  const std::string levels = "Canvas/LevelSelection/";
  if (missionsDone_) {
    const std::string battle = levels + "ContractLevels/Level" + std::to_string(nextBattle_);
    if (Clickable(battle)) {
      if (Click(battle)) {
        Decide("choosing robot battle " + std::to_string(nextBattle_));
        nextBattle_ = nextBattle_ >= kLastBattle ? kCampaignLevels : nextBattle_ + 1;
      }
      return true;
    }
    for (std::string p : {levels + "SimpleLevels/Back", levels + "ModeSelection/Contracts"})
      if (Clickable(p)) return Click(p), true;
  } else {
    const std::string cards = levels + "SimpleLevels/LevelCards/Level";
    for (int level = kCampaignLevels - 1; level >= 0; --level) {
      const std::string card = cards + std::to_string(level);
      if (!Clickable(card) || FindActive(card + "/Lock")) continue;
      if (Click(card)) Decide("choosing level " + std::to_string(level));
      return true;
    }
    if (Clickable(levels + "ModeSelection/Missions"))
      return Click(levels + "ModeSelection/Missions"), true;
  }
  static const char* const steps[] = {"Canvas/RobotSelection/PurchaseSuccessfulDialogue/Window/Ok",
                                      "Canvas/RobotSelection/ConfirmationDialogue/Window/Yes",
                                      "Canvas/RobotSelection/Select", "Canvas/RobotSelection/Buy",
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

GameObject* AutoPilot::ChooseFoe(GameObject& robot) {
  const Vector3 at = robot.transform().position();
  auto distanceTo = [&](GameObject* e) { return Vec3::Distance(at, e->transform().position()); };
  // The nearest enemy in sight, else the nearest of all (the first in scene order of equals):
  // sight lines are tested nearest first, up to the first clear one.
  std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
  std::vector<float> distances(enemies.size());
  std::vector<size_t> byDistance(enemies.size());
  for (size_t i = 0; i < enemies.size(); ++i)
    distances[i] = distanceTo(enemies[i]), byDistance[i] = i;
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [&](size_t a, size_t b) { return distances[a] < distances[b]; });
  GameObject* nearest = enemies.empty() ? nullptr : enemies[byDistance.front()];
  bool nearestSeen = false;
  for (size_t i : byDistance)
    if (InSight(at, *enemies[i])) {
      nearest = enemies[i], nearestSeen = true;
      break;
    }
  // Keep to one enemy until it is down: switching to whichever is best at the moment loses the
  // gun's lock and sends the robot back and forth. One hidden for a while, or a much nearer one
  // in sight, takes over.
  GameObject* foe = foe_.get();
  if (foe && (!foe->activeInHierarchy() || !foe->CompareTag("Enemy"))) foe = nullptr;
  if (foe && InSight(at, *foe)) foeSeenAt_ = Time::unscaledTime();
  const bool lost = Time::unscaledTime() - foeSeenAt_ > kFoeLostAfter;
  if (!foe ||
      (nearest != foe && nearestSeen && (lost || distanceTo(nearest) < 0.5f * distanceTo(foe)))) {
    foe = nearest;
    foeSeenAt_ = Time::unscaledTime();
    standOffTurn_ = 0;
  }
  foe_ = foe;
  return foe;
}

void AutoPilot::Play(GameObject& robot, HeroCtrl& hero) {
  // (The level's number moves on to the next one as soon as a level is complete.)
  playingLevel_ = GameConstants::currentLevel;
  if (const GamePlayManager* hub = GamePlayManager::Enabled();
      hub && hub->wave > kBattleWavesFought) {
    Decide("standing down after wave " + std::to_string(kBattleWavesFought));
    Hold(false);
    Steer(0, 0, 0, 0);
    return;
  }
  const Vector3 at = robot.transform().position();
  // Enemies first: the robot cannot carry anyone through a fight.
  GameObject* enemy = ChooseFoe(robot);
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
    // There on foot means on the goal's floor too: below a roof's edge the robot must fly up.
    const bool belowGoal = goal.y - at.y > 2;
    if (distance <= arriveRadius && !belowGoal) {
      Steer(0, 0, 0, 0);
      return true;
    }
    if (belowGoal && !FlyButton().empty()) {
      Steer(0, 0, 0, 0);
      PressFly();
      return false;
    }
    if (std::fabs(viewYawError) > 10) {
      Steer(0, 0, swing, 0);
      return false;
    }
    // Walking is slow: fly when it may. Walking without headway (caught on a ledge or a wall's
    // top, where the feet find no ground) needs a take-off as well.
    const bool stuck = walkStuckFor_ > 1.5f;
    if ((distance > 4 || stuck) && !FlyButton().empty()) {
      Steer(0, 0, 0, 0);
      if (PressFly()) walkStuckFor_ = 0;
      return false;
    }
    const bool walking = Vec3::Magnitude(Vec3::Flat(velocity)) > 0.3f;
    walkStuckFor_ = walking ? 0 : walkStuckFor_ + Time::unscaledDeltaTime();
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

// Turns the robot until the mini-gun's aim line (which runs along the robot, off its centre)
// passes through the middle of the enemy's body, and holds Fire once it does.
bool AutoPilot::Aim(GameObject& robot, GameObject& enemy) {
  Transform& t = robot.transform();
  Vector3 gunFrom = t.position() + Vector3{0, 1.5f, 0};
  Vector3 gunDir = t.forward();
  if (auto* gun = robot.GetComponentInChildren<MiniGun_FireScript_Handler>();
      gun && gun->startPosition && gun->transform().childCount() > 0) {
    gunFrom = gun->startPosition->position();
    gunDir = gun->transform().GetChild(0)->position() - gunFrom;
  }
  const Body body = BodyOf(enemy);
  const float halfWidth = body.halfWidth;
  const Vector3 toBody = Vec3::Flat(body.middle - gunFrom);
  const float distance = std::max(Vec3::Magnitude(toBody), 1.0f);
  const float aimError = Vec3::SignedAngle(Vec3::Flat(gunDir), toBody, Vec3::up);
  // Within half the body's width of its middle the line stays on it while the enemy shifts.
  const float tolerance = std::max(std::atan2(halfWidth * 0.5f, distance) * Mathf::Rad2Deg, 0.3f);
  const bool onTarget = std::fabs(aimError) < tolerance;
  // The robot turns towards the camera's view when the stick is pushed: put the view where the
  // robot should face, then nudge the stick.
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  const Vector3 view = Vec3::Flat(cam ? cam->transform().forward() : t.forward());
  const Vector3 wanted = Quat::AngleAxis(aimError, Vec3::up) * Vec3::Flat(t.forward());
  const float viewError = Vec3::SignedAngle(view, wanted, Vec3::up);
  if (onTarget)
    Steer(0, 0, 0, 0);
  else if (std::fabs(viewError) > tolerance * 0.5f)
    Steer(0, 0, viewError / 8, 0);
  else
    Steer(0, 0.15f, 0, 0);
  Hold(onTarget);
  return onTarget;
}

Vector3 AutoPilot::StandOffSpot(GameObject& robot, GameObject& enemy, const Vector3& from,
                                float nearest) const {
  const Vector3 target = enemy.transform().position();
  const Transform* own = robot.transform().root();
  // On the enemy's own floor (a street, a yard, a roof), clear of any edge: ground at the
  // enemy's level under the spot and a few metres beyond it.
  auto floorAt = [&](const Vector3& p) {
    RaycastHit down;
    return Physics::Raycast(p + Vector3{0, 3, 0}, -Vec3::up, down, 6, Physics::kAllLayers,
                            QueryTriggerInteraction::Ignore) &&
           std::fabs(down.point.y - target.y) < 1.0f;
  };
  // Along the line from the enemy towards the robot first, then from other sides; after a spot
  // that did not work, from another side to begin with.
  for (float turn : {0.0f, 40.0f, -40.0f, 80.0f, -80.0f, 120.0f, -120.0f, 180.0f}) {
    const Vector3 away = Quat::AngleAxis(standOffTurn_ + turn, Vec3::up) * from;
    float open = kStandOff;  // short of any wall
    RaycastHit hit;
    if (Physics::Raycast(target + Vector3{0, 1.5f, 0}, away, hit, kStandOff + 2,
                         Physics::kAllLayers, QueryTriggerInteraction::Ignore) &&
        !(hit.transform &&
          (hit.transform->root() == enemy.transform().root() || hit.transform->root() == own)))
      open = hit.distance - 3;
    for (float d = open; d > nearest + 1; d -= 2)
      if (floorAt(target + away * d) && floorAt(target + away * (d + 3))) return target + away * d;
  }
  // Nowhere on its floor: as near as the gun allows; rockets home in from anywhere.
  return target + Quat::AngleAxis(standOffTurn_, Vec3::up) * from * (nearest + 2);
}

void AutoPilot::Fight(GameObject& robot, HeroCtrl& hero, GameObject& enemy) {
  Transform& t = robot.transform();
  const Vector3 at = t.position();
  const Vector3 target = enemy.transform().position();
  const Vector3 toEnemy = Vec3::Flat(target - at);
  const float distance = Vec3::Magnitude(toEnemy);
  // The mini-gun looks ahead of the robot and down: stand on the enemy's level with a clear line
  // to it, at a distance where the line meets its body.
  const bool seen = InSight(at, enemy);
  const bool level = std::fabs(at.y - target.y) < 3.0f;
  // The gun's line passes over a soldier's head when near; an enemy robot stands taller than the
  // gun and is met from close by.
  const float nearest = BodyOf(enemy).top - target.y > kGunHeight ? kGunNearestTall : kGunNearest;
  const bool movingOn = Time::unscaledTime() < moveOnUntil_;
  const bool placed = !movingOn && seen && level && distance < kGunReach && distance > nearest;
  // Once down, stand and fight a while: the enemies move, and hopping about never shoots.
  if (placed && !hero.PlayerState() && Time::unscaledTime() >= holdGroundUntil_)
    holdGroundUntil_ = Time::unscaledTime() + kHoldGround;
  const bool inPlace = placed || (!movingOn && !hero.PlayerState() && level &&
                                  Time::unscaledTime() < holdGroundUntil_ && distance < kGunReach);
  if (!inPlace || hero.PlayerState()) {
    Hold(false);
    if (inPlace && hero.PlayerState()) {  // turning is quick on foot only
      // Brake first: landing at speed slides the robot on, off a roof's edge as likely as not.
      Rigidbody* body = robot.GetComponent<Rigidbody>();
      const float speed = body ? Vec3::Magnitude(Vec3::Flat(body->velocity())) : 0.0f;
      Decide("landing to fight");
      Steer(0, 0, 0, 0);
      if (speed < 1.5f) PressFly();
      return;
    }
    Decide("closing in on the enemies");
    // A spot not reached in a while is out of reach: try another side.
    if (Time::unscaledTime() - closingSince_ > kClosingInFor) {
      closingSince_ = Time::unscaledTime();
      standOffTurn_ += 50;
    }
    const Vector3 from = distance > 0.1f ? -toEnemy / distance : -Vec3::Flat(t.forward());
    const Vector3 spot = StandOffSpot(robot, enemy, from, nearest);
    // At the stand-off spot without a line to the enemy: fight from there; rockets home in.
    if (!GoTo(robot, hero, spot, 2.5f)) return;
    holdGroundUntil_ = Time::unscaledTime() + kHoldGround;
    moveOnUntil_ = 0;
  }
  closingSince_ = Time::unscaledTime();
  Decide("fighting");

  // Turned onto the enemy while the gun meets something else (the street, a car, a kerb): this
  // spot does not work; find another.
  const auto* gun = robot.GetComponentInChildren<MiniGun_FireScript_Handler>();
  // (Neither locked nor scanning: the line meets no enemy. The gun's last hit is not read: the
  // object it names may be gone since.)
  const bool gunBlocked = Aim(robot, enemy) && gun && !gun->isTargetLocked && !gun->onceAgain;
  gunBlockedFor_ = gunBlocked ? gunBlockedFor_ + Time::unscaledDeltaTime() : 0;
  if (gunBlockedFor_ > kGunBlockedFor) {
    gunBlockedFor_ = 0;
    holdGroundUntil_ = 0;
    moveOnUntil_ = Time::unscaledTime() + kMoveOnFor;
    standOffTurn_ += 50;
    Decide("the gun cannot reach from here: moving");
  }
  // Rockets home in by themselves: one whenever the launcher is ready.
  if (Time::unscaledTime() >= nextRocket_ && Click(kHud + "Rocket"))
    nextRocket_ = Time::unscaledTime() + kRocketGap;
}

}  // namespace game
