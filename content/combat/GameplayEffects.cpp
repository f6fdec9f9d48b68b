/*
 * Adds the visual feedback of play to a scene that is already built: landing dust, the wreck's
 * fire, damage sparks and smoke, red screen edges, the boost and the lock-on marks.
 * MountGameplayEffects finds the objects through the hub, the robot, the camera and the HUD, adds
 * game components to them and hands those the emitters and images they drive. Most effects start
 * hidden or silent, and the components switch them on. Optional scene objects are tested first,
 * and an effect whose object is absent is left out. The HUD images use sprite names that
 * RegisterEffectTextures binds.
 */
#include "content/combat/GameplayEffects.h"

#include "content/combat/EffectRecipes.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/render/RadialBlur.h"
#include "engine/ui/UiFactory.h"
#include "game/combat/MiniGun_FireScript_Handler.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/robot/BoostEffect.h"
#include "game/robot/DamageFeedback.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/LandingDust.h"
#include "game/robot/RobotWreck.h"
#include "game/ui/DamageFlash.h"
#include "game/ui/LockOnMarks.h"

namespace content {
using namespace engine;

namespace {

constexpr Color kScanColour{1, 0.78f, 0.15f, 0.95f};
constexpr Color kLockColour{1, 0.18f, 0.12f, 1};
constexpr Color kAimGreen{0.3f, 1, 0.45f, 0.9f};
constexpr Color kAimRed{1, 0.25f, 0.2f, 0.95f};

// Makes a HUD image at zero offset from the parent's top left corner. It takes no raycasts, so
// touches reach the controls beneath it.
GameObject* Mark(Transform* parent, const char* name, float size, Color colour, const char* sprite,
                 bool shown) {
  GameObject* o = UiFactory::Image(parent, name, {{0, 0}, {0, 0}, {size, size}}, colour, sprite);
  o->GetComponent<Image>()->raycastTarget = false;
  o->SetActive(shown);
  return o;
}

// Placed just above the dialogs, so a mark never covers a question the player must answer.
void BelowDialogs(GameObject* o, GameObject* gpUi) {
  // Takes the place right after "GlowImage" among the HUD's children. If there is no such child,
  // the object stays where it was created.
  if (Transform* glow = gpUi->transform().Find("GlowImage"))
    o->transform().SetSiblingIndex(glow->GetSiblingIndex() + 1);
}

void MountLockOnMarks(GameObject* gpUi, game::MiniGun_FireScript_Handler* gun) {
  GameObject* root = UiFactory::Group(&gpUi->transform(), "LockOn");
  // The damage flash is mounted earlier and took this same place, so it moves one step on and the
  // marks end up between the glow and the flash.
  BelowDialogs(root, gpUi);
  auto* marks = root->AddComponent<game::LockOnMarks>();
  marks->gun = gun;
  if (Transform* fire = gpUi->transform().Find("Fire")) marks->shownWith = &fire->gameObject();
  // A group apart from the root lets the marks be hidden while the object that carries the
  // component stays active.
  marks->marks = UiFactory::Group(&root->transform(), "Marks");
  Transform* t = &marks->marks->transform();
  // The gun keeps pointers to these four objects. Only the green cross-hair starts shown.
  gun->greenCrossHair = Mark(t, "GreenCrossHair", 64, kAimGreen, "fx/lock", true);
  gun->redCrossHair = Mark(t, "RedCrossHair", 64, kAimRed, "fx/lock", false);
  gun->scanner = Mark(t, "Scanner", 150, kScanColour, "fx/ring", false);
  gun->targetLocked = Mark(t, "TargetLocked", 170, kLockColour, "fx/lock", false);
  // A child of the locked mark, so the words show and hide with it. The corner radius of 25 used
  // below is half the box's height of 50, which gives the pill round ends.
  Text* words =
      UiFactory::Text(&gun->targetLocked->transform(), "Text", {{0.5f, 1}, {0, 26}, {380, 50}},
                      Strings::Get("hud.targetLocked"), 34, kLockColour);
  // A dark pill under the words keeps them legible over a bright sky or a lawn.
  MenuStyle::Round(words->gameObject().AddComponent<Image>(), 25, {0.03f, 0.04f, 0.07f, 0.6f},
                   {0.03f, 0.04f, 0.07f, 0.75f})
      ->raycastTarget = false;
}

game::DamageFlash* MountDamageFlash(GameObject* gpUi, GameObject* mainCam) {
  GameObject* root = UiFactory::Group(&gpUi->transform(), "DamageFlash");
  BelowDialogs(root, gpUi);
  auto* flash = root->AddComponent<game::DamageFlash>();
  flash->view = &mainCam->transform();
  // The order of the rows sets the index in flash->edges, so the two must stay in step.
  struct Edge {
    const char* name;
    const char* sprite;
    Vector2 anchor;
  } edges[] = {{"Left", "fx/edge-left", {0, 0.5f}},
               {"Right", "fx/edge-right", {1, 0.5f}},
               {"Top", "fx/edge-top", {0.5f, 0}},
               {"Bottom", "fx/edge-bottom", {0.5f, 1}}};
  constexpr float kDepth = 300;
  for (size_t i = 0; i < 4; ++i) {
    const Edge& e = edges[i];
    // Only the top and bottom rows have an anchor y other than 0.5; they are wide and shallow, the
    // side ones narrow and tall.
    const bool across = e.anchor.y != 0.5f;
    const Vector2 size = across ? Vector2{2600, kDepth} : Vector2{kDepth, 1300};
    // Centred half its depth in from the edge it lies on, its clear margin off screen.
    const float in = kDepth * (0.5f - kEdgeTextureMargin);
    // The offset is 300 * (0.5 - 0.06) = 132, so an image runs from 18 outside its edge, the clear
    // margin, to 282 inside. Right and bottom need the negative offset, and the centred axis needs
    // none.
    const float inX = e.anchor.x == 0 ? in : (e.anchor.x == 1 ? -in : 0);
    const float inY = e.anchor.y == 0 ? in : (e.anchor.y == 1 ? -in : 0);
    const Vector2 inward{inX, inY};
    // Red with alpha 0: an edge stays invisible until its alpha is raised, even once it is active.
    GameObject* o = UiFactory::Image(&root->transform(), e.name, {e.anchor, inward, size},
                                     {1, 0.08f, 0.05f, 0}, e.sprite);
    auto* image = o->GetComponent<Image>();
    image->raycastTarget = false;
    o->SetActive(false);
    flash->edges[i] = image;
  }
  return flash;
}

}  // namespace

// Call it once for a scene, since each call adds the components again. gpManager must carry a
// GamePlayManager, as the hub is read without a test.
void MountGameplayEffects(GameObject* gpManager, GameObject* mainCam, GameObject* robot,
                          GameObject* gpUi) {
  auto* hub = gpManager->GetComponent<game::GamePlayManager>();
  auto* ext = robot->GetComponent<game::HeroControllerExtension>();

  // Landing: a ring of dust thrown out from the feet (the hub moves the dust object there and
  // shows it); the cloud lives in an emitter of its own, beside it.
  if (hub->dustParticles)
    hub->dustParticles->AddComponent<game::LandingDust>()->dust = DustRing(&gpManager->transform());

  // The wreck: the robot's own parts, sparks spitting, smoke rising, flares burning.
  if (GameObject* wreck = hub->robotDeathScene) {
    wreck->AddComponent<game::RobotWreck>()->robot = robot;
    // The sparks need the wreck's own "Sparks" child; without it the wreck still smokes.
    if (Transform* sparks = wreck->transform().Find("Sparks")) {
      sparks->SetLocalPosition({0, 1.2f, 0});
      SparkShower(sparks, 45);
    }
    // Raised from 10 to 16 a second for thicker smoke: 16 * 2.2 is about 35 alive, still under the
    // recipe's cap of 40.
    SmokeColumn(&wreck->transform(), 2.2f, {0.1f, 0.09f, 0.08f, 0.85f})->rateOverTime = 16;
    if (hub->flareParticles) Flares(&hub->flareParticles->transform());
  }

  // Hits on the robot.
  auto* feedback = robot->AddComponent<game::DamageFeedback>();
  feedback->health = ext;
  feedback->sparks = ImpactSparks(&robot->transform(), "HitSparks");
  // The column emits while it is active, so it hangs on a holder that is switched off here and
  // passed on as the switch.
  GameObject* smoke = GameObject::Create("DamageSmoke", &robot->transform());
  smoke->transform().SetLocalPosition({0, 3.2f, -0.4f});
  SmokeColumn(&smoke->transform(), 1, {0.16f, 0.15f, 0.15f, 0.75f});
  smoke->SetActive(false);
  feedback->smoke = smoke;
  feedback->flash = MountDamageFlash(gpUi, mainCam);

  // The boost on the camera's lens.
  if (Transform* lens = mainCam->transform().Find("ShakeCam")) {
    auto* boost = lens->gameObject().AddComponent<game::BoostEffect>();
    boost->blur = lens->gameObject().GetComponent<RadialBlur>();
    ParticleSystem* lines = SpeedLines(lens);
    // The lines loop while shown, so they are hidden until the boost wants them.
    lines->gameObject().SetActive(false);
    boost->speedLines = &lines->gameObject();
    boost->jets = ext;
    hub->boostEffect = boost;
  }

  // The marks are driven by the gun's handler, so they are mounted only when the robot has a
  // minigun that carries one.
  if (ext && ext->miniGun)
    if (auto* gun = ext->miniGun->GetComponent<game::MiniGun_FireScript_Handler>())
      MountLockOnMarks(gpUi, gun);
}

}  // namespace content
