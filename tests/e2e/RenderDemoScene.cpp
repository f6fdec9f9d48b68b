/*
 * Fills a scene with code-built objects for one rendered picture, and a draw list with the UI that
 * goes over it. BuildRenderDemo makes the environment, sun and camera first, then reads
 * MR_RENDER_DEMO: the citypost modes hand the camera to CityPost and stop there, while other
 * values go on to the street. Meshes enter the scene through Put, which ties a mesh and a material
 * to a new named object, and the last step finds the flat objects again by those names.
 * BuildDemoUi shares no state with the scene.
 */
#include "tests/e2e/RenderDemoScene.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

#include "content/city/CityGeometry.h"
#include "content/city/CityPlan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"

namespace e2e {
using namespace engine;

namespace {
// Mesh and material come in by value, so a caller can keep its own reference and hand one material
// to many objects, as the barrels and sidewalks do. The object is returned for what Put does not
// set, such as scale or castShadows.
GameObject* Put(const char* name, MeshRef mesh, MaterialRef mat, Vector3 pos, bool isStatic,
                Vector3 euler = Vec3::zero) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(pos);
  o->transform().SetEulerAngles(euler);
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  r->isStatic = isStatic;
  return o;
}

// Merges the coloured parts into one mesh, so the whole robot is a single object with a single
// material. The origin is at its feet: the foot boxes are 0.25 high around y 0.12.
MeshRef RobotMesh() {
  const Matrix4 I(1);
  // Scales first and then moves, so `p` is not scaled. In `at(...) * rotate` the part turns about
  // its own origin before it is moved; 1.57 and 3.14 are radians, a quarter and a half turn.
  auto at = [&](Vector3 p, Vector3 s = Vec3::one) { return glm::scale(glm::translate(I, p), s); };
  Color metal{0.55f, 0.57f, 0.6f, 1}, dark{0.25f, 0.26f, 0.28f, 1}, glow{1.0f, 0.6f, 0.2f, 1};
  // The front is +z. The head's front face is at 0.05 + 0.35 = 0.4 and the visor spans 0.395 to
  // 0.445, so it stands out of the face instead of being buried in it.
  std::vector<MeshPart> parts = {
      {Meshes::Box({1.6f, 1.5f, 1.0f}), at({0, 3.4f, 0})},               // chest
      {Meshes::Box({1.1f, 0.7f, 0.8f}), at({0, 2.4f, 0}), metal},        // hips
      {Meshes::Box({0.7f, 0.6f, 0.7f}), at({0, 4.5f, 0.05f}), metal},    // head
      {Meshes::Box({0.5f, 0.12f, 0.05f}), at({0, 4.55f, 0.42f}), glow},  // visor
      {Meshes::Capsule(0.25f, 1.6f), at({-1.05f, 3.2f, 0}), dark},       // arms
      {Meshes::Capsule(0.25f, 1.6f), at({1.05f, 3.2f, 0}), dark},
      {Meshes::Cylinder(0.12f, 1.2f), at({1.05f, 2.5f, 0.5f}) * glm::rotate(I, 1.57f, {1, 0, 0}),
       dark},
      {Meshes::Box({0.45f, 2.0f, 0.55f}), at({-0.35f, 1.0f, 0})},  // legs
      {Meshes::Box({0.45f, 2.0f, 0.55f}), at({0.35f, 1.0f, 0})},
      {Meshes::Box({0.55f, 0.25f, 0.8f}), at({-0.35f, 0.12f, 0.1f}), dark},
      {Meshes::Box({0.55f, 0.25f, 0.8f}), at({0.35f, 0.12f, 0.1f}), dark},
      {Meshes::Cone(0.35f, 0.6f), at({-0.5f, 3.6f, -0.7f}) * glm::rotate(I, 3.14f, {1, 0, 0}),
       metal},
      {Meshes::Cone(0.35f, 0.6f), at({0.5f, 3.6f, -0.7f}) * glm::rotate(I, 3.14f, {1, 0, 0}),
       metal},
  };
  return Meshes::Merge(parts, "demo-robot");
}

// The real city's look with `cam` half a metre before one of its street lamps, looking along
// the street through the post. `solid` draws the city without its props thinning out.
void CityPost(Transform& cam, bool solid) {
  const Mesh* details = nullptr;
  for (const content::CityDrawPart& part : content::CityGeometry(content::CityPlan::Default())) {
    MaterialRef material = part.material;
    if (solid) {
      // A copy, so that switching the fade off does not change the material the city's part holds.
      material = std::make_shared<Material>(*part.material);
      material->fadeNearCamera = 0;
    }
    Put(part.name.c_str(), part.mesh, material, Vec3::zero, true);
    // A bare pointer that is read after the loop has ended; the mesh reference handed to Put goes
    // on to the renderer.
    if (part.name == "Details") details = part.mesh.get();
  }
  // Without a part of this name the camera keeps the place and direction BuildRenderDemo gave it.
  if (!details) return;
  // A lamp post is a box from the ground up to 6.4 m: find a corner standing on the ground with
  // one right above it, then the post's middle from its top corners.
  constexpr float kPostTop = 6.4f;
  // Rounds x and z to whole millimetres so that nearly equal floats give one key: 12.3456 becomes
  // 12346. Height is left out, which lets a ground corner and the top corner above it match.
  auto key = [](const Vector3& p) {
    return std::pair{std::lround(p.x * 1000), std::lround(p.z * 1000)};
  };
  std::set<std::pair<long, long>> onGround;
  for (const Vertex& v : details->vertices())
    if (std::fabs(v.position.y) < 1e-3f) onGround.insert(key(v.position));
  // The first match wins, so the order of the mesh's vertices decides which lamp is shown.
  for (const Vertex& v : details->vertices()) {
    if (std::fabs(v.position.y - kPostTop) > 1e-3f || !onGround.count(key(v.position))) continue;
    Vector3 middle{0}, reach{0};
    int corners = 0;
    for (const Vertex& w : details->vertices()) {
      const Vector3 d = w.position - v.position;
      // Keeps what lies within 1.6 m of the corner on both axes and no lower than 6.38 m: the top
      // of this post and its arm, without the neighbouring props.
      if (std::fabs(d.x) > 1.6f || std::fabs(d.z) > 1.6f || w.position.y < kPostTop - 0.02f)
        continue;
      reach = glm::max(reach, glm::abs(d));  // the lamp's arm reaches out towards the road
      if (std::fabs(w.position.y - kPostTop) < 1e-3f && std::fabs(d.x) < 0.3f &&
          std::fabs(d.z) < 0.3f)
        middle += w.position, ++corners;
    }
    // At least one corner has been counted, since `v` itself passes both tests with a distance of
    // zero.
    middle /= static_cast<float>(corners);
    // The arm points at the road, so the street runs across it. With a reach of 1.4 in x and 0.2
    // in z the arm lies along x and the view goes along z.
    const Vector3 along = reach.x > reach.z ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    // Only the middle's x and z are used. For a post at x 10, z 20 and a view along z the eye is
    // at (10, 2.5, 19.45), looking level.
    const Vector3 eye{middle.x - along.x * 0.55f, 2.5f, middle.z - along.z * 0.55f};
    cam.SetPosition(eye);
    cam.LookAt(eye + along);
    return;
  }
}

ParticleSystem* Fire(Vector3 pos) {
  GameObject* o = GameObject::Create("Fire");
  o->transform().SetPosition(pos);
  o->transform().SetEulerAngles({-90, 0, 0});  // emit upwards
  auto* p = o->AddComponent<ParticleSystem>();
  p->rateOverTime = 60;
  p->startLifetime = 0.9f, p->startLifetimeRandom = 0.3f;
  p->startSpeed = 3, p->startSpeedRandom = 1;
  p->startSize = 1.4f, p->endSizeMultiplier = 0.3f;
  p->radius = 0.6f, p->coneAngle = 12;
  // Both particle systems end at alpha 0, so a particle fades out instead of vanishing at the end
  // of its life.
  p->startColor = {1, 0.75f, 0.25f, 0.9f}, p->endColor = {0.9f, 0.15f, 0.05f, 0};
  p->blend = ParticleBlend::Additive;
  p->simulationSpace = SimulationSpace::World;

  GameObject* s = GameObject::Create("Smoke", &o->transform());
  // A child of the fire, whose turn makes local z point up: this is 1.5 m above the flames, and
  // the smoke inherits the upward direction.
  s->transform().SetLocalPosition({0, 0, 1.5f});
  auto* smoke = s->AddComponent<ParticleSystem>();
  smoke->rateOverTime = 14;
  smoke->startLifetime = 3.5f;
  smoke->startSpeed = 2.2f;
  smoke->startSize = 1.5f, smoke->endSizeMultiplier = 4;
  smoke->coneAngle = 18;
  smoke->startColor = {0.25f, 0.25f, 0.27f, 0.55f}, smoke->endColor = {0.5f, 0.5f, 0.52f, 0};
  smoke->simulationSpace = SimulationSpace::World;
  return p;
}
}  // namespace

