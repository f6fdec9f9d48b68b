// The rescue openings: the pedestrian hit by a car, the crash, the stalled ambulance, the
// rooftop fire and the petrol-pump blast.
#include "content/figures/FigureClips.h"
#include "content/missions/MissionBuild.h"
#include "content/missions/MissionSpots.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/motion/PathMover.h"
#include "game/missions/AccidentHandler.h"
#include "game/missions/AmbulanceHandler.h"
#include "game/missions/PersonHitHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/RoofTopFireHandler.h"
#include "game/missions/petrolPumpBlastHandler.h"

namespace content::missions {
using namespace engine;

namespace {

// Gives the object a path of one waypoint, so it travels straight from where it was placed. With
// `now` false it waits to be started, as the pedestrian and the slow car do.
PathMover* Drive(GameObject* o, const Vector3& to, float speed, bool now) {
  auto* m = o->AddComponent<PathMover>();
  m->SetWaypoints(std::vector<Vector3>{to});
  m->speed = speed;
  m->moveOnStart = now;
  return m;
}

// Built on the first call and shared afterwards, hence const. The one transition leads from Walk
// to Stumble with no way back, and Stumble has no clip. Finalize comes after both states are
// added.
std::shared_ptr<const AnimatorController> WalkerController() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>("Pedestrian");
    c->AddBool("Stumble");
    AnimatorControllerLayer& layer = c->AddLayer("Base");
    layer.AddState("Walk", FigureClip("stride"))
        .AddTransition("Stumble")
        .When(AnimatorConditionMode::If, "Stumble");
    layer.AddState("Stumble");
    c->Finalize();
    return c;
  }();
  return controller;
}

// The rescue that every opening of this file ends with: the person lying at the pick-up pose,
// the pick-up spot (hidden until the scene reveals it) and the safe place it opens.
struct Rescue {
  game::PickUpHandler* spot = nullptr;
  GameObject* person = nullptr;
};
// Both the picking position and the final spot are read without a test, so the record of a level
// using these openings must have them. The final spot comes first because the pick-up spot stores
// it, and the person must exist before a slot can be assigned.
Rescue MakeRescue(LevelBuild& b, bool personShown) {
  const Pose pick = *b.record.pickingPosition;
  GameObject* final = FinalSpot(b, "FinalSpot", *b.record.finalSpot);
  Rescue r;
  r.spot = PickUpSpot(b, "PickUpSpot", pick, final);
  r.person = LyingPerson(b, "InjuredPerson", pick, personShown);
  AssignPersonSlot(b, r.person);
  return r;
}

}  // namespace

void BuildPersonHit(LevelBuild& b) {
  // The injured person starts hidden because the walking pedestrian plays the part until the hit.
  Rescue r = MakeRescue(b, false);
  const Pose from = b.Site("walk_from"), to = b.Site("walk_to");
  GameObject* walker = Person(b.group, "Pedestrian", from, palette::kCivilian);
  Drive(walker, to.position, 1.4f, false);
  walker->AddComponent<Animator>(WalkerController());
  std::vector<Animation*> wheels;
  GameObject* car = Car(b.group, "HittingCar", {{from.position.x + 39, 0, 52.5f}, 270},
                        {0.7f, 0.1f, 0.1f, 1}, &wheels);
  // The car covers 37.5 m at speed 10 in 3.75 s, while the two delays below add up to 3.9 s. Path,
  // speed and delays therefore belong together when one is changed.
  Drive(car, {from.position.x + 1.5f, 0, 52.5f}, 10, true);
  auto* h = GameObject::Create("PersonHitHandler", b.group)->AddComponent<game::PersonHitHandler>();
  h->walkingPerson = walker;
  h->pickingSpot = &r.spot->gameObject();
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", from.position + Vector3{-12, 6, 6},
                                 from.position + Vector3{0, 1, -4});
  h->wheelAnims = wheels;
  h->walkingDelay = 1.0f;
  h->hitDelay = 2.9f;
  h->realInjuredPerson = r.person;
  h->trafficCar =
      Car(b.group, "ParkedCar", {{from.position.x + 20, 0, 47.5f}, 90}, {0.2f, 0.4f, 0.7f, 1});
}

