// The city workload: a fixed world of 300 buildings, 30 street triggers, 20 rigid bodies and
// 20 walkers, with 1,000 long rays and 100 sphere casts per 50 Hz frame. Built and run once
// through our engine types and once on bare Bullet, then printed as one JSON line. Exits
// non-zero when the check values (hit counts of frame 0's batch against the static world) are
// not met. Figures are absolute; given a peer engine's median frame in ms, measured in the same
// session (`bench_physics_city 12.2`), it adds the ratio to it.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Generates one seeded layout and its query batches, plays them through the engine and then
// through plain Bullet, and compares the timings. Both sides read the same const data and share
// the walking, kicking and material helpers, so they get equal input. On the engine side main
// points the global `run` at its state before loading; BuildCity reads the layout through it, and
// during each Tick the components and TimedPhysics write samples back. RunBare repeats the same
// frame order by hand: walkers, kick, queries, step. Materials and static checks follow the last
// load because they act on the objects present then.
constexpr double kDt = 0.02;
// kBatches equals kWarmup + kTimed, so f % kBatches is f itself and no batch is used twice in a
// run.
constexpr int kWarmup = 100, kTimed = 1000, kBatches = 1100;
constexpr int kRays = 1000, kCasts = 100;
constexpr int kStaticLayer = 0, kDynamicLayer = 1, kTriggerLayer = 2;
constexpr int kQueryMask = (1 << kStaticLayer) | (1 << kDynamicLayer);
constexpr double kStreets[4] = {-120, -40, 40, 120};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Xorshift generator. The state must start non-zero, since zero maps to itself; from then on U()
// lies strictly between 0 and 1, so Index(n) stays within 0 to n - 1. Every result depends on how
// many draws came before it, so adding, removing or reordering a draw changes all that follows.
struct Rng {
  uint32_t x;
  double U() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x / 4294967296.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * U(); }
  int Index(int n) { return static_cast<int>(U() * n); }
  // Picks a point in a street running along z (axis 0) or x. The lateral offset stops 9 m from the
  // centre line while the blocks begin at 10 m, so a point is at least 1 m clear of every
  // building. For example, the street at -40 gives -49 to -31, and the block at -80 ends at -50.
  Vector3 StreetPoint(double aLo, double aHi, double hLo, double hHi) {
    // Each draw has its own declarator, which fixes the order. As arguments of one call they could
    // be evaluated in any order, and the layout would differ between compilers.
    const int axis = Index(2), line = Index(4);
    const double along = Range(aLo, aHi), lateral = Range(-9, 9), h = Range(hLo, hHi);
    const double c = kStreets[line] + lateral;
    return axis == 0 ? Vector3(float(c), float(h), float(along))
                     : Vector3(float(along), float(h), float(c));
  }
};

struct BoxPlacement {
  Vector3 center, half;
};
struct Walker {
  Vector3 corners[4];
  int start;
};
struct WorldLayout {
  std::vector<BoxPlacement> buildings, triggers;
  std::vector<Vector3> spawns;
  std::vector<Walker> walkers;
  double checksum = 0;
  // x, z, width, depth and height of the first building, kept as doubles from before the narrowing
  // to float.
  double first[5];
};

