/*
 * Builds particle emitters as child objects, plus a ground mark, and draws the textures they and
 * the HUD name. The recipes stack: Emitter makes a world-space system, OnDemand turns its rate
 * off, Burst gives it one timed burst, and a recipe then sets sizes, speeds and colours on top. A
 * returned pointer belongs to a component on the new child and lasts only as long as that object.
 * Recipes that turn the child -90 degrees about X point its emission axis, +Z, upwards.
 * RegisterEffectTextures binds the "fx/" names to their generators, so it has to run for those
 * names to be known.
 */
#include "content/combat/EffectRecipes.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityColliders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "game/combat/ScorchMark.h"

namespace content {
using namespace engine;

namespace {

// World space leaves particles where they were born when the parent moves on, which lets trails
// and dust stay behind. SpeedLines switches back to local space.
ParticleSystem* Emitter(Transform* parent, const std::string& name) {
  GameObject* o = GameObject::Create(name, parent);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->simulationSpace = SimulationSpace::World;
  return ps;
}

// Emission off; the game emits each burst itself.
ParticleSystem* OnDemand(Transform* parent, const std::string& name) {
  // With no rate and no burst the system is silent until the caller emits. SparkShower, which
  // builds on such a recipe, has to set both again.
  ParticleSystem* ps = Emitter(parent, name);
  ps->rateOverTime = 0;
  return ps;
}

// Plays its bursts once each time its object is activated.
ParticleSystem* Burst(Transform* parent, const std::string& name, int count, float duration) {
  ParticleSystem* ps = Emitter(parent, name);
  ps->looping = false;
  ps->duration = duration;
  ps->rateOverTime = 0;
  ps->bursts = {{0, count}};
  // The cap equals the burst, so one burst fits whole, and a count of 0 still leaves a cap of 1. A
  // recipe that adds a rate or a second burst must raise it.
  ps->maxParticles = std::max(count, 1);
  return ps;
}

}  // namespace

ParticleSystem* ImpactSparks(Transform* parent, const std::string& name) {
  ParticleSystem* ps = OnDemand(parent, name);
  ps->startLifetime = 0.28f;
  ps->startLifetimeRandom = 0.1f;
  ps->startSpeed = 9;
  ps->startSpeedRandom = 4;
  ps->startSize = 0.12f;
  ps->coneAngle = 70;
  ps->gravityModifier = 1.5f;
  ps->stretch = 0.03f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {1.8f, 1.3f, 0.5f, 1};
  ps->endColor = {1, 0.35f, 0.05f, 0};
  // Hits that overlap on this emitter share the cap, and SparkShower inherits it.
  ps->maxParticles = 160;
  return ps;
}

ParticleSystem* ImpactDust(Transform* parent) {
  ParticleSystem* ps = OnDemand(parent, "Dust");
  ps->texture = "fx/smoke";
  ps->startLifetime = 0.7f;
  ps->startLifetimeRandom = 0.2f;
  ps->startSpeed = 1.5f;
  ps->startSize = 0.5f;
  // The multiplier applies to the start size: 0.5 grows to 1.25 while alpha falls from 0.7 to 0,
  // so the puff thins out instead of popping.
  ps->endSizeMultiplier = 2.5f;
  ps->coneAngle = 50;
  ps->drag = 2;
  ps->startColor = {0.62f, 0.56f, 0.48f, 0.7f};
  ps->endColor = {0.55f, 0.5f, 0.45f, 0};
  ps->maxParticles = 80;
  return ps;
}

ParticleSystem* Tracers(Transform* parent, float speed) {
  ParticleSystem* ps = OnDemand(parent, "Tracers");
  ps->startSpeed = speed;
  // Speed times lifetime gives the length of the flight: at a speed of 200 a streak covers about
  // 50 units before it dies.
  ps->startLifetime = 0.25f;
  ps->startSize = 0.14f;
  // A zero cone keeps the streak exactly on the direction it is emitted in.
  ps->coneAngle = 0;
  ps->stretch = 0.025f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {2, 1.5f, 0.6f, 1};
  ps->endColor = {1.5f, 0.8f, 0.3f, 0.6f};
  ps->maxParticles = 48;
  return ps;
}

ParticleSystem* FireBall(Transform* parent, float scale) {
  ParticleSystem* ps = Burst(parent, "Fire", 36, 0.5f);
  ps->startLifetime = 0.6f;
  ps->startLifetimeRandom = 0.2f;
  // Scale changes speed and size but not lifetime, so a larger blast spreads further in the same
  // time: scale 2 gives speed 12 and size 2.6.
  ps->startSpeed = 6 * scale;
  ps->startSpeedRandom = 3 * scale;
  ps->startSize = 1.3f * scale;
  ps->endSizeMultiplier = 2.4f;
  ps->coneAngle = 180;
  ps->drag = 3;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {2, 1.2f, 0.4f, 1};
  ps->endColor = {0.6f, 0.12f, 0.03f, 0};
  return ps;
}

ParticleSystem* FlashBurst(Transform* parent, float size, Color color) {
  ParticleSystem* ps = Burst(parent, "Flash", 2, 0.2f);
  ps->startLifetime = 0.16f;
  // The two particles stay on the spot and add up, which doubles the brightness at the centre.
  ps->startSpeed = 0;
  ps->startSize = size;
  ps->endSizeMultiplier = 1.4f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = color;
  // Keeping the colour and dropping only alpha fades the flash without shifting its hue.
  ps->endColor = {color.r, color.g, color.b, 0};
  return ps;
}

ParticleSystem* ShockRing(Transform* parent, float speed) {
  ParticleSystem* ps = Burst(parent, "ShockRing", 48, 0.4f);
  ps->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));  // +Z up: the ring lies flat
  // A 90 degree cone emitted from its edge sends the particles straight out sideways; with +Z up
  // that is level with the ground.
  ps->coneAngle = 90;
  ps->emitFromEdge = true;
  ps->startLifetime = 0.35f;
  ps->startSpeed = speed;
  ps->startSize = 0.9f;
  ps->endSizeMultiplier = 1.8f;
  ps->drag = 2.5f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {1.4f, 1.2f, 0.9f, 0.8f};
  ps->endColor = {1, 0.7f, 0.4f, 0};
  return ps;
}

