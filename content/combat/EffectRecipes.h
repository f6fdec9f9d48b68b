#pragma once
// The looks of the game's particle effects, each added as a child emitter of `parent`. Bright
// parts blend additively with colours above 1 so the bloom picks them up; smoke and dust blend by
// alpha. One-shot recipes start with emission off: the game emits them at the event (Emit /
// EmitAt); looping recipes run while their object is active.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace content {

// One-shot, world space, fired with EmitAt at a point and a direction.
engine::ParticleSystem* ImpactSparks(engine::Transform* parent, const std::string& name = "Sparks");
engine::ParticleSystem* ImpactDust(engine::Transform* parent);
engine::ParticleSystem* Tracers(engine::Transform* parent, float speed);
engine::ParticleSystem* DustRing(engine::Transform* parent);  // fired with EmitAt(feet, up)

// Bursts that play once when their object is activated (explosion parts, landing dust).
engine::ParticleSystem* FireBall(engine::Transform* parent, float scale);
engine::ParticleSystem* FlashBurst(engine::Transform* parent, float size, engine::Color color);
engine::ParticleSystem* ShockRing(engine::Transform* parent, float speed);
engine::ParticleSystem* Debris(engine::Transform* parent, int count);
engine::ParticleSystem* SmokePuff(engine::Transform* parent, float scale);

// Looping, while active.
engine::ParticleSystem* SmokeColumn(engine::Transform* parent, float scale, engine::Color color);
engine::ParticleSystem* SparkShower(engine::Transform* parent, float rate);
engine::ParticleSystem* Flares(engine::Transform* parent);
engine::ParticleSystem* ExhaustFlame(engine::Transform* parent);
engine::ParticleSystem* SmokeTrail(engine::Transform* parent);
engine::ParticleSystem* SpeedLines(engine::Transform* parent);
// A steady glow round a lamp (emergency lights), drawn while its object is shown.
engine::ParticleSystem* LightHalo(engine::Transform* parent, engine::Color colour);

// The dark mark, `size` m across, a blast leaves on the ground below it (game::ScorchMark): a
// child of the blast, laid when the blast first shows.
engine::GameObject* Scorch(engine::Transform* blast, float size);

// The hit flash's edge textures ("fx/edge-left", -right, -top, -bottom) are clear on this
// fraction of their depth at the edge, so samples that wrap round never draw a line on the far
// side: lay them this much past the screen's edge.
inline constexpr float kEdgeTextureMargin = 0.06f;

// The textures the recipes use beside the engine's UI shapes ("fx/smoke", "fx/ring", "fx/lock").
void RegisterEffectTextures();

}  // namespace content