WorldLayout MakeWorld() {
  WorldLayout w;
  Rng r{0x9E3779B9u};
  for (int bz = 0; bz < 5; ++bz)
    for (int bx = 0; bx < 5; ++bx)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
          // Block centres run from -160 to 160 in steps of 80, which leaves the streets centred on
          // kStreets.
          const double cx = -160 + 80 * bx, cz = -160 + 80 * bz;
          const double wx = r.Range(8, 30), wz = r.Range(8, 30), h = r.Range(10, 80);
          // Slots are 15 m apart in x and 20 m in z, while footprints reach 30 m, so neighbours in
          // a block can overlap.
          const double lx = cx - 22.5 + 15 * i, lz = cz - 20 + 20 * j;
          // Keeps the whole footprint within 30 m of the block centre. With wx = 30 the limits are
          // cx - 15 and cx + 15, so the slot at cx - 22.5 moves to cx - 15.
          const double x = std::clamp(lx, cx - 30 + wx / 2, cx + 30 - wx / 2);
          const double z = std::clamp(lz, cz - 30 + wz / 2, cz + 30 - wz / 2);
          w.buildings.push_back({Vector3(float(x), float(h / 2), float(z)),
                                 Vector3(float(wx / 2), float(h / 2), float(wz / 2))});
          w.checksum += x + z + wx + wz + h;
          if (w.buildings.size() == 1) {
            const double f[5] = {x, z, wx, wz, h};
            std::copy(f, f + 5, w.first);
          }
        }
  for (int t = 0; t < 30; ++t) {
    const int axis = r.Index(2), line = r.Index(4);
    const double along = r.Range(-120, 120);
    // Each trigger is an 18 m wide, 6 m deep and 5 m high gate standing on the ground; the axis
    // decides which way it spans the street.
    if (axis == 0)
      w.triggers.push_back({Vector3(float(kStreets[line]), 2.5f, float(along)), {9, 2.5f, 3}});
    else
      w.triggers.push_back({Vector3(float(along), 2.5f, float(kStreets[line])), {3, 2.5f, 9}});
  }
  for (int k = 0; k < 20; ++k) w.spawns.push_back(r.StreetPoint(-120, 120, 15, 35));
  for (int k = 0; k < 20; ++k) {
    // Nine walkers per group, one for each of the inner 3 x 3 blocks; the third group holds only k
    // = 18 and 19.
    const int g = k / 9, b = k % 9;
    const float cx = float(-160 + 80 * (1 + b % 3)), cz = float(-160 + 80 * (1 + b / 3));
    // Distance from the street's centre line towards the block. Each group has its own lane, and
    // all stay short of the block edge at 10 m.
    constexpr float kLane[3] = {6, 3, 8};
    const float o = kLane[g];
    const float x0 = cx - 40 + o, x1 = cx + 40 - o, z0 = cz - 40 + o, z1 = cz + 40 - o;
    Walker wk;
    // The second group visits its corners in the opposite direction. The height 0.91 is half the
    // 1.8 m capsule plus 1 cm, so walkers clear the ground, whose top is at 0.
    if (g == 1) {
      const Vector3 c[4] = {{x0, 0.91f, z0}, {x0, 0.91f, z1}, {x1, 0.91f, z1}, {x1, 0.91f, z0}};
      std::copy(c, c + 4, wk.corners);
    } else {
      const Vector3 c[4] = {{x0, 0.91f, z0}, {x1, 0.91f, z0}, {x1, 0.91f, z1}, {x0, 0.91f, z1}};
      std::copy(c, c + 4, wk.corners);
    }
    wk.start = k % 4;
    w.walkers.push_back(wk);
  }
  return w;
}

struct Batches {
  std::vector<Vector3> from, to, castFrom, motion;  // [q * count + i]
};

// Draws all batches up front so that generating them stays out of the timed frames. Batch q takes
// elements q * count to (q + 1) * count - 1; batch 2 of the rays is 2000 to 2999.
Batches MakeBatches() {
  Batches b;
  Rng r{0x85EBCA6Bu};
  b.from.reserve(kBatches * kRays);
  b.to.reserve(kBatches * kRays);
  for (int q = 0; q < kBatches; ++q) {
    for (int i = 0; i < kRays; ++i) {
      b.from.push_back(r.StreetPoint(-200, 200, 1.5, 40));
      b.to.push_back(r.StreetPoint(-200, 200, 1.5, 40));
    }
    for (int i = 0; i < kCasts; ++i) {
      b.castFrom.push_back(r.StreetPoint(-200, 200, 1.5, 40));
      const double th = 2 * M_PI * r.U();
      // A level motion exactly 30 m long, the same figure the engine's sphere casts pass as their
      // maximum distance.
      b.motion.push_back(Vector3(float(30 * std::cos(th)), 0, float(30 * std::sin(th))));
    }
  }
  return b;
}

// Loops a walker round its block: aims at the current corner horizontally, moves on within
// 0.5 m of it.
void WalkStep(const Walker& w, int& target, Vector3& pos) {
  Vector3 to = w.corners[target] - pos;
  // Height is left out of both the distance test and the direction, so pos.y never changes.
  to.y = 0;
  if (glm::length(to) < 0.5f) {
    target = (target + 1) % 4;
    to = w.corners[target] - pos;
    to.y = 0;
  }
  // One step is 6 * 0.02 = 0.12 m. That is well below the 0.5 m corner radius, so a walker cannot
  // jump past its corner without noticing it.
  pos += Vector3(Vec3::Normalized(to)) * float(6 * kDt);
}