ParticleSystem* Debris(Transform* parent, int count) {
  ParticleSystem* ps = Burst(parent, "Debris", count, 0.2f);
  ps->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  ps->texture = "ui/rounded";
  ps->coneAngle = 60;
  ps->startLifetime = 1.4f;
  ps->startLifetimeRandom = 0.4f;
  ps->startSpeed = 11;
  ps->startSpeedRandom = 4;
  ps->startSize = 0.3f;
  ps->startSizeRandom = 0.12f;
  ps->gravityModifier = 1.6f;
  ps->startColor = {0.16f, 0.14f, 0.12f, 1};
  // Alpha stays at 1, so pieces do not fade: they fall under gravity and vanish when their
  // lifetime ends.
  ps->endColor = {0.1f, 0.09f, 0.08f, 1};
  return ps;
}

ParticleSystem* SmokePuff(Transform* parent, float scale) {
  ParticleSystem* ps = Burst(parent, "Smoke", 18, 0.3f);
  ps->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  ps->texture = "fx/smoke";
  ps->coneAngle = 70;
  ps->radius = 0.8f * scale;
  ps->startLifetime = 1.8f;
  ps->startLifetimeRandom = 0.5f;
  ps->startSpeed = 3 * scale;
  // The random part of the speed is not scaled, unlike the speed itself, so small puffs vary more
  // in proportion.
  ps->startSpeedRandom = 1.5f;
  ps->startSize = 1.6f * scale;
  ps->endSizeMultiplier = 2.6f;
  ps->drag = 1.5f;
  // Slightly negative gravity lets the smoke drift upwards after drag has slowed it.
  ps->gravityModifier = -0.05f;
  ps->startColor = {0.22f, 0.2f, 0.19f, 0.85f};
  ps->endColor = {0.4f, 0.39f, 0.38f, 0};
  return ps;
}