void BuildAccident(LevelBuild& b) {
  Rescue r = MakeRescue(b, false);
  // Both paths, the blast, the wreck and the camera are placed from this point, so moving it moves
  // the whole crash.
  const Vector3 impact{52.5f, 0, -52.5f};
  GameObject* fast =
      Car(b.group, "FastCar", {impact + Vector3{0, 0, -52.5f}, 0}, {0.1f, 0.3f, 0.8f, 1});
  // The run is 50.5 m at speed 15, about 3.4 s. The slow car needs about 1.7 s for its 13.8 m once
  // started, so it has to set off later; `timeDelay` and `timeOfHit` depend on these figures.
  Drive(fast, impact + Vector3{0, 0, -2}, 15, true);
  AddKinematicBox(fast, {1.8f, 1.6f, 4.4f});
  GameObject* slow =
      Car(b.group, "SlowCar", {impact + Vector3{-16, 0, 0}, 90}, {0.9f, 0.8f, 0.2f, 1});
  // Stops 2.2 short of the impact point, half the length of its 4.4 box.
  Drive(slow, impact + Vector3{-2.2f, 0, 0}, 8, false);
  AddKinematicBox(slow, {1.8f, 1.6f, 4.4f});
  auto* h = GameObject::Create("AccidentHandler", b.group)->AddComponent<game::AccidentHandler>();
  h->fastCar = fast;
  h->slowCar = slow;
  h->hitParticle = Blast(b.group, "HitParticle", impact + Vector3{0, 1, 0});
  h->hitParticle->SetActive(false);
  h->dyingPerson = r.person;
  // One wreck at yaw 45, halfway between the headings 0 and 90 of the two cars. It stays hidden
  // while they are still whole.
  h->damagedCar = Wreck(b.group, "DamagedCar", {impact, 45});
  h->damagedCar->SetActive(false);
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", impact + Vector3{-22, 7, 22}, impact);
  h->dummySpot = &r.spot->gameObject();
  h->timeDelay = 1.5f;
  h->timeOfHit = 2.0f;
}

void BuildAmbulance(LevelBuild& b) {
  Rescue r = MakeRescue(b, false);
  const Pose spot = *b.record.pickingPosition;
  // Both ambulances use this line, half a metre beside the pick-up spot.
  const float lane = spot.position.x - 0.5f;
  GameObject* moving =
      Car(b.group, "Ambulance", {{lane, 0, spot.position.z - 48}, 0}, palette::kMedic);
  EmergencyLights(*moving, kRoof, kSirenRed, kSirenBlue);
  auto* h = GameObject::Create("AmbulanceHandler", b.group)->AddComponent<game::AmbulanceHandler>();
  // The handler gets the mover rather than the car. The path runs 110 m, from 48 before the spot
  // to 62 past it, which takes 13.75 s at speed 8.
  h->ambulance = Drive(moving, {lane, 0, spot.position.z + 62}, 8, true);
  h->patient = r.person;
  h->ambulanceDriver =
      Person(b.group, "Driver", {spot.position + Vector3{-3.5f, 0, -4}, 90}, palette::kMedic);
  h->ambulanceDriver->SetActive(false);
  h->dummyAmbulance =
      Car(b.group, "ParkedAmbulance", {{lane, 0, spot.position.z - 3}, 0}, palette::kMedic);
  EmergencyLights(*h->dummyAmbulance, kRoof, kSirenRed, kSirenBlue);
  // The parked ambulance stands on the moving one's path, 3 m before the spot, so it is hidden to
  // keep the two from overlapping.
  h->dummyAmbulance->SetActive(false);
  h->pickingSpot = &r.spot->gameObject();
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", spot.position + Vector3{-15, 6, -24},
                                 spot.position + Vector3{0, 1, -6});
}

