/*
 * Builds the cars and walkers of the city as objects that drive themselves. Each gets a PathMover
 * fed with its route from the plan, child objects for the parts that turn or swing, and an
 * Animation whose clip names those children, so the names in the clips and on the objects must
 * agree. Meshes and clips are made on first use under a cache key or in a static and then shared,
 * so anything that changes a mesh has to show in its key. BuildCityLife fills both object lists
 * first and gives them to the TrafficHandler last.
 */
#include "content/city/CityLife.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/city/CityColliders.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityMaterials.h"
#include "content/city/LevelTable.h"
#include "content/city/MeshBatch.h"
#include "content/figures/HumanFigure.h"
#include "engine/anim/Animation.h"
#include "engine/motion/PathMover.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/TrafficController.h"
#include "game/missions/TrafficHandler.h"

namespace content {
using namespace engine;

namespace {

constexpr float kCarWidth = 1.9f, kCarHeight = 1.5f, kWheelRadius = 0.36f;
constexpr Color kPaints[] = {{0.78f, 0.12f, 0.1f, 1},
                             {0.15f, 0.3f, 0.7f, 1},
                             {0.95f, 0.75f, 0.1f, 1},
                             {0.92f, 0.92f, 0.9f, 1},
                             {0.2f, 0.5f, 0.3f, 1}};
// Used both for the tracks of WheelSpin and for the names of the wheel objects, in the order of
// the positions in BuildTrafficCar: left before right, front before rear.
constexpr const char* kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// Body meshes by paint, and the lamps and wheel every car shares (made once per process).
MeshRef CarBody(int paint) {
  // The paint index is part of the key; without it every car would get the first paint built.
  return Meshes::Cached("city.car.body." + std::to_string(paint), [paint] {
    MeshBatch body, lamps;
    AddCarShape(
        body, lamps,
        Box::OnGround({-kCarWidth / 2, -kCarLength / 2, kCarWidth / 2, kCarLength / 2}, kCarHeight),
        kPaints[paint], false, false);
    return body.Finish();
  });
}
MeshRef CarLamps() {
  return Meshes::Cached("city.car.lamps", [] {
    // AddCarShape fills both batches in one go. Here the body is dropped and the lamps kept, the
    // reverse of CarBody, so that each can be drawn with its own material; the paint passed in
    // only has to be a valid one.
    MeshBatch body, lamps;
    AddCarShape(
        body, lamps,
        Box::OnGround({-kCarWidth / 2, -kCarLength / 2, kCarWidth / 2, kCarLength / 2}, kCarHeight),
        kPaints[0], false, false);
    return lamps.Finish();
  });
}
MeshRef Wheel() {
  return Meshes::Cached("city.car.wheel", [] {
    MeshBatch b;
    // A tyre with a lighter hub; the axle along x.
    const Matrix4 axle = glm::rotate(Matrix4(1), glm::radians(90.f), Vector3{0, 0, 1});
    b.Add(*Meshes::Cylinder(kWheelRadius, 0.28f, 12), axle, {0.08f, 0.08f, 0.08f, 1});
    // The hub is 0.3 m long against the tyre's 0.28 m, so it stands out 1 cm on each side and is
    // not hidden inside the tyre.
    b.Add(*Meshes::Box({0.3f, kWheelRadius * 1.1f, 0.12f}), Matrix4(1), {0.6f, 0.6f, 0.62f, 1});
    return b.Finish();
  });
}

// One turn of every wheel at the cars' usual speed (about 9 m/s on 0.36 m wheels).
std::shared_ptr<const AnimationClip> WheelSpin() {
  // A 0.36 m wheel rolls 2 * pi * 0.36 = 2.26 m a turn, and one turn in 0.25 s gives about 9 m/s.
  // A change to kWheelRadius calls for a new clip length.
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto c = std::make_shared<AnimationClip>("WheelSpin", 0.25f, true);
    for (const char* wheel : kWheels)
      for (int k = 0; k < 4; ++k)
        c->AddEulerKey(wheel, 0.0625f * static_cast<float>(k),
                       {90.f * static_cast<float>(k), 0, 0});
    return c;
  }();
  return clip;
}

// A handful of looks (shirt, skin, trousers) on the people's figure (HumanFigure.h); walkers
// share them so they draw in few batches. The body (hips, torso, head, arms) is one mesh and each
// leg another, so the legs can stride.
constexpr int kPedestrianLooks = 6;
// The lists have different lengths, so looks that share one colour differ in another: look 5 has
// the shirt of look 0 (5 % 5) but skin 2 and the other trousers.
HumanLook PedestrianLook(int look) {
  static constexpr Color kShirts[] = {{0.8f, 0.2f, 0.2f, 1},
                                      {0.2f, 0.45f, 0.8f, 1},
                                      {0.95f, 0.8f, 0.3f, 1},
                                      {0.3f, 0.65f, 0.35f, 1},
                                      {0.9f, 0.9f, 0.9f, 1}};
  static constexpr Color kSkins[] = {
      {0.95f, 0.78f, 0.62f, 1}, {0.62f, 0.42f, 0.3f, 1}, {0.8f, 0.6f, 0.45f, 1}};
  static constexpr Color kHair[] = {
      {0.12f, 0.08f, 0.05f, 1}, {0.05f, 0.05f, 0.05f, 1}, {0.45f, 0.3f, 0.12f, 1}};
  const Color trousers = look % 2 ? Color{0.15f, 0.18f, 0.3f, 1} : Color{0.3f, 0.28f, 0.25f, 1};
  HumanLook l{"pedestrian." + std::to_string(look),
              kShirts[look % 5],
              trousers,
              kSkins[look % 3],
              kHair[look % 3],
              {0.1f, 0.08f, 0.07f, 1}};
  // Looks 1 and 4 go without sleeves.
  l.sleeves = look % 3 != 1;
  return l;
}
// Rolls the part about its own origin in degrees first and then moves it to `p`, so a joint stays
// in place whatever the roll.
Matrix4 At(const Vector3& p, float roll = 0) {
  return glm::translate(Matrix4(1), p) * glm::mat4_cast(Quat::Euler(0, 0, roll));
}
MeshRef Pedestrian(int look) {
  // Wrapped before the key is made, so walker 6 reuses the mesh of walker 0.
  look %= kPedestrianLooks;
  return Meshes::Cached("city.pedestrian." + std::to_string(look), [look] {
    const HumanLook l = PedestrianLook(look);
    std::vector<MeshPart> parts{
        {HumanPartMesh(l, HumanPart::Hips), At(HumanJointAt(HumanPart::Hips))},
        {HumanPartMesh(l, HumanPart::Torso), At(HumanJointAt(HumanPart::Torso))}};
    for (float side : {-1.f, 1.f}) {
      // Arms hang a little away from the body, the forearms with them.
      const Vector3 shoulder = HumanJointAt(HumanPart::Arm, side);
      // The sign of `side` mirrors the 6 degree roll, so both arms lean outwards.
      const Matrix4 arm = At(shoulder, side * 6);
      parts.push_back({HumanPartMesh(l, HumanPart::Arm), arm});
      parts.push_back({HumanPartMesh(l, HumanPart::ForeArm),
                       arm * At(HumanJointAt(HumanPart::ForeArm, side) - shoulder)});
    }
    return Meshes::Merge(parts);
  });
}
// One leg hanging from its hip joint at the origin.
MeshRef PedestrianLeg(int look) {
  // Only the trousers tell one leg from another here, so two meshes serve all looks. The body
  // wraps its look at kPedestrianLooks, which must stay even to match: with 5 looks, walker 5
  // would have body 0 but the legs of look 1.
  const int trousers = look % 2;
  return Meshes::Cached("city.pedestrian.leg." + std::to_string(trousers), [look] {
    const HumanLook l = PedestrianLook(look);
    // The knee is measured from the hip, because the mesh has its origin there and swings about
    // it.
    const Vector3 knee = HumanJointAt(HumanPart::Shin) - HumanJointAt(HumanPart::Leg);
    return Meshes::Merge({{HumanPartMesh(l, HumanPart::Leg), Matrix4(1)},
                          {HumanPartMesh(l, HumanPart::Shin), At(knee)}});
  });
}

// A walking stride: the legs swing opposite each other, one step each half-second at the
// walkers' pace of about 1.3 m/s.
std::shared_ptr<const AnimationClip> Stride() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto c = std::make_shared<AnimationClip>("Stride", 1.0f, true);
    // The last key repeats the first, so the loop closes without a jump. The sign puts LegR at -24
    // degrees while LegL is at 24.
    for (auto [leg, sign] : {std::pair{"LegL", 1.f}, std::pair{"LegR", -1.f}})
      for (auto [t, angle] : {std::pair{0.f, 24.f}, {0.5f, -24.f}, {1.f, 24.f}})
        c->AddEulerKey(leg, t, {sign * angle, 0, 0});
    return c;
  }();
  return clip;
}