// Gives body k a heading of k * 18 degrees, 4 m/s outwards and 7 m/s up; k = 5 yields about (0, 7,
// 4).
Vector3 KickVelocity(int k) {
  const double a = 2 * M_PI * k / 20;
  return Vector3(float(4 * std::cos(a)), 7, float(4 * std::sin(a)));
}
// Returns the body to kick in frame f, or -1 for none. One body is due every tenth frame and the
// cycle repeats after 200: frames 30 and 230 both give 3, frame 235 gives -1.
int KickedBody(int f) {
  const int m = f % 200;
  return m % 10 == 0 && m / 10 < 20 ? m / 10 : -1;
}

// The workload's contact material: rigid bodies bounce 0.5 with friction 1, everything else
// bounces 0 with friction 1; a contact takes the clamped sum of the bounces and the smaller
// friction. Our engine has no material of its own yet, so both sides set it on Bullet's objects.
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  // A rigid body on the ground gets 0.5 + 0 = 0.5, two rigid bodies get 0.5 + 0.5 = 1.
  return std::clamp(a->getRestitution() + b->getRestitution(), btScalar(0), btScalar(1));
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return std::fabs(std::min(a->getFriction(), b->getFriction()));
}
// Sets values only on objects already in the world, so it has to run after building, and again
// after a rebuild. The two callbacks are Bullet globals and apply to every world in the process.
void ApplyWorkloadMaterial(btCollisionWorld& world) {
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  auto& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    o->setFriction(1);
    o->setRestitution(o->isStaticOrKinematicObject() ? 0 : 0.5f);
  }
}

struct Stats {
  std::vector<double> frame, query, step;
  // triggerEvents includes the warm-up frames on both sides; the two hit counts cover timed frames
  // only.
  long triggerEvents = 0, rayHits = 0, sphereHits = 0;
  // Takes a copy so that sorting leaves the samples in frame order. The indexes are fixed for 1000
  // samples: the median averages the two middle ones, and v[989] has ten above it. Changing kTimed
  // means changing these too.
  static nlohmann::json Summary(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {{"median", (v[499] + v[500]) / 2}, {"p99", v[989]}};
  }
};

// ---- our engine -------------------------------------------------------------------------------

struct Run {
  // Both pointers are borrowed from main and must outlive the scene.
  const WorldLayout* world;
  const Batches* batches;
  Stats stats;
  int frame = 0;
  bool timing = false;
  // Index k is the body at spawn k, which is how FrameDriver finds the one to kick.
  std::vector<Rigidbody*> bodies;
};
// Reaches the state from components and from the scene builder, which take no argument for it.
// Must be set before the scene is first loaded.
Run* run = nullptr;

class WalkerMover : public Component {
 public:
  // BuildCity fills in walker and target after adding the component; walker must be set before the
  // first FixedUpdate, which dereferences it.
  const Walker* walker = nullptr;
  int target = 0;
  void FixedUpdate() override {
    Vector3 p = transform().position();
    WalkStep(*walker, target, p);
    transform().SetPosition(p);
  }
};

class TriggerCounter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++run->stats.triggerEvents; }
  void OnTriggerExit(Collider&) override { ++run->stats.triggerEvents; }
};

// Kicks, then the frame's query batch; runs after the walkers (created after them).
class FrameDriver : public Component {
 public:
  void FixedUpdate() override {
    const int f = run->frame;
    if (int k = KickedBody(f); k >= 0) run->bodies[size_t(k)]->SetVelocity(KickVelocity(k));
    // Started after the kick, so the query figure covers the rays and sphere casts alone.
    const auto t0 = Clock::now();
    const Batches& b = *run->batches;
    const size_t q = size_t(f % kBatches);
    long rays = 0, casts = 0;
    RaycastHit hit;
    for (size_t i = q * kRays; i < (q + 1) * kRays; ++i)
      rays +=
          Physics::Linecast(b.from[i], b.to[i], hit, kQueryMask, QueryTriggerInteraction::Ignore);
    for (size_t i = q * kCasts; i < (q + 1) * kCasts; ++i)
      casts += Physics::SphereCast(b.castFrom[i], 0.35f, b.motion[i], hit, 30, kQueryMask,
                                   QueryTriggerInteraction::Ignore);
    if (run->timing) {
      run->stats.query.push_back(Ms(Clock::now() - t0));
      run->stats.rayHits += rays;
      run->stats.sphereHits += casts;
    }
  }
};