// The objects are created without naming `scene`, yet the last loop looks for them there, so
// `scene` has to be the one that GameObject::Create fills.
void BuildRenderDemo(Scene& scene) {
  GameObject* env = GameObject::Create("Environment");
  env->AddComponent<Environment>();

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({48, -35, 0});
  sun->AddComponent<DirectionalLight>();

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({-9, 9, -20});
  cam->transform().LookAt({2, 4, 12});
  cam->AddComponent<Camera>()->fieldOfView = 55;
  // An unset variable gives a null pointer, which a string_view must not be built from; it becomes
  // the empty mode, the plain street.
  const std::string_view mode = std::getenv("MR_RENDER_DEMO") ? std::getenv("MR_RENDER_DEMO") : "";
  if (mode == "blur") cam->AddComponent<RadialBlur>();
  if (mode == "citypost" || mode == "citypost-solid") {
    // Environment, sun and camera are already in place; the early return keeps the demo street out
    // of the real city.
    CityPost(cam->transform(), mode == "citypost-solid");
    return;
  }
  // A lamp far brighter than white, 15 m along the view's axis: the middle of the picture.
  auto lamp = MakeMaterial({1, 0.9f, 0.7f, 1});
  lamp->emissive = true;
  lamp->emission = 4;
  // Has to repeat the camera's position and target from above, or the lamp leaves the middle. The
  // axis is (11, -5, 32) scaled to length 1, which puts the lamp near (-4.2, 6.8, -6.0).
  const Vector3 eye{-9, 9, -20}, axis = Vec3::Normalized(Vector3{2, 4, 12} - eye);
  Put("Lamp", Meshes::Sphere(0.6f), lamp, eye + axis * 15.0f, false)
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  // With MR_RENDER_DEMO=nearfade two red posts stand just in front of the camera, one in the
  // middle of the view made to thin out near the camera, one beside it that does not.
  if (mode == "nearfade") {
    const Vector3 side = Vec3::Normalized(Vec3::Cross(Vec3::up, axis));
    auto fading = MakeMaterial({0.9f, 0.05f, 0.05f, 1}),
         solid = MakeMaterial({0.9f, 0.05f, 0.05f, 1});
    // The fade distance is larger than the post's 0.5 m from the eye, so the post falls within it.
    fading->fadeNearCamera = 1.5f;
    Put("FadingPost", Meshes::Box({0.12f, 12, 0.12f}), fading, eye + axis * 0.5f, true);
    Put("SolidPost", Meshes::Box({0.12f, 12, 0.12f}), solid, eye + axis * 0.5f + side * 0.25f,
        true);
  }

  // Ground, road and crossing lie at 0, 0.02 and 0.03: where they overlap, equal heights would
  // make them flicker through each other.
  Put("Ground", Meshes::Plane({600, 600}, {60, 60}), MakeMaterial({1, 1, 1, 1}, "Grass"), {0, 0, 0},
      true);
  Put("Road", Meshes::Plane({10, 600}, {1, 60}), MakeMaterial({1, 1, 1, 1}, "Road"), {0, 0.02f, 0},
      true);
  Put("Cross", Meshes::Plane({10, 600}, {1, 60}), MakeMaterial({1, 1, 1, 1}, "Road"),
      {0, 0.03f, 52}, true, {0, 90, 0});
  // Each sidewalk is 5 wide around x 7.5, so it starts at the road's edge at 5. Its top is at 0.2,
  // which the barrels stand on.
  auto walk = MakeMaterial({1, 1, 1, 1}, "Sidewalk");
  for (float side : {-1.f, 1.f})
    Put("Sidewalk", Meshes::Box({5, 0.2f, 600}, {0.25f, 0.25f}), walk, {side * 7.5f, 0.1f, 0},
        true);

  const char* looks[] = {"BuildingWindowsDay", "BuildingGlass", "BuildingBrick"};
  MaterialRef facades[3];
  for (int i = 0; i < 3; ++i) facades[i] = MakeMaterial({1, 1, 1, 1}, looks[i]);
  const float heights[] = {22, 36, 14, 28, 48, 18, 30, 24, 40, 16};
  // Even numbers go left and odd ones right, and the integer division gives both of a pair the
  // same z. For i = 3: right side, z = 8 + 22 = 30, height 28 with its centre at 14, facade 0.
  for (int i = 0; i < 10; ++i) {
    const float side = i % 2 ? 1.f : -1.f, z = 8.f + 22.f * (i / 2), h = heights[i];
    Vector3 size{14, h, 16};
    Put("Building", Meshes::Box(size, {0.25f, 0.25f}), facades[i % 3], {side * 18, h * 0.5f, z},
        true);
  }

  auto camo = MakeMaterial({1, 1, 1, 1}, "CamoGreen");
  GameObject* robot = Put("RobotHero", RobotMesh(), camo, {2.5f, 0.2f, 6}, false, {0, -25, 0});
  robot->transform().SetLocalScale({1.4f, 1.4f, 1.4f});

  // A pane of blue glass by the barrels: a translucent surface, drawn after the opaque ones
  // (its pass leaves face culling on for what follows). MR_RENDER_DEMO=glass lights no fire, so
  // no particle pass comes between it and the full-screen passes.
  auto glass = MakeMaterial({0.3f, 0.5f, 0.9f, 0.5f});
  glass->transparent = true;
  Put("GlassPane", Meshes::Box({0.2f, 3, 4}, {0.25f, 0.25f}), glass, {-8.5f, 1.5f, 8}, false);

  auto barrel = MakeMaterial({0.85f, 0.3f, 0.1f, 1});
  for (int i = 0; i < 6; ++i)
    Put("Barrel", Meshes::Cylinder(0.5f, 1.2f, 20), barrel, {-6.5f, 0.8f, 4.f + 1.3f * i}, false);

  GameObject* sign = Put("Sign", Meshes::Quad({6, 1.5f}),
                         MakeMaterial({1, 1, 1, 1}, "Sign:CITY HOSPITAL"), {5.5f, 6, 14}, false);
  sign->GetComponent<MeshRenderer>()->castShadows = false;
  Put("SignPole", Meshes::Cylinder(0.12f, 5.5f), MakeMaterial({0.3f, 0.3f, 0.32f, 1}),
      {5.5f, 2.75f, 14.1f}, false);

  if (mode != "glass") Fire({-3.5f, 0.3f, 18});

  // The ground level receives shadows but casts none (a shadow map full of ground costs much).
  for (size_t i = 0; i < scene.ObjectCount(); ++i) {
    GameObject* o = scene.ObjectAt(i);
    for (std::string_view flat : {"Ground", "Road", "Cross", "Sidewalk"})
      if (o->name() == flat) o->GetComponent<MeshRenderer>()->castShadows = false;
  }
}