void Renderer(GameObject& o, MeshRef mesh, const MaterialRef& material) {
  o.AddComponent<MeshRenderer>(std::move(mesh), material);
}

}  // namespace

// Needs at least one waypoint, as the first is read unchecked; BuildCityLife passes only loops
// with two or more.
GameObject* BuildTrafficCar(const TrafficLoop& loop, Transform* parent) {
  const MaterialRef& plain = CityMaterials::Plain();
  GameObject* car = GameObject::Create("TrafficCar" + std::to_string(loop.car), parent);
  const Vector3 start = loop.waypoints.front();
  car->transform().SetPosition(start);
  if (loop.waypoints.size() > 1) car->transform().SetForward(loop.waypoints[1] - start);

  AddKinematicBody(*car);
  auto* mover = car->AddComponent<PathMover>();
  mover->speed = loop.speed;
  mover->loop = true;
  mover->turnSpeed = 240;
  mover->moveOnStart = true;
  // The car already stands on the first waypoint, so that one goes to the end of the path: A, B,
  // C, D is driven as B, C, D, A.
  std::vector<Vector3> path(loop.waypoints.begin() + 1, loop.waypoints.end());
  path.push_back(start);
  mover->SetWaypoints(std::move(path));

  GameObject* body = GameObject::Create("Body", &car->transform());
  // Paints repeat by car number: with five of them, car 7 gets paint 2.
  Renderer(*body, CarBody(loop.car % static_cast<int>(std::size(kPaints))), plain);
  Renderer(*GameObject::Create("Lamps", &car->transform()), CarLamps(), CityMaterials::Glow());
  AddBoxCollider(*body, {0, kCarHeight / 2, 0}, {kCarWidth, kCarHeight, kCarLength});

  // The wheels sit at 0.42 * 1.9 = 0.798 m from the middle, so a hub's outer face at 0.948 m stays
  // just within the car's half width of 0.95 m. Their centres are one radius up, which puts the
  // tyres on the road.
  const float wx = kCarWidth * 0.42f, wz = kCarLength * 0.32f;
  const Vector3 at[] = {{-wx, kWheelRadius, wz},
                        {wx, kWheelRadius, wz},
                        {-wx, kWheelRadius, -wz},
                        {wx, kWheelRadius, -wz}};
  for (int i = 0; i < 4; ++i) {
    GameObject* wheel = GameObject::Create(kWheels[i], &car->transform());
    wheel->transform().SetLocalPosition(at[i]);
    Renderer(*wheel, Wheel(), plain);
  }
  auto* spin = car->AddComponent<Animation>();
  spin->clip = WheelSpin();
  spin->AddClip(spin->clip);

  // The sensor: the road ahead of the front bumper, as wide as the car and high enough to catch
  // the robot hovering low over the street; it stays clear of the ground and the kerbs.
  GameObject* sensor = GameObject::Create("Sensor", &car->transform());
  // The box spans 0.3 to 4.3 m in height and 2.1 to 6.1 m ahead of the car's centre, and is 0.3 m
  // wider than the car on each side.
  AddBoxCollider(*sensor, {0, 0.3f + kSensorHeight / 2, kCarLength / 2 + kSensorReach / 2},
                 {kCarWidth + 0.6f, kSensorHeight, kSensorReach}, true);
  auto* controller = sensor->AddComponent<game::TrafficController>();
  // The mover and the wheel animation sit on the car, not on the sensor, so the controller is
  // given both.
  controller->car = mover;
  controller->wheelAnims = {spin};
  return car;
}