ParticleSystem* DustRing(Transform* parent) {
  ParticleSystem* ps = OnDemand(parent, "Dust");
  ps->texture = "fx/smoke";
  // The child is not turned here because EmitAt supplies the direction. Given straight up, an 84
  // degree cone throws the dust 6 degrees above level.
  ps->coneAngle = 84;
  ps->emitFromEdge = true;
  ps->radius = 0.9f;
  ps->startLifetime = 1.1f;
  ps->startLifetimeRandom = 0.25f;
  ps->startSpeed = 10;
  ps->startSpeedRandom = 2.5f;
  ps->startSize = 1;
  ps->endSizeMultiplier = 3.2f;
  ps->drag = 3.5f;
  ps->startColor = {0.72f, 0.66f, 0.57f, 0.9f};
  ps->endColor = {0.68f, 0.64f, 0.58f, 0};
  ps->maxParticles = 120;
  return ps;
}

ParticleSystem* SmokeColumn(Transform* parent, float scale, Color color) {
  ParticleSystem* ps = Emitter(parent, "Smoke");
  ps->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  ps->texture = "fx/smoke";
  ps->coneAngle = 12;
  ps->radius = 0.3f * scale;
  // About rate times lifetime particles are alive at once: 10 * 2.2 = 22, under the cap of 40. A
  // caller that raises the rate has to keep that product below the cap.
  ps->rateOverTime = 10;
  ps->startLifetime = 2.2f;
  ps->startLifetimeRandom = 0.5f;
  ps->startSpeed = 1.8f * scale;
  ps->startSize = 0.7f * scale;
  ps->endSizeMultiplier = 3.5f;
  ps->startColor = color;
  // The smoke lightens as it thins: a channel of 0.1 ends at 0.14.
  ps->endColor = {color.r * 1.4f, color.g * 1.4f, color.b * 1.4f, 0};
  ps->maxParticles = 40;
  return ps;
}

ParticleSystem* SparkShower(Transform* parent, float rate) {
  // Colours, gravity, stretch and the cap come from ImpactSparks; the lines below replace its
  // silent emission, cone and speed.
  ParticleSystem* ps = ImpactSparks(parent);
  ps->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  ps->rateOverTime = rate;
  // Uneven bursts over a 1.6 s cycle make the sparks spit. At a rate of 45 a cycle gives 72 steady
  // sparks and 21 from the bursts.
  ps->bursts = {{0, 6}, {0.45f, 10}, {1.1f, 5}};
  ps->duration = 1.6f;
  ps->coneAngle = 55;
  ps->startSpeed = 6;
  return ps;
}

ParticleSystem* Flares(Transform* parent) {
  ParticleSystem* ps = Emitter(parent, "Flares");
  ps->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  ps->rateOverTime = 14;
  ps->radius = 1.2f;
  ps->coneAngle = 30;
  ps->startLifetime = 0.3f;
  ps->startLifetimeRandom = 0.15f;
  ps->startSpeed = 0.5f;
  ps->startSize = 1.1f;
  ps->startSizeRandom = 0.4f;
  // Flares shrink as they fade, from 1.1 to 0.33, which together with the short lifetime reads as
  // flicker.
  ps->endSizeMultiplier = 0.3f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {2, 0.9f, 0.3f, 1};
  ps->endColor = {1.2f, 0.3f, 0.05f, 0};
  ps->maxParticles = 24;
  return ps;
}

ParticleSystem* ExhaustFlame(Transform* parent) {
  ParticleSystem* ps = Emitter(parent, "Exhaust");
  // 90 a second for 0.12 s keeps about 11 alive, and at speed 6 the flame reaches about 0.7 units
  // along the parent's +Z.
  ps->rateOverTime = 90;
  ps->startLifetime = 0.12f;
  ps->startSpeed = 6;
  ps->startSize = 0.4f;
  ps->endSizeMultiplier = 0.3f;
  ps->coneAngle = 6;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {2, 1.4f, 0.6f, 1};
  ps->endColor = {1.4f, 0.4f, 0.1f, 0};
  ps->maxParticles = 24;
  return ps;
}

