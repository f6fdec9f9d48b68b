/*
 * Spawns, ages and moves particles on the CPU. Play rewinds the cycle, and each Simulate first
 * moves the live particles, then fires due bursts and the steady rate through Emit, which calls
 * Spawn. Particles are stored in world or local space by simulationSpace, and the spawn pose and
 * gravity are converted to match. Stopping ends the automatic emission but not the ageing, so live
 * particles finish.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledRegistry.h"

namespace engine {

const std::vector<ParticleSystem*>& ParticleSystem::Active() {
  return EnabledRegistry<ParticleSystem>::All();
}

void ParticleSystem::OnEnable() {
  EnabledRegistry<ParticleSystem>::Add(this);
  // The state must not be 0, or xorshift would return 0 forever; the | 1 ensures that for the
  // id-based seed. It is set once, so re-enabling continues the sequence.
  if (rng_ == 0) rng_ = seed ? seed : static_cast<uint32_t>(gameObject().id() * 2654435761u) | 1u;
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  EnabledRegistry<ParticleSystem>::Remove(this);
  Clear();
  playing_ = false;
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  emitAccumulator_ = 0;
  nextBurst_ = 0;
  // Simulate walks the bursts with a single index, so they must be in time order; changes made
  // later are sorted at the next Play.
  std::sort(bursts.begin(), bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop() {
  playing_ = false;
}
void ParticleSystem::Clear() {
  particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  // A one-shot system stops emitting at its duration, though isPlaying stays true until its last
  // particle dies.
  return playing_ && emissionEnabled && (looping || cycleTime_ < duration);
}

float ParticleSystem::Rand01() {
  // xorshift32: particles keep their own sequence so effects never shift game randomness.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly; the result runs from 0 to 1, both included.
  return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSystem::Reserve() {
  if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

// Works while stopped or with emission disabled; maxParticles is the limit, and the excess is
// dropped.
void ParticleSystem::Emit(int count) {
  Reserve();
  const bool world = simulationSpace == SimulationSpace::World;
  const Transform& t = transform();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i)
    Spawn(world ? t.position() : Vector3(0), world ? t.rotation() : Quat::identity, world);
}

void ParticleSystem::EmitAt(const Vector3& position, const Vector3& direction, int count) {
  Reserve();
  const Vector3 dir =
      Vec3::SqrMagnitude(direction) > 1e-8f ? Vec3::Normalized(direction) : Vec3::up;
  // LookRotation needs an up vector that is not parallel to the direction, so near-vertical
  // directions use forward.
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vec3::forward : Vec3::up;
  const Quaternion rotation = Quat::LookRotation(dir, up);
  const bool world = simulationSpace == SimulationSpace::World;
  const Transform& t = transform();
  const Vector3 at = world ? position : t.InverseTransformPoint(position);
  const Quaternion turn = world ? rotation : glm::inverse(t.rotation()) * rotation;
  // The pose is already in the simulation space, so it applies in local space too.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn(at, turn, true);
}

void ParticleSystem::Spawn(const Vector3& position, const Quaternion& rotation, bool posed) {
  // EmitAt and Emit can run before OnEnable has seeded the generator.
  if (rng_ == 0) rng_ = seed ? seed : 0x9e3779b9u;
  Particle p;
  // Direction inside the cone around +Z, origin on the disc.
  const float edge = emitFromEdge ? 1.0f : std::sqrt(Rand01());
  float a = Mathf::Deg2Rad * Mathf::Clamp(coneAngle, 0.0f, 180.0f) * edge;
  float phi = 2 * Mathf::PI * Rand01();
  Vector3 dir{std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a)};
  // The square root spreads origins evenly over the disc: a quarter of them land within half the
  // radius, which holds a quarter of the area.
  float r = radius * std::sqrt(Rand01()), phi2 = 2 * Mathf::PI * Rand01();
  Vector3 origin{r * std::cos(phi2), r * std::sin(phi2), 0};
  p.velocity = dir * std::max(0.0f, Spread(startSpeed, startSpeedRandom));
  p.position = origin;
  if (posed) {
    p.position = position + rotation * origin;
    p.velocity = rotation * p.velocity;
  }
  // A positive lifetime keeps the division in SizeAt valid.
  p.lifetime = std::max(0.01f, Spread(startLifetime, startLifetimeRandom));
  p.size = std::max(0.0f, Spread(startSize, startSizeRandom));
  p.spin = Rand01() * 360;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move.
  const Vector3 g = Vec3::down * (9.81f * gravityModifier);
  Vector3 gLocal = g;
  if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
    gLocal = transform().InverseTransformDirection(g);
  // Drag 2 with a 0.1 s step keeps 0.8 of the velocity. The clamp stops a long step from reversing
  // it.
  const float keep = std::max(0.0f, 1 - drag * dt);
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gLocal * dt) * keep;
    p.position += p.velocity * dt;
    // Survivors are packed forward in order; w never passes i, so nothing unread is overwritten.
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (!playing_) return;
  const float before = cycleTime_;
  cycleTime_ += dt;
  // Bursts due up to now, wrapping into the next cycle when looping (a few cycles at most).
  for (int wraps = 0; wraps < 4; ++wraps) {
    // With duration 1, a step from 0.9 to 1.2 fires the bursts up to 1, wraps to 0.2 and fires
    // those up to 0.2.
    const float end = std::min(cycleTime_, duration);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) {
      if (emissionEnabled) Emit(bursts[nextBurst_].count);
      // Advances even with emission off, so switching it on does not release a backlog.
      ++nextBurst_;
    }
    if (!looping || duration <= 0 || cycleTime_ < duration) break;
    cycleTime_ -= duration;
    nextBurst_ = 0;
  }
  if (looping && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
  if (emissionEnabled) {
    // A one-shot of duration 1 stepped from 0.9 by 0.3 emits for the remaining 0.1 s.
    const float emitting = looping ? dt : std::max(0.0f, std::min(before + dt, duration) - before);
    emitAccumulator_ += rateOverTime * emitting;
    const int n = static_cast<int>(emitAccumulator_);
    // The fraction carries over: at 10 per second and 0.016 s steps, the first particle comes on
    // the seventh step.
    emitAccumulator_ -= static_cast<float>(n);
    Emit(n);
  }
  if (!looping && cycleTime_ >= duration && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorAt(float f) const {
  f = Mathf::Clamp01(f);
  return {Mathf::Lerp(startColor.r, endColor.r, f), Mathf::Lerp(startColor.g, endColor.g, f),
          Mathf::Lerp(startColor.b, endColor.b, f), Mathf::Lerp(startColor.a, endColor.a, f)};
}

float ParticleSystem::SizeAt(const Particle& p) const {
  return p.size * Mathf::Lerp(1, endSizeMultiplier, p.age / p.lifetime);
}

}  // namespace engine