// Wraps the engine's own step with a clock and records it only in timed frames, leaving the
// simulation unchanged.
class TimedPhysics : public PhysicsSystem {
 public:
  void FixedStep(float dt) override {
    const auto t0 = Clock::now();
    PhysicsSystem::FixedStep(dt);
    if (run->timing) run->stats.step.push_back(Ms(Clock::now() - t0));
  }
};

void BuildCity(Scene&) {
  const WorldLayout& w = *run->world;
  // A second load would otherwise append to the list, and indexes 0 to 19 would still mean the
  // first load's bodies.
  run->bodies.clear();
  auto box = [](const char* name, const BoxPlacement& b, int layer, bool trigger) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(b.center);
    auto* c = o->AddComponent<BoxCollider>();
    // The layout stores half extents and the collider takes full sizes.
    c->SetSize(b.half * 2.0f);
    c->SetIsTrigger(trigger);
    return o;
  };
  box("Ground", {{0, -1, 0}, {200, 1, 200}}, kStaticLayer, false);
  for (const BoxPlacement& b : w.buildings) box("Building", b, kStaticLayer, false);
  for (const BoxPlacement& b : w.triggers)
    box("Trigger", b, kTriggerLayer, true)->AddComponent<TriggerCounter>();
  // Solves 1 - drag * kDt = 0.8^kDt, the factor Bullet's damping applies to velocity in one step.
  // The result is about 0.223 rather than 0.2.
  const float drag = float((1 - std::pow(0.8, kDt)) / kDt);  // Bullet damping 0.2 per second
  for (int k = 0; k < 20; ++k) {
    GameObject* o = GameObject::Create("Rigid");
    o->SetLayer(kDynamicLayer);
    o->transform().SetPosition(w.spawns[size_t(k)]);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(10);
    rb->SetDrag(drag);
    rb->SetAngularDrag(drag);
    // Even bodies are 1 m cubes and odd ones are capsules lying along z, as in Bare.
    if (k % 2 == 0) {
      o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    } else {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->SetRadius(0.4f);
      c->SetHeight(1.8f);
      c->SetDirection(2);
    }
    run->bodies.push_back(rb);
  }
  for (int k = 0; k < 20; ++k) {
    const Walker& wk = w.walkers[size_t(k)];
    GameObject* o = GameObject::Create("Walker");
    o->SetLayer(kDynamicLayer);
    o->transform().SetPosition(wk.corners[wk.start]);
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(0.4f);
    c->SetHeight(1.8f);
    auto* m = o->AddComponent<WalkerMover>();
    // Points into the layout's walker vector, which must not grow or go away while the scene
    // lives.
    m->walker = &wk;
    m->target = (wk.start + 1) % 4;
  }
  // Created last so that its queries and kicks come after the walkers have moved.
  GameObject::Create("Driver")->AddComponent<FrameDriver>();
}

struct Checks {
  long rayHits = 0, castHits = 0;
  double rayDistance = 0, castFraction = 0;
};

// Runs batch 0 against the static layer alone, so moving bodies cannot affect the counts. The
// world must already be built.
Checks StaticChecks(const Batches& b) {
  Checks c;
  RaycastHit hit;
  const int mask = 1 << kStaticLayer;
  for (int i = 0; i < kRays; ++i)
    if (Physics::Linecast(b.from[size_t(i)], b.to[size_t(i)], hit, mask)) {
      ++c.rayHits;
      c.rayDistance += hit.distance;
    }
  for (int i = 0; i < kCasts; ++i)
    if (Physics::SphereCast(b.castFrom[size_t(i)], 0.35f, b.motion[size_t(i)], hit, 30, mask)) {
      ++c.castHits;
      // Turns the distance into a share of the 30 m sweep: a hit at 12 m adds 0.4.
      c.castFraction += hit.distance / 30;
    }
  return c;
}

// ---- bare Bullet ------------------------------------------------------------------------------