ParticleSystem* SmokeTrail(Transform* parent) {
  ParticleSystem* ps = Emitter(parent, "Smoke");
  ps->texture = "fx/smoke";
  // A dense rate closes the gaps between puffs behind a moving parent; about 54 are alive at once,
  // under the cap of 80.
  ps->rateOverTime = 60;
  ps->startLifetime = 0.9f;
  ps->startSpeed = 1;
  ps->startSize = 0.35f;
  ps->endSizeMultiplier = 4;
  ps->coneAngle = 10;
  ps->startColor = {0.85f, 0.85f, 0.85f, 0.8f};
  ps->endColor = {0.5f, 0.5f, 0.5f, 0};
  ps->maxParticles = 80;
  return ps;
}

ParticleSystem* LightHalo(Transform* parent, Color colour) {
  ParticleSystem* ps = Emitter(parent, "Halo");
  // Three or so short-lived particles overlap on the spot, so the glow holds steady while single
  // ones are replaced.
  ps->rateOverTime = 30;
  ps->startLifetime = 0.1f;
  ps->startSpeed = 0;
  ps->startSize = 1.6f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = colour;
  ps->endColor = {colour.r, colour.g, colour.b, colour.a * 0.5f};
  ps->maxParticles = 6;
  // Two particles at time 0 light the halo at once instead of waiting for the rate to build it up.
  ps->bursts = {{0, 2}};
  return ps;
}

ParticleSystem* SpeedLines(Transform* parent) {
  // Streaks born in a wide ring ahead of the lens that rush past it, leaving the centre clear.
  ParticleSystem* ps = Emitter(parent, "SpeedLines");
  // Local space keeps the streaks fixed to the lens; in world space a fast camera would leave them
  // behind.
  ps->simulationSpace = SimulationSpace::Local;
  ps->transform().SetLocalPosition({0, 0, 14});
  ps->transform().SetLocalRotation(Quat::Euler(0, 180, 0));  // +Z towards the lens
  ps->coneAngle = 4;
  ps->radius = 7;
  ps->rateOverTime = 70;
  ps->startLifetime = 0.35f;
  // 45 * 0.35 gives a path of 15.75, just more than the 14 to the lens, so a streak of this speed
  // passes it before it dies.
  ps->startSpeed = 45;
  ps->startSpeedRandom = 10;
  ps->startSize = 0.09f;
  ps->stretch = 0.08f;
  ps->blend = ParticleBlend::Additive;
  ps->startColor = {1.4f, 1.4f, 1.5f, 0.9f};
  ps->endColor = {1.2f, 1.2f, 1.4f, 0.4f};
  ps->maxParticles = 48;
  return ps;
}

// Each mark has a material of its own, as each fades in its own time; all of them share the
// smoke's texture, so they still draw together.
GameObject* Scorch(Transform* blast, float size) {
  // The mark needs the blast's object as parent. The ScorchMark component gets the renderer, whose
  // material it can fade without touching other marks.
  GameObject* o = GameObject::Create("Scorch", blast);
  o->SetTag("Scorch");
  auto* r = o->AddComponent<MeshRenderer>(Meshes::Plane({size, size}),
                                          MakeMaterial({0.03f, 0.025f, 0.02f, 0.85f}, "fx/smoke"));
  r->material->transparent = true;
  r->castShadows = false;
  auto* scorch = o->AddComponent<game::ScorchMark>();
  scorch->mark = r;
  // A mask with the single bit of the static environment layer, not the layer's number.
  scorch->groundLayers = 1 << kStaticEnvironmentLayer;
  return o;
}