void BuildRoofTopFire(LevelBuild& b) {
  // Unlike in the street scenes, the person is visible from the start.
  Rescue r = MakeRescue(b, true);
  const Pose fire = b.Site("fire");
  Fire(b.group, "RoofFire", fire.position, 5);
  Fire(b.group, "RoofFire2", fire.position + Vector3{-8, 0, -3}, 3);
  // The street's z places both lanes: the dummy vehicles stand 2.5 on one side facing yaw 90, the
  // real ones 2.5 on the other facing 270.
  const float kerb = b.Site("street").position.z;
  auto* h =
      GameObject::Create("RoofTopFireHandler", b.group)->AddComponent<game::RoofTopFireHandler>();
  const float x = fire.position.x;
  h->dummyAmbulance =
      Car(b.group, "DummyAmbulance", {{x - 12, 0, kerb + 2.5f}, 90}, palette::kMedic);
  h->dummyFireCar =
      Car(b.group, "DummyFireCar", {{x + 2, 0, kerb + 2.5f}, 90}, {0.8f, 0.1f, 0.1f, 1});
  h->realAmbulance = Car(b.group, "Ambulance", {{x - 14, 0, kerb - 2.5f}, 270}, palette::kMedic);
  h->realFireCar = Car(b.group, "FireCar", {{x, 0, kerb - 2.5f}, 270}, {0.8f, 0.1f, 0.1f, 1});
  EmergencyLights(*h->dummyAmbulance, kRoof, kSirenRed, kSirenBlue);
  EmergencyLights(*h->dummyFireCar, kRoof, kSirenBlue, kSirenBlue);
  EmergencyLights(*h->realAmbulance, kRoof, kSirenRed, kSirenBlue);
  EmergencyLights(*h->realFireCar, kRoof, kSirenBlue, kSirenBlue);
  // The real vehicles start hidden and the dummies visible, so the opening begins with one pair on
  // the street.
  h->realAmbulance->SetActive(false);
  h->realFireCar->SetActive(false);
  // A common parent, so one switch shows or hides the three rescuers. They stand at x - 8, x - 6
  // and x - 4, centred on it; the first is the medic.
  h->characters = Place(b.group, "Characters", {{x - 6, 0, kerb + 6.5f}, 0});
  for (int i = 0; i < 3; ++i)
    Person(&h->characters->transform(), "Rescuer" + std::to_string(i),
           {{x - 8 + 2.0f * i, 0, kerb + 6.5f}, 0}, i == 0 ? palette::kMedic : palette::kOfficer);
  h->characters->SetActive(false);
  h->pickingPoint = &r.spot->gameObject();
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", fire.position + Vector3{-30, 12, -36},
                                 fire.position);
  h->delay = 6;
}

void BuildPetrolPump(LevelBuild& b) {
  Rescue r = MakeRescue(b, true);
  const Pose car = b.Site("car");
  auto* h = GameObject::Create("petrolPumpBlastHandler", b.group)
                ->AddComponent<game::petrolPumpBlastHandler>();
  h->explosionParticles = Blast(b.group, "Explosion", car.position + Vector3{0, 1, 0});
  h->explosionParticles->SetActive(false);
  h->repairedCar = Car(b.group, "Car", car, {0.3f, 0.6f, 0.3f, 1});
  // Shares the whole car's pose, so exchanging the two leaves the car in place. The wreck and the
  // blast begin hidden.
  h->damagedCar = Wreck(b.group, "DamagedCar", car);
  h->damagedCar->SetActive(false);
  h->pickingSpot = &r.spot->gameObject();
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", car.position + Vector3{26, 8, 18},
                                 car.position + Vector3{4, 1, 0});
}

}  // namespace content::missions
