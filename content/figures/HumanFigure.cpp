/*
 * Makes a person in two steps: BuildFigureSkeleton creates the named joints, then DressHuman hangs
 * a mesh on them, part by part. The meshes are modelled in their joint's own space and cached by
 * look and part, with the look's colours held in the vertices. HumanJointAt adds up the same
 * offsets the skeleton uses, so it gives the joints' rest places without needing a built figure.
 */
#include "content/figures/HumanFigure.h"

#include "content/figures/FigureMesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
using namespace engine;
namespace {

// Each joint's place on its parent.
constexpr float kShoulderX = 0.25f, kHipX = 0.1f;
constexpr Vector3 kTorso{0, 0.08f, 0}, kHead{0, 0.62f, 0}, kShoulder{kShoulderX, 0.5f, 0},
    kElbow{0, -0.3f, 0}, kHip{kHipX, -0.06f, 0}, kKnee{0, -0.44f, 0};

// The names are what the clips' keys refer to, so a renamed joint would no longer match its keys.
Transform* Joint(const char* name, Transform& parent, const Vector3& at) {
  GameObject* j = GameObject::Create(name, &parent);
  j->transform().SetLocalPosition(at);
  return &j->transform();
}

Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

const MaterialRef& FigureMaterial() {
  // White leaves the vertex tints unchanged. The one material is shared by people and dogs alike,
  // so altering it alters them together.
  static const MaterialRef m = MakeMaterial({1, 1, 1, 1});
  return m;
}

FigureJoints BuildFigureSkeleton(Transform& parent, const Vector3& hips) {
  FigureJoints j;
  j.hips = Joint("Hips", parent, hips);
  j.torso = Joint("Torso", *j.hips, kTorso);
  j.head = Joint("Head", *j.torso, kHead);
  const char* arms[2][2] = {{"ArmL", "ForeArmL"}, {"ArmR", "ForeArmR"}};
  const char* legs[2][2] = {{"LegL", "ShinL"}, {"LegR", "ShinR"}};
  for (size_t i = 0; i < 2; ++i) {
    // Index 0 is the left side at negative x, index 1 the right: the left shoulder lands at
    // (-0.25, 0.5, 0) on the torso.
    const float s = i ? 1.f : -1.f;
    const Vector3 mirror{s, 1, 1};
    j.arm[i] = Joint(arms[i][0], *j.torso, kShoulder * mirror);
    j.foreArm[i] = Joint(arms[i][1], *j.arm[i], kElbow);
    j.leg[i] = Joint(legs[i][0], *j.hips, kHip * mirror);
    j.shin[i] = Joint(legs[i][1], *j.leg[i], kKnee);
  }
  return j;
}

namespace {

// Coordinates are relative to the part's joint. Limbs hang down from y = 0, so turning a joint
// swings the limb from its upper end; an upper arm reaches to -0.3, where the elbow sits.
void BuildPart(FigureMesh& m, const HumanLook& look, HumanPart part) {
  const Color belt = Shade(look.trousers, 0.5f);
  switch (part) {
    case HumanPart::Hips:
      m.Block({0, -0.02f, 0}, {0.34f, 0.2f, 0.2f}, look.trousers, Finish::Plain, {0.04f});
      m.Block({0, 0.07f, 0}, {0.35f, 0.05f, 0.21f}, belt, Finish::Plain, {0.01f});
      break;
    case HumanPart::Torso: {
      // The torso carries the head: no clip turns the head on its own.
      m.Block({0, 0.28f, 0}, {0.38f, 0.52f, 0.21f}, look.shirt, Finish::Plain,
              {0.05f, {1.18f, 1.08f}});
      if (look.vest) {
        m.Block({0, 0.32f, 0}, {0.42f, 0.36f, 0.27f}, look.gear, Finish::Plain, {0.04f});
        for (float x : {-0.1f, 0.0f, 0.1f})
          m.Block({x, 0.2f, 0.15f}, {0.08f, 0.1f, 0.05f}, Shade(look.gear, 0.8f), Finish::Plain,
                  {0.01f});
      }
      m.Rod({0, 0.58f, 0}, 0.055f, 0.1f, look.skin, Finish::Plain, {0, 0, 0}, 8);
      // The head belongs to the torso's mesh, so its centre is measured from the torso joint: the
      // 0.62 repeats the height in kHead and must change with it.
      const Vector3 head{0, 0.62f + 0.11f, 0.01f};
      m.Ball(head, {0.1f, 0.12f, 0.11f}, look.skin, Finish::Plain, {0, 0, 0}, 8, 5);
      m.Block(head + Vector3{0, -0.01f, 0.1f}, {0.03f, 0.04f, 0.04f}, Shade(look.skin, 0.9f),
              Finish::Plain, {0.01f});  // the nose
      for (float x : {-0.04f, 0.04f})
        m.Block(head + Vector3{x, 0.025f, 0.095f}, {0.025f, 0.018f, 0.02f},
                {0.08f, 0.07f, 0.06f, 1}, Finish::Plain, {0.004f});
      // A value without a case here adds nothing and leaves the head bare.
      switch (look.headgear) {
        case Headgear::Hair:
          // The hair is set back 1.5 cm, so before its tilt it reaches 0.1 forward against the
          // skull's 0.11. The face stays clear while the back of the head is covered.
          m.Ball(head + Vector3{0, 0.04f, -0.015f}, {0.107f, 0.095f, 0.115f}, look.hair,
                 Finish::Plain, {-10, 0, 0}, 8, 4);
          break;
        case Headgear::Helmet:
          m.Ball(head + Vector3{0, 0.05f, 0}, {0.135f, 0.1f, 0.145f}, look.gear, Finish::Plain,
                 {0, 0, 0}, 10, 5);
          m.Block(head + Vector3{0, 0.02f, 0}, {0.27f, 0.04f, 0.3f}, Shade(look.gear, 0.85f),
                  Finish::Plain, {0.015f});
          break;
        case Headgear::Cap:
          m.Ball(head + Vector3{0, 0.05f, 0}, {0.11f, 0.08f, 0.12f}, look.gear, Finish::Plain,
                 {0, 0, 0}, 10, 5);
          m.Block(head + Vector3{0, 0.05f, 0.14f}, {0.18f, 0.02f, 0.1f}, look.gear, Finish::Plain,
                  {0.005f});
          break;
      }
      break;
    }
    case HumanPart::Arm:
      m.Ball({0, -0.02f, 0}, Vector3(0.07f), look.shirt, Finish::Plain, {0, 0, 0}, 6, 3);
      m.Block({0, -0.15f, 0}, {0.1f, 0.3f, 0.11f}, look.shirt, Finish::Plain, {0.03f});
      break;
    case HumanPart::ForeArm:
      m.Block({0, -0.12f, 0}, {0.085f, 0.26f, 0.09f}, look.sleeves ? look.shirt : look.skin,
              Finish::Plain, {0.025f, {1.15f, 1.1f}});
      // The hand's top at -0.235 overlaps the forearm's end at -0.25, so no gap shows at the
      // wrist.
      m.Ball({0, -0.29f, 0.01f}, {0.045f, 0.055f, 0.05f}, look.skin, Finish::Plain, {0, 0, 0}, 6,
             3);
      break;
    case HumanPart::Leg:
      m.Block({0, -0.21f, 0}, {0.14f, 0.44f, 0.15f}, look.trousers, Finish::Plain,
              {0.035f, {1.15f, 1.1f}});
      break;
    case HumanPart::Shin:
      m.Block({0, -0.2f, 0}, {0.12f, 0.38f, 0.13f}, look.trousers, Finish::Plain,
              {0.03f, {1.15f, 1.1f}});
      // The shoe is set forward of the ankle, from z -0.085 to 0.165, which gives the foot its toe
      // towards +Z.
      m.Block({0, -0.41f, 0.04f}, {0.12f, 0.08f, 0.25f}, look.shoes, Finish::Plain, {0.025f});
      break;
  }
}

void Wear(Transform& joint, const HumanLook& look, HumanPart part) {
  GameObject* mesh = GameObject::Create(joint.gameObject().name() + "Mesh", &joint);
  mesh->AddComponent<MeshRenderer>(HumanPartMesh(look, part), FigureMaterial());
}

}  // namespace

Vector3 HumanJointAt(HumanPart part, float side) {
  const Vector3 hips{0, kFigureHipHeight, 0}, mirror{side, 1, 1};
  switch (part) {
    case HumanPart::Hips:
      return hips;
    case HumanPart::Torso:
      return hips + kTorso;
    case HumanPart::Arm:
      return hips + kTorso + kShoulder * mirror;
    case HumanPart::ForeArm:
      return hips + kTorso + kShoulder * mirror + kElbow;
    case HumanPart::Leg:
      return hips + kHip * mirror;
    case HumanPart::Shin:
      return hips + kHip * mirror + kKnee;
  }
  return hips;
}

MeshRef HumanPartMesh(const HumanLook& look, HumanPart part) {
  // Indexed by the part's numeric value, so the names must stand in the order of the HumanPart
  // enumerators.
  static const char* const kNames[] = {"hips", "torso", "arm", "forearm", "leg", "shin"};
  // Two looks with the same key share meshes, whatever their colours or gear, so differing looks
  // need differing keys. The side is not in the key: left and right limbs use one mesh.
  return CachedFigureMesh("figure." + look.key + "." + kNames[static_cast<int>(part)],
                          [&](FigureMesh& m) { BuildPart(m, look, part); });
}

// Needs a complete skeleton, as the joint pointers are followed unchecked. A second call would add
// another set of meshes over the first, not replace it.
void DressHuman(const FigureJoints& j, const HumanLook& look) {
  Wear(*j.hips, look, HumanPart::Hips);
  Wear(*j.torso, look, HumanPart::Torso);
  for (size_t i = 0; i < 2; ++i) {
    Wear(*j.arm[i], look, HumanPart::Arm);
    Wear(*j.foreArm[i], look, HumanPart::ForeArm);
    Wear(*j.leg[i], look, HumanPart::Leg);
    Wear(*j.shin[i], look, HumanPart::Shin);
  }
}

}  // namespace content