// Lays the UI out on a 1920 by 1080 page scaled by height alone and centred sideways. A 2400 by
// 1080 window gives scale 1 and offset 240; a 1440 by 1080 one gives -240, so the page's sides are
// cut off.
void BuildDemoUi(UiDrawList& out, int width, int height) {
  out.scale = static_cast<float>(height) / 1080.f;
  out.offsetX = (static_cast<float>(width) - 1920.f * out.scale) * 0.5f;
  out.offsetY = 0;
  // The returned pointer is meant to be used at once: the next quad or text grows the list and may
  // move its elements.
  auto quad = [&](UiRect r, Color c, const char* tex = "", float rot = 0) {
    UiDrawCommand q;
    q.rect = r, q.color = c, q.texture = tex, q.rotationDegrees = rot;
    out.commands.push_back(q);
    return &out.commands.back();
  };
  auto text = [&](UiRect r, const char* s, float size, Color c,
                  TextAnchor a = TextAnchor::MiddleCenter) {
    UiDrawCommand t;
    t.kind = UiDrawCommand::Kind::Text;
    t.rect = r, t.text = s, t.fontSize = size, t.color = c, t.alignment = a;
    out.commands.push_back(t);
  };
  quad({0, 0, 1920, 110}, {0, 0, 0, 0.45f}, "ui/gradient");
  quad({40, 30, 520, 44}, {0.1f, 0.1f, 0.1f, 0.7f}, "ui/rounded");
  // Inset by 4 on each side of the dark backing drawn before it. The fill amount has to agree with
  // the 72% in the text below.
  auto* health = quad({44, 34, 512, 36}, {0.2f, 0.85f, 0.3f, 1});
  health->filled = true, health->fillAmount = 0.72f;
  text({40, 76, 520, 30}, "ARMOUR 72%", 26, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
  text({760, 20, 400, 70}, "02:45", 64, {1, 0.92f, 0.3f, 1});
  quad({1640, 26, 56, 56}, {1, 0.8f, 0.1f, 1}, "ui/circle");
  text({1710, 26, 200, 56}, "1250", 44, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
  // Joystick, fire button with a radial cooldown, rocket button.
  quad({110, 700, 300, 300}, {1, 1, 1, 0.25f}, "ui/circle");
  // The knob is centred in the ring: 110 + (300 - 110) / 2 = 205, and likewise 795 from the top.
  quad({205, 795, 110, 110}, {1, 1, 1, 0.6f}, "ui/circle");
  quad({1580, 760, 220, 220}, {0.85f, 0.2f, 0.15f, 0.85f}, "ui/circle");
  auto* cool = quad({1580, 760, 220, 220}, {0, 0, 0, 0.45f}, "ui/circle");
  cool->filled = true, cool->fillMethod = FillMethod::Radial360, cool->fillAmount = 0.35f;
  text({1580, 760, 220, 220}, "FIRE", 48, {1, 1, 1, 1});
  quad({1380, 860, 170, 110}, {0.15f, 0.45f, 0.85f, 0.9f}, "ui/rounded");
  text({1380, 860, 170, 110}, "ROCKET", 34, {1, 1, 1, 1});
  text({560, 960, 800, 60}, "Rescue the injured and bring them to the hospital", 34,
       {1, 1, 1, 0.95f});
}

}  // namespace e2e