struct Bare {
  // Members are built in the order declared, and the dispatcher and world take pointers to those
  // above them, so this order matters.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btMotionState>> motions;
  // Plain pointers for access by index; `objects` owns the bodies.
  std::vector<btRigidBody*> rigid, walkers;
  std::set<std::pair<const void*, const void*>> overlaps;
  long triggerEvents = 0;

  // The bits equal 1 << layer for the engine's layers 0, 1 and 2.
  enum : int { kStatic = 1, kDynamic = 2, kTrigger = 4 };

  explicit Bare(const WorldLayout& w) {
    world.setGravity(btVector3(0, -9.8f, 0));
    // As ours does: static boxes never move, so only awake bodies have their bounds refreshed.
    world.setForceUpdateAllAabbs(false);
    auto fixed = [&](const BoxPlacement& b, int group, int mask, bool trigger) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      // The pose must be set before the object is added: its bounds are computed then, and a
      // sleeping box does not get them refreshed afterwards.
      o->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->setActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(o.get(), group, mask);
      objects.push_back(std::move(o));
    };
    // Bullet pairs two objects only if each one's mask accepts the other's group. Boxes and
    // triggers accept only kDynamic, so they never pair among themselves.
    fixed({{0, -1, 0}, {200, 1, 200}}, kStatic, kDynamic, false);
    for (const BoxPlacement& b : w.buildings) fixed(b, kStatic, kDynamic, false);
    for (const BoxPlacement& b : w.triggers) fixed(b, kTrigger, kDynamic, true);
    for (int k = 0; k < 20; ++k) {
      // Bullet's capsule length leaves out the round ends: 1.0 + 2 * 0.4 gives the engine's height
      // of 1.8.
      if (k % 2 == 0)
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      else
        shapes.push_back(std::make_unique<btCapsuleShapeZ>(0.4f, 1.0f));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(10, inertia);
      const Vector3 p = w.spawns[size_t(k)];
      btRigidBody::btRigidBodyConstructionInfo info(10, nullptr, shapes.back().get(), inertia);
      // There is no motion state to supply a start pose, so it goes in here.
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      auto* b = new btRigidBody(info);
      b->setDamping(0.2f, 0.2f);
      b->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b, kDynamic, kStatic | kDynamic | kTrigger);
      objects.emplace_back(b);
      rigid.push_back(b);
    }
    for (int k = 0; k < 20; ++k) {
      auto capsule = std::make_unique<btCapsuleShapeZ>(0.4f, 1.0f);
      auto compound = std::make_unique<btCompoundShape>();
      // A quarter turn about x stands the z capsule upright. The compound keeps only a pointer to
      // its child, so both are stored in `shapes`.
      compound->addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI)),
                              capsule.get());
      const Walker& wk = w.walkers[size_t(k)];
      const Vector3 p = wk.corners[wk.start];
      btTransform start(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      motions.push_back(std::make_unique<btDefaultMotionState>(start));
      btRigidBody::btRigidBodyConstructionInfo info(0, motions.back().get(), compound.get());
      auto* b = new btRigidBody(info);
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet skips sleeping kinematic bodies when it reads motion states, so a walker that fell
      // asleep would stop following its path.
      b->setActivationState(DISABLE_DEACTIVATION);
      // Leaves out kStatic, so walkers form no pairs with the ground or buildings.
      world.addRigidBody(b, kDynamic, kDynamic | kTrigger);
      objects.emplace_back(b);
      walkers.push_back(b);
      shapes.push_back(std::move(capsule));
      shapes.push_back(std::move(compound));
    }
    // Comes last so that every object added above gets its material.
    ApplyWorkloadMaterial(world);
  }

  // Trigger overlaps from the step's manifolds, counted as enters and exits.
  void CountTriggers() {
    std::set<std::pair<const void*, const void*>> now;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Two responding bodies make an ordinary contact; a trigger pair has at least one side
      // without response.
      if (m->getBody0()->hasContactResponse() && m->getBody1()->hasContactResponse()) continue;
      // Manifolds also keep points that are close but still apart, so only a distance of zero or
      // less counts as overlap, and one such point is enough.
      for (int j = 0; j < m->getNumContacts(); ++j)
        if (m->getContactPoint(j).getDistance() <= 0) {
          now.insert({m->getBody0(), m->getBody1()});
          break;
        }
    }
    // Compares this step with the one before. If A and B overlapped and now B and C do, C counts
    // as an enter and A as an exit, adding 2. Needs exactly one call per step.
    for (auto& p : now) triggerEvents += !overlaps.count(p);
    for (auto& p : overlaps) triggerEvents += !now.count(p);
    overlaps.swap(now);
  }
};