CityLife BuildCityLife(GameObject& parent, const CityPlan& plan) {
  CityLife life;
  GameObject* cars = GameObject::Create("TrafficCars", &parent.transform());
  for (const TrafficLoop& loop : plan.trafficLoops)
    if (loop.waypoints.size() >= 2) life.cars.push_back(BuildTrafficCar(loop, &cars->transform()));

  GameObject* walkers = GameObject::Create("Pedestrians", &parent.transform());
  int look = 0;
  for (const PedestrianPath& path : plan.pedestrianPaths) {
    const size_t n = path.waypoints.size();
    // An empty path has no first waypoint to stand on, and with a single one n / 2 is 0, which
    // would put both walkers on the same spot.
    if (n < 2) continue;
    // Two walkers a ring, on opposite sides of their block.
    for (size_t first : {size_t{0}, n / 2}) {
      GameObject* p = GameObject::Create("Pedestrian" + std::to_string(life.pedestrians.size()),
                                         &walkers->transform());
      p->transform().SetPosition(path.waypoints[first]);
      auto* mover = p->AddComponent<PathMover>();
      // Walking speeds cycle through 1.2, 1.3, 1.4 and 1.5 m/s.
      mover->speed = 1.2f + 0.1f * static_cast<float>(look % 4);
      mover->loop = true;
      mover->turnSpeed = 360;
      mover->moveOnStart = true;
      std::vector<Vector3> ring;
      // Starts at the waypoint after the walker's own and ends on its own: with n = 4 and first =
      // 2 the order is 3, 0, 1, 2.
      for (size_t k = 1; k <= n; ++k) ring.push_back(path.waypoints[(first + k) % n]);
      mover->SetWaypoints(std::move(ring));
      Renderer(*p, Pedestrian(look), CityMaterials::Plain());
      for (auto [leg, x] : {std::pair{"LegL", -1.f}, std::pair{"LegR", 1.f}}) {
        GameObject* o = GameObject::Create(leg, &p->transform());
        // The leg mesh has its hip at the origin, so the object goes to the hip joint of its side.
        o->transform().SetLocalPosition(HumanJointAt(HumanPart::Leg, x));
        Renderer(*o, PedestrianLeg(look), CityMaterials::Plain());
      }
      auto* stride = p->AddComponent<Animation>();
      stride->clip = Stride();
      AnimationState* walking = stride->AddClip(stride->clip);
      // Stride is made for 1.3 m/s, so the clip runs faster or slower with the mover to keep the
      // feet from sliding. This is set on the walker's own state because the clip is shared by all
      // walkers.
      walking->speed = mover->speed / 1.3f;
      walking->time = 0.37f * static_cast<float>(look);  // walkers out of step with each other
      // Counts walkers, not paths, so the two on one ring differ in look, and it is never wrapped
      // here because the mesh functions do that.
      ++look;
      life.pedestrians.push_back(p);
    }
  }

  auto* handler = GameObject::Create("TrafficHandler", &parent.transform())
                      ->AddComponent<game::TrafficHandler>();
  handler->trafficCars = life.cars;
  handler->civilians = life.pedestrians;
  const LevelTable& table = LevelTable::Shipped();
  // Both lists grow by one entry per level record, so the same index in each means the same level.
  for (const LevelRecord& r : table.levels) {
    handler->carsRemovedByLevel.push_back(r.carsRemoved);
    handler->civiliansRemovedByLevel.push_back(r.pedestriansRemoved);
  }
  return life;
}

}  // namespace content