// Only the first call registers anything; later calls return at once, so several callers may ask
// for the textures.
void RegisterEffectTextures() {
  static bool done = false;
  if (done) return;
  done = true;
  // A soft puff broken up by noise, so overlapping smoke does not read as discs.
  Textures::Register("fx/smoke", [](std::string_view name) {
    const int S = 64;
    // The canvas starts white and clear, and only alpha is drawn. White under the clear pixels
    // keeps filtered edges from going dark, and lets the particle or image colour do the tinting.
    TextureCanvas c(S, S, {1, 1, 1, 0});
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        const float fx = (x + 0.5f) / S * 2 - 1, fy = (y + 0.5f) / S * 2 - 1;
        // Distance from the centre, held at 1 so that the corners beyond the circle come out
        // clear.
        const float d = std::min(1.0f, std::sqrt(fx * fx + fy * fy));
        const float n = ProceduralTextures::Noise(x / 8.0f, y / 8.0f, 8, 77) * 0.6f +
                        ProceduralTextures::Noise(x / 4.0f, y / 4.0f, 16, 78) * 0.4f;
        // The squared falloff reaches 0 at the rim whatever the noise. Near the centre, noise of
        // 0.5 gives about 1, and higher values are clamped.
        const float a = std::clamp((1 - d) * (1 - d) * (0.55f + n), 0.0f, 1.0f);
        c.Set(x, y, {1, 1, 1, a});
      }
    return std::move(c).Finish(std::string(name));
  });
  // The hit flash's screen edges: red strongest at the edge named, fading inwards and towards
  // both ends of the side.
  for (const char* edge : {"fx/edge-left", "fx/edge-right", "fx/edge-top", "fx/edge-bottom"}) {
    // Drops the 8 characters of "fx/edge-" and leaves "left" and so on. The view points into a
    // string literal, so the lambda may keep it after the loop ends.
    const std::string_view side = std::string_view(edge).substr(8);
    Textures::Register(edge, [side](std::string_view name) {
      const int S = 64;
      TextureCanvas c(S, S, {1, 1, 1, 0});
      for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
          const float u = (x + 0.5f) / S, v = (y + 0.5f) / S;
          const bool across = side == "top" || side == "bottom";
          // Depth runs from 0 at the named side to 1 at the opposite one, so one falloff serves
          // the four textures.
          const float depth = side == "left"    ? u
                              : side == "right" ? 1 - u
                              : side == "top"   ? v
                                                : 1 - v;
          const float along = across ? u : v;
          const float ends = std::sin(along * 3.14159265f);
          // Clear on the border rows (samples wrap round), strongest just inside the edge.
          const float inside =
              std::clamp((depth - kEdgeTextureMargin) / (1 - kEdgeTextureMargin), 0.0f, 1.0f);
          const bool border = x == 0 || y == 0 || x == S - 1 || y == S - 1;
          // With a margin of 0.06, column 3 of the left texture (depth 0.055) is clear and column
          // 4 (0.070) is nearly full. The border test also clears the outer pixels of the other
          // sides.
          const float fall = depth < kEdgeTextureMargin || border ? 0 : (1 - inside) * (1 - inside);
          // Half-way along the side the factor is 1; towards its ends it drops to 0.35.
          const float a = fall * (0.35f + 0.65f * ends);
          c.Set(x, y, {1, 1, 1, a});
        }
      return std::move(c).Finish(std::string(name));
    });
  }
  // Marks of the lock-on: "fx/ring" a thin broken ring (scanning), "fx/lock" a ring with four
  // ticks pointing in (locked).
  for (const char* mark : {"fx/ring", "fx/lock"}) {
    const bool ticks = std::string_view(mark) == "fx/lock";
    Textures::Register(mark, [ticks](std::string_view name) {
      const int S = 128;
      TextureCanvas c(S, S, {1, 1, 1, 0});
      for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
          const float fx = (x + 0.5f) / S * 2 - 1, fy = (y + 0.5f) / S * 2 - 1;
          const float r = std::sqrt(fx * fx + fy * fy);
          // The line is strongest at radius 0.8 and gone about 0.04 to either side, which is 2.5
          // pixels of this canvas.
          float a = std::clamp(1 - std::abs(r - 0.8f) * S * 0.2f, 0.0f, 1.0f);
          const float angle = std::atan2(fy, fx) * 4 / 3.14159265f;  // quarters
          // Taking away the floor keeps the fraction between 0 and 1 for negative angles too:
          // -0.25 gives 0.75.
          const float inQuarter = angle - std::floor(angle);
          if (!ticks && inQuarter > 0.7f) a = 0;  // four gaps
          // The ticks lie on the two axes, four pixels wide, and cross the ring from 0.45 inside
          // it to 0.95 outside.
          if (ticks && r > 0.45f && r < 0.95f && (std::abs(fx) < 0.035f || std::abs(fy) < 0.035f))
            a = 1;
          c.Set(x, y, {1, 1, 1, a});
        }
      return std::move(c).Finish(std::string(name));
    });
  }
}

}  // namespace content