Stats RunBare(const WorldLayout& w, const Batches& b) {
  Bare bare(w);
  Stats s;
  std::vector<Vector3> pos;
  std::vector<int> target;
  for (const Walker& wk : w.walkers) {
    pos.push_back(wk.corners[wk.start]);
    target.push_back((wk.start + 1) % 4);
  }
  for (int f = 0; f < kWarmup + kTimed; ++f) {
    const bool timing = f >= kWarmup;
    const auto t0 = Clock::now();
    // Only the motion states change here. Bullet reads them inside stepSimulation, so this frame's
    // queries still see the walkers where the last step left them.
    for (size_t k = 0; k < 20; ++k) {
      WalkStep(w.walkers[k], target[k], pos[k]);
      bare.motions[k]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(pos[k].x, pos[k].y, pos[k].z)));
    }
    if (int k = KickedBody(f); k >= 0) {
      const Vector3 v = KickVelocity(k);
      bare.rigid[size_t(k)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    const auto tq = Clock::now();
    const size_t q = size_t(f % kBatches);
    long rays = 0, casts = 0;
    for (size_t i = q * kRays; i < (q + 1) * kRays; ++i) {
      const btVector3 from(b.from[i].x, b.from[i].y, b.from[i].z),
          to(b.to[i].x, b.to[i].y, b.to[i].z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      // Boxes accept only kDynamic, so the query has to claim that group. Bullet's default group
      // is 1, which is kStatic here, and would miss them all.
      cb.m_collisionFilterGroup = Bare::kDynamic;
      cb.m_collisionFilterMask = Bare::kStatic | Bare::kDynamic;
      bare.world.rayTest(from, to, cb);
      rays += cb.hasHit();
    }
    for (size_t i = q * kCasts; i < (q + 1) * kCasts; ++i) {
      btSphereShape sphere(0.35f);
      const Vector3 a = b.castFrom[i], e = a + b.motion[i];
      const btTransform ta(btQuaternion::getIdentity(), btVector3(a.x, a.y, a.z));
      const btTransform te(btQuaternion::getIdentity(), btVector3(e.x, e.y, e.z));
      btCollisionWorld::ClosestConvexResultCallback cb(ta.getOrigin(), te.getOrigin());
      cb.m_collisionFilterGroup = Bare::kDynamic;
      cb.m_collisionFilterMask = Bare::kStatic | Bare::kDynamic;
      bare.world.convexSweepTest(&sphere, ta, te, cb);
      casts += cb.hasHit();
    }
    const auto ts = Clock::now();
    // Frame time and fixed step are the same value, so each call runs exactly one substep with no
    // remainder.
    bare.world.stepSimulation(float(kDt), 1, float(kDt));
    // Counted inside the step time, so the bare figure includes the trigger bookkeeping.
    bare.CountTriggers();
    const auto t1 = Clock::now();
    if (timing) {
      s.frame.push_back(Ms(t1 - t0));
      s.query.push_back(Ms(ts - tq));
      s.step.push_back(Ms(t1 - ts));
      s.rayHits += rays;
      s.sphereHits += casts;
    }
  }
  s.triggerEvents = bare.triggerEvents;
  return s;
}

double Near(double a, double b, double tol) {
  return std::fabs(a - b) <= tol;
}

}  // namespace

