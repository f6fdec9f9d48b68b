#pragma once
// Billboard particles: tracers, muzzle flashes, dust, sparks, flares, fire, explosions, exhaust.
// Simulated in Update in scaled game time whether or not anything draws them, so game logic can
// read isEmitting() and particleCount() in headless runs too. Activating the object starts it
// (playOnAwake); deactivating it clears every particle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vector3 position{0};  // world or local, by the system's simulation space
  Vector3 velocity{0};
  float age = 0, lifetime = 1;
  float size = 1;
  float spin = 0;
};

class ParticleSystem : public Component {
 public:
  // Main
  float duration = 1;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1, startLifetimeRandom = 0;  // seconds, +- random
  float startSpeed = 5, startSpeedRandom = 0;        // m/s
  float startSize = 1, startSizeRandom = 0;          // metres
  float gravityModifier = 0;                         // times 9.81 m/s^2 downwards
  float drag = 0;                                    // fraction of velocity lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // Emission
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape: a cone around +Z of `coneAngle` degrees from a disc of `radius`. Emitting from the
  // edge sends every particle exactly `coneAngle` off +Z: at 90 degrees a flat ring (shock waves,
  // landing dust).
  float coneAngle = 25;
  float radius = 0;
  bool emitFromEdge = false;
  // Colour and size over life (linear from start to end).
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float endSizeMultiplier = 1;
  // Drawing
  std::string texture = "ui/softcircle";
  ParticleBlend blend = ParticleBlend::Alpha;
  // Seconds of travel drawn behind each particle as a tapering streak (tracers, sparks, speed
  // lines); 0 draws a single billboard.
  float stretch = 0;
  uint32_t seed = 0;  // 0: a seed from the object's id

  void Play();   // restarts the cycle and emits
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // removes every particle
  void Emit(int count);
  // Emits from `position` with the cone around `direction` (world space), leaving the object
  // where it is: one world-space emitter serves every impact of a weapon.
  void EmitAt(const Vector3& position, const Vector3& direction, int count);
  void SetEmissionEnabled(bool on) { emissionEnabled = on; }

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Particle colour and size at a fraction of its life.
  Color ColorAt(float lifeFraction) const;
  float SizeAt(const Particle& p) const;

  // Steps the simulation by `dt` seconds (Update does it with the scaled frame time).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static const std::vector<ParticleSystem*>& Active();

 private:
  float Rand01();
  float Spread(float value, float random) { return value + (Rand01() * 2 - 1) * random; }
  void Reserve();
  void Spawn(const Vector3& position, const Quaternion& rotation, bool world);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitAccumulator_ = 0;
  size_t nextBurst_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace engine
