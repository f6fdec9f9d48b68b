/*
 * Builds a dog from two cached meshes, one for the body and one shared by the four legs, and adds
 * a gallop to an existing clip. BuildDog makes a body joint with four leg joints under it and
 * hangs the meshes on child objects. WithGallop writes its keys under those same joint names, so
 * the names, their order and the body height must agree between the two.
 */
#include "content/figures/DogFigure.h"

#include "content/figures/FigureMesh.h"
#include "content/figures/HumanFigure.h"
#include "engine/render/MeshRenderer.h"

namespace content {
using namespace engine;
namespace {

constexpr float kBodyHeight = 0.5f;
constexpr Color kCoat{0.1f, 0.08f, 0.07f, 1}, kTan{0.55f, 0.32f, 0.14f, 1},
    kCollar{0.75f, 0.1f, 0.08f, 1};
// The index carries meaning in BuildDog and WithGallop: odd entries are right legs, and the first
// two are fore legs. Reordering the names would move and swing the wrong legs.
const char* const kLegs[4] = {"DogLegFL", "DogLegFR", "DogLegBL", "DogLegBR"};

MeshRef Body() {
  return CachedFigureMesh("figure.dog.body", [](FigureMesh& m) {
    m.Block({0, 0, 0}, {0.24f, 0.24f, 0.7f}, kCoat, Finish::Plain, {0.07f, {0.9f, 1}});
    m.Block({0, -0.02f, 0.22f}, {0.22f, 0.28f, 0.24f}, kCoat, Finish::Plain, {0.06f});  // chest
    m.Block({0, 0.14f, 0.38f}, {0.14f, 0.22f, 0.14f}, kCoat, Finish::Plain, {0.04f}, {-35, 0, 0});
    m.Block({0, 0.1f, 0.36f}, {0.16f, 0.05f, 0.16f}, kCollar, Finish::Plain, {0.015f}, {-35, 0, 0});
    m.Block({0, 0.27f, 0.5f}, {0.17f, 0.16f, 0.2f}, kCoat, Finish::Plain, {0.04f});  // head
    m.Block({0, 0.23f, 0.64f}, {0.1f, 0.09f, 0.16f}, kTan, Finish::Plain, {0.025f, {0.8f, 0.9f}});
    m.Block({0, 0.25f, 0.725f}, {0.04f, 0.03f, 0.02f}, {0.02f, 0.02f, 0.02f, 1}, Finish::Plain,
            {0.005f});  // the nose
    for (float x : {-0.06f, 0.06f}) {
      m.Block({x, 0.39f, 0.47f}, {0.05f, 0.12f, 0.04f}, kCoat, Finish::Plain,
              {0.01f, {0.3f, 0.5f}});  // pricked ears
      m.Block({x, 0.3f, 0.6f}, {0.025f, 0.02f, 0.01f}, kTan, Finish::Plain, {0.004f});
    }
    m.Rod({0, 0.1f, -0.44f}, 0.025f, 0.3f, kCoat, Finish::Plain, {-50, 0, 0}, 6);  // the tail
  });
}

// The mesh's origin is the hip: the upper block spans y 0.01 down to -0.29, so turning the joint
// swings the leg from its top.
MeshRef Leg() {
  return CachedFigureMesh("figure.dog.leg", [](FigureMesh& m) {
    m.Block({0, -0.14f, 0}, {0.08f, 0.3f, 0.1f}, kCoat, Finish::Plain, {0.02f, {0.8f, 0.8f}});
    m.Block({0, -0.34f, 0}, {0.05f, 0.16f, 0.06f}, kTan, Finish::Plain, {0.015f});
    m.Block({0, -0.42f, 0.03f}, {0.07f, 0.04f, 0.1f}, kTan, Finish::Plain, {0.015f});  // paw
  });
}

}  // namespace

GameObject* BuildDog(Transform& parent, const std::string& name) {
  GameObject* dog = GameObject::Create(name, &parent);
  GameObject* body = GameObject::Create("DogBody", &dog->transform());
  body->transform().SetLocalPosition({0, kBodyHeight, 0});
  GameObject::Create("DogBodyMesh", &body->transform())
      ->AddComponent<MeshRenderer>(Body(), FigureMaterial());
  for (int i = 0; i < 4; ++i) {
    // For example, i = 1 gives (0.08, 0.24), the right fore leg, and i = 2 gives (-0.08, -0.26),
    // the left hind leg.
    const float x = i % 2 ? 0.08f : -0.08f, z = i < 2 ? 0.24f : -0.26f;
    GameObject* leg = GameObject::Create(kLegs[i], &body->transform());
    leg->transform().SetLocalPosition({x, -0.04f, z});
    GameObject::Create(std::string(kLegs[i]) + "Mesh", &leg->transform())
        ->AddComponent<MeshRenderer>(Leg(), FigureMaterial());
  }
  return dog;
}

std::shared_ptr<const AnimationClip> WithGallop(const AnimationClip& clip) {
  // The gallop goes into a copy, so others holding the source clip see no change.
  auto c = std::make_shared<AnimationClip>(clip);
  // A bound: the fore legs reach out while the hind legs push back, then they gather.
  for (int i = 0; i <= 4; ++i) {
    const float t = c->length * static_cast<float>(i) / 4.f;
    // Over the five keys reach runs 1, 0, -1, 0, 1; the last pose equals the first, so a looping
    // clip closes without a jump.
    const float reach = i % 4 == 0 ? 1.f : i == 2 ? -1.f : 0.f;
    for (int leg = 0; leg < 4; ++leg) {
      const float stagger = leg % 2 ? 0.8f : 1.f;  // right legs a touch behind the left
      const float sign = leg < 2 ? -1.f : 1.f;
      // At reach 1 the left fore leg turns to -40 degrees, the right one to -32 and the left hind
      // leg to 40.
      c->AddEulerKey(kLegs[leg], t, {sign * 40 * reach * stagger, 0, 0});
    }
    c->AddEulerKey("DogBody", t, {-6 * reach, 0, 0});
    // The key holds the full height, not an offset: 0.56 while the legs gather, 0.5 at full
    // stretch.
    c->AddPositionKey("DogBody", t, {0, kBodyHeight + (reach == 0 ? 0.06f : 0), 0});
  }
  return c;
}

}  // namespace content