int main(int argc, char** argv) {
  const WorldLayout world = MakeWorld();
  const Batches batches = MakeBatches();
  Run r{&world, &batches, {}, 0, false, {}};
  // Has to precede the first load, because BuildCity reads the layout through it.
  run = &r;

  TimedPhysics physics;
  Runtime::Instance().AddSystem(&physics);
  Physics::SetGravity({0, -9.8f, 0});
  // Together these leave triggers meeting only the dynamic layer, matching the masks in Bare.
  Physics::IgnoreLayerCollision(kTriggerLayer, kTriggerLayer);
  Physics::IgnoreLayerCollision(kStaticLayer, kTriggerLayer);
  SceneManager::Register("City", BuildCity);

  auto load = [] {
    const auto t0 = Clock::now();
    SceneManager::LoadScene("City");
    SceneManager::ApplyPendingLoad();
    Physics::SyncTransforms();  // the world is built lazily; count that in
    return Ms(Clock::now() - t0);
  };
  const double firstBuild = load();
  // The second load replaces the first scene, so this figure includes tearing it down; the frames
  // below run on this second world.
  const double rebuild = load();
  ApplyWorkloadMaterial(PhysicsWorld::Instance().bulletWorld());
  const Checks checks = StaticChecks(batches);

  // Read back from the first dynamic body, so the output shows the damping Bullet really uses.
  // Both stay 0 if there is none.
  float linearDamping = 0, angularDamping = 0;
  auto& objects = PhysicsWorld::Instance().bulletWorld().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (auto* b = btRigidBody::upcast(objects[i]); b && !b->isStaticOrKinematicObject()) {
      linearDamping = b->getLinearDamping();
      angularDamping = b->getAngularDamping();
      break;
    }

  // The loop counter is the shared r.frame, which FrameDriver uses to choose the kick and the
  // batch.
  for (r.frame = 0; r.frame < kWarmup + kTimed; ++r.frame) {
    r.timing = r.frame >= kWarmup;
    const auto t0 = Clock::now();
    // Summary needs 1000 step and query samples, so each timed Tick has to run one fixed step.
    Runtime::Instance().Tick(kDt);
    if (r.timing) r.stats.frame.push_back(Ms(Clock::now() - t0));
  }
  Runtime::Instance().Shutdown();
  const Stats bare = RunBare(world, batches);

  // These values pin the seeds, the draw order and the ranges. The first building's x, for
  // instance, is its unclamped slot: -160 - 22.5 = -182.5.
  const bool ok = checks.rayHits == 803 && checks.castHits == 57 &&
                  Near(world.checksum, 25388.7, 0.05) && Near(world.first[0], -182.5, 1e-3) &&
                  Near(batches.from[0].x, 39.4123, 1e-3) &&
                  Near(batches.motion[0].x, 23.9389, 1e-3);
  auto summary = [](const Stats& s) {
    return nlohmann::json{{"frame_ms", Stats::Summary(s.frame)},
                          {"query_ms", Stats::Summary(s.query)},
                          {"step_ms", Stats::Summary(s.step)},
                          {"trigger_enter_exit", s.triggerEvents},
                          {"ray_hits", s.rayHits},
                          {"sphere_hits", s.sphereHits}};
  };
  nlohmann::json out = summary(r.stats);
  out["frames"] = kTimed;
  out["world_build_ms"] = firstBuild;
  out["destroy_and_rebuild_ms"] = rebuild;
  out["effective"] = {{"linear_damp", linearDamping}, {"angular_damp", angularDamping}};
  out["checks"] = {{"ok", ok},
                   {"building_checksum", world.checksum},
                   {"static_ray_hits", checks.rayHits},
                   {"static_ray_distance", checks.rayDistance},
                   {"static_sphere_hits", checks.castHits},
                   {"static_sphere_fraction", checks.castFraction}};
  out["bare_bullet"] = summary(bare);
  const double ours = out["frame_ms"]["median"].get<double>();
  // A ratio above 1 means our median is the slower one.
  out["ratio"] = {{"frame_vs_bare", ours / Stats::Summary(bare.frame)["median"].get<double>()},
                  {"step_vs_bare", out["step_ms"]["median"].get<double>() /
                                       Stats::Summary(bare.step)["median"].get<double>()}};
  // A peer engine's median frame of the same workload, measured in this session on this machine.
  if (argc > 1) {
    char* end = nullptr;
    const double peer = std::strtod(argv[1], &end);
    // Refuses text without a number, trailing characters such as "12.2ms", zero, negatives and
    // NaN, which is why the test is !(peer > 0) and not peer <= 0. Exit code 2 keeps a bad
    // argument apart from failed checks, which give 1.
    if (end == argv[1] || *end != '\0' || !(peer > 0)) {
      std::fprintf(stderr, "physics_city: the peer's frame must be a positive number of ms\n");
      return 2;
    }
    out["peer_frame_ms"] = peer;
    out["ratio"]["frame_vs_peer"] = ours / peer;
  }
  std::printf("%s\n", out.dump().c_str());
  return ok ? 0 : 1;
}
