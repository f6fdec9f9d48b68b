/*
 * Builds the game objects that combat spawns by name: two kinds of fighter, the rocket, its
 * explosion and the ejected shell. RegisterCombatTemplates ties each name to a builder that
 * receives only a parent, and the builder assembles the object and its children when called. Both
 * fighters share one builder and differ by look and by their section of the combat settings.
 * Inside it the components are created first and then linked by pointers, so the order of the
 * steps matters.
 */
#include "content/combat/CombatTemplates.h"

#include "content/audio/SoundLibrary.h"
#include "content/combat/CombatSettings.h"
#include "content/combat/EffectRecipes.h"
#include "content/combat/FighterModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AI.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/HitFlash.h"
#include "game/combat/HomingMissile_Launcher.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/RocketDamage_AreaHandler.h"
#include "game/combat/ShellRemover_Handler.h"

namespace content {
namespace {

using namespace engine;

// A soldier or enemy robot: behaviour, gun, hit points, body, collider, navigation agent and the
// trigger volume that catches rockets flying at it.
GameObject* BuildFighter(const char* name, FighterLook look, const FighterSettings& s,
                         Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  root->SetTag("Enemy");
  // A fighter of scale 1 is 2 m tall; the collider, agent and rocket volume sizes below follow
  // from this or from the scale.
  const float height = 2 * s.scale;
  // Built early because the attack component further down needs the model's muzzle flash.
  const FighterModel model = BuildFighterModel(*root, look, s.scale);

  auto* body = root->AddComponent<CapsuleCollider>();
  body->SetRadius(0.35f * s.scale);
  body->SetHeight(height * 0.95f);
  // At scale 1 the capsule is 1.9 high with its centre at 0.96, so half its height reaches down to
  // 0.01 above the root's origin.
  body->SetCenter({0, height * 0.48f, 0});

  auto* agent = root->AddComponent<NavMeshAgent>();
  // Taken as it stands from the settings, not multiplied by scale, so a change of scale in
  // combat.json usually calls for a new agentRadius as well.
  agent->radius = s.agentRadius;
  agent->height = height;
  agent->angularSpeed = 360;
  agent->stoppingDistance = 1.5f;

  // A separate child, so its volume stays apart from the body collider on the root. At scale 1 its
  // radius is 1.4 against the body's 0.35, so a rocket enters it before it reaches the body. Being
  // a trigger, it reports contact without blocking movement.
  GameObject* area = GameObject::Create("RocketArea", &root->transform());
  area->transform().SetLocalPosition({0, height * 0.5f, 0});
  auto* areaShape = area->AddComponent<SphereCollider>();
  areaShape->SetRadius(1.4f * s.scale);
  areaShape->SetIsTrigger(true);
  area->AddComponent<game::RocketDamage_AreaHandler>()->isEnemy = true;

  // Footsteps: the soldier's behaviour plays them while it moves; a robot's carry further.
  auto* steps = root->AddComponent<AudioSource>();
  steps->spatialBlend = 1;
  steps->maxDistance = look == FighterLook::Robot ? 45 : 12;
  steps->clip = SoundLibrary::Get(look == FighterLook::Robot ? "robotFootstep" : "footstep");

  // A second source, so that gunfire does not take over the one that holds the footstep clip.
  auto* gunAudio = root->AddComponent<AudioSource>();
  gunAudio->spatialBlend = 1;
  gunAudio->maxDistance = 40;

  auto* damage = root->AddComponent<game::CharacterDamage>();
  damage->hitPoints = s.hitPoints;
  damage->BodyDestroyTime = s.BodyDestroyTime;
  damage->timeForTransition = s.timeForTransition;

  auto* attack = root->AddComponent<game::NPCAttack>();
  attack->muzzleFlash = model.muzzleFlash;
  attack->tracer = Tracers(&root->transform(), 90);
  attack->impactSparks = ImpactSparks(&root->transform());
  attack->impactDust = ImpactDust(&root->transform());
  root->AddComponent<game::HitFlash>();
  attack->gunAudio = gunAudio;
  attack->inaccuracy = s.inaccuracy;
  attack->fireRate = s.fireRate;
  attack->burstShots = s.burstShots;
  attack->randomShots = s.randomShots;
  attack->damage = s.damage;
  attack->force = s.force;

  // Added after the components it refers to, since it takes pointers to the attack, damage, agent
  // and footstep source.
  auto* ai = root->AddComponent<game::AI>();
  ai->NPCAttackComponent = attack;
  ai->footstepsFx = steps;
  ai->CharacterDamageComponent = damage;
  ai->agent = agent;
  ai->runSpeed = s.runSpeed;
  ai->walkSpeed = s.walkSpeed;
  ai->eyeHeight = s.eyeHeight;
  ai->targetEyeHeight = s.targetEyeHeight;
  ai->attackRange = s.attackRange;
  ai->shootRange = s.shootRange;
  ai->listenRange = s.listenRange;
  ai->huntPlayer = s.huntPlayer;
  ai->delayShootTime = s.delayShootTime;
  ai->shotDuration = s.shotDuration;
  ai->randShotDelay = s.randShotDelay;
  // Bigger bodies take longer strides, so the animation slows to match: at scale 2 it plays at
  // half speed.
  ai->runAnimSpeed = 1.0f / s.scale;
  ai->walkAnimSpeed = 1.0f / s.scale;
  // The links back can only be made now, because damage and attack were created before the AI
  // existed. Without them those two components would have no route to it.
  damage->AIComponent = ai;
  attack->AIComponent = ai;
  return root;
}

GameObject* BuildRocket(Transform* parent) {
  GameObject* rocket = GameObject::Create("Rocket", parent);
  rocket->SetTag("Rocket");
  rocket->SetLayer(game::kProjectileLayer);
  // Kinematic: the rocket is moved by code, and physics forces and gravity do not act on it.
  rocket->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* fuse = rocket->AddComponent<SphereCollider>();
  fuse->SetRadius(0.3f);
  // A trigger fuse detects what it touches without pushing it or bouncing off.
  fuse->SetIsTrigger(true);
  rocket->AddComponent<game::HomingMissile_Launcher>();

  // Static, so all rockets share two materials made when the first one is built.
  static const MaterialRef hull = MakeMaterial({0.8f, 0.8f, 0.78f, 1});
  static const MaterialRef tip = MakeMaterial({0.8f, 0.15f, 0.1f, 1});
  GameObject* mesh = GameObject::Create("Body", &rocket->transform());
  mesh->transform().SetLocalRotation(Quat::Euler(90, 0, 0));  // the cylinder's axis along +Z
  mesh->AddComponent<MeshRenderer>(Meshes::Cylinder(0.12f, 0.9f, 10), hull);
  // A child of the turned body, so its local +Y is the rocket's forward direction and the offset
  // puts the tip in front.
  GameObject* nose = GameObject::Create("Nose", &mesh->transform());
  nose->transform().SetLocalPosition({0, 0.55f, 0});
  nose->AddComponent<MeshRenderer>(Meshes::Cone(0.12f, 0.25f, 10), tip);

  // Attached to the rocket and not to the turned body, so -0.5 on Z is behind it. The half turn
  // about Y points the trail's own +Z backwards, away from the flight direction.
  GameObject* trail = GameObject::Create("Trail", &rocket->transform());
  trail->transform().SetLocalPosition({0, 0, -0.5f});
  trail->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
  SmokeTrail(&trail->transform());
  ExhaustFlame(&trail->transform());
  return rocket;
}

// Where a rocket strikes: a flash that lights the street for a moment, a fire ball, a shock ring
// racing along the ground, debris thrown up, smoke that lingers after the fire and a scorch mark
// left on the ground.
GameObject* BuildExplosion(Transform* parent) {
  GameObject* blast = GameObject::Create("Explosion", parent);
  FlashBurst(&blast->transform(), 9, {2.2f, 1.7f, 1.1f, 1});
  FireBall(&blast->transform(), 1);
  ShockRing(&blast->transform(), 16);
  Debris(&blast->transform(), 18);
  SmokePuff(&blast->transform(), 1);
  Scorch(&blast->transform(), 3.4f);
  // Removal is scheduled while the blast is being built, so whoever spawns it need not clean up. A
  // longer effect placed under this object needs a longer delay here.
  Destroy(blast, 3.5f);
  return blast;
}

GameObject* BuildShell(Transform* parent) {
  static const MaterialRef brass = MakeMaterial({0.8f, 0.62f, 0.2f, 1});
  GameObject* shell = GameObject::Create("Shell", parent);
  shell->SetLayer(game::kProjectileLayer);
  // Not made kinematic, unlike the rocket's body, so physics can throw the shell and let it fall.
  auto* body = shell->AddComponent<Rigidbody>();
  body->SetMass(0.2f);
  auto* shape = shell->AddComponent<CapsuleCollider>();
  shape->SetRadius(0.04f);
  shape->SetHeight(0.16f);
  // Axis 2 is Z. The mesh below is turned 90 degrees about X to lie along the same axis, with the
  // same radius and length; change the two together.
  shape->SetDirection(2);
  GameObject* mesh = GameObject::Create("Mesh", &shell->transform());
  mesh->transform().SetLocalRotation(Quat::Euler(90, 0, 0));
  auto* r = mesh->AddComponent<MeshRenderer>(Meshes::Cylinder(0.04f, 0.16f, 8), brass);
  r->castShadows = false;
  shell->AddComponent<game::ShellRemover_Handler>();
  return shell;
}

}  // namespace

// Must run before anything asks for these templates by name. The fighter settings are not read
// here but inside the lambdas, when a fighter is built.
void RegisterCombatTemplates() {
  RegisterEffectTextures();
  Templates::Register("Soldier", [](Transform* parent) {
    return BuildFighter("Soldier", FighterLook::Soldier, CombatSettings::Shipped().soldier, parent);
  });
  Templates::Register("EnemyRobot", [](Transform* parent) {
    return BuildFighter("EnemyRobot", FighterLook::Robot, CombatSettings::Shipped().enemyRobot,
                        parent);
  });
  // These builders already take just a parent, so they are registered directly; the fighters need
  // a lambda to supply their look and settings.
  Templates::Register("Rocket", BuildRocket);
  Templates::Register("Explosion", BuildExplosion);
  Templates::Register("Shell", BuildShell);
}

}  // namespace content
