/*
 * Dresses one of four arenas with static scenery, chosen by the site's name. DressArena makes a
 * Dresser, which derives the inner wall faces and their openings from the landmark, and passes it
 * to Stadium, Prison, Market or Laboratory. These add shapes to two shared meshes, one plain and
 * one glowing, and place box colliders as separate objects. Finish turns the collected meshes into
 * drawn objects, so it has to come after the last shape. Scattered details come from a fixed hash,
 * so a site's geometry repeats from one build to the next.
 */
#include "content/missions/ArenaDressing.h"

#include <cmath>
#include <functional>

#include "content/city/CityColliders.h"
#include "content/city/CityMaterials.h"
#include "content/figures/FigureMesh.h"
#include "content/figures/HumanFigure.h"
#include "engine/render/MeshRenderer.h"

namespace content::missions {
using namespace engine;
namespace {

// The openings are 10 m wide, as kGap is measured from the middle to either side.
constexpr float kWallHeight = 3, kGap = 5;  // the city's arena walls and half their openings

// A deterministic scatter in [0, 1) for crowds and goods.
float Hash(int i, int salt) {
  // The same i and salt give the same number on every call; other salts give one index further,
  // unrelated values.
  const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f);
  // Taking off the floor brings negative values into range too: -3.25 becomes 0.75.
  return x * 43758.547f - std::floor(x * 43758.547f);
}

// Blends linearly from a at t = 0 to b at t = 1. t is not clamped, and the result is opaque
// whatever the inputs' alpha.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// One wall's inner face: from `from` to `to` (on the ground, along the wall), `in` pointing into
// the arena, the opening's middle when the wall has one.
struct Wall {
  // `in` is a unit vector along x or z. A box turned by Yaw() has its own x along the wall and its
  // own z along `in`, so lengths go in size.x and depths in size.z.
  Vector3 from, to, in;
  bool open;
  float Length() const { return glm::length(to - from); }
  Vector3 Along() const { return glm::normalize(to - from); }
  // Degrees about the vertical that turn +z onto `in`: {1, 0, 0} gives atan2(1, 0), which is 90.
  float Yaw() const { return std::atan2(in.x, in.z) * 57.29578f; }
  // Calls `each(start, end)` for the runs of the wall either side of its opening.
  void Runs(float margin, const std::function<void(Vector3, Vector3)>& each) const {
    // The margin shortens a run at both ends: 1.5 starts it 1.5 m from the corner and stops it 6.5
    // m from the opening's middle. A negative margin lengthens it, so -1 reaches 1 m past the
    // corner. Half of an open wall must be longer than kGap + 2 * margin, or start and end change
    // places and the direction callers take from b - a is reversed.
    const Vector3 mid = (from + to) * 0.5f, d = Along();
    if (!open) return each(from + d * margin, to - d * margin);
    each(from + d * margin, mid - d * (kGap + margin));
    each(mid + d * (kGap + margin), to - d * margin);
  }
};

// Collects the scenery of one arena. The shape methods only append to a mesh, while Solid creates
// its object at once; no shape shows until Finish has run.
class Dresser {
 public:
  Dresser(LevelBuild& b, const Landmark& arena) : b_(b) {
    root = GameObject::Create("Dressing", b.group);
    const Rect g = arena.footprint;
    // The walls' inner faces stand 2 m inside the landmark's footprint.
    inner_ = g.Expanded(-2);
    centre_ = {g.CentreX(), 0, g.CentreZ()};
    // Entrances are matched against the middles of the footprint's sides, not of the inner faces,
    // and must lie within 2 m on both axes.
    auto open = [&](float x, float z) {
      for (const Pose& e : arena.entrances)
        if (std::abs(e.position.x - x) < 2 && std::abs(e.position.z - z) < 2) return true;
      return false;
    };
    const Rect& r = inner_;
    // from -> to runs round the square in one direction on all four walls, which keeps Along() in
    // step with Yaw().
    walls_ = {
        Wall{{r.minX, 0, r.minZ}, {r.maxX, 0, r.minZ}, {0, 0, 1}, open(g.CentreX(), g.minZ)},
        Wall{{r.maxX, 0, r.maxZ}, {r.minX, 0, r.maxZ}, {0, 0, -1}, open(g.CentreX(), g.maxZ)},
        Wall{{r.minX, 0, r.maxZ}, {r.minX, 0, r.minZ}, {1, 0, 0}, open(g.minX, g.CentreZ())},
        Wall{{r.maxX, 0, r.minZ}, {r.maxX, 0, r.maxZ}, {-1, 0, 0}, open(g.maxX, g.CentreZ())}};
  }

  // Parent of the drawn objects and the colliders. It belongs to the level's group and stays after
  // the Dresser is gone.
  GameObject* root;
  // Kept apart because each is drawn with its own material: solid in the figures' plain one, glow
  // in the city's glowing one.
  FigureMesh solid, glow;

  const Rect& inner() const { return inner_; }
  const Vector3& centre() const { return centre_; }
  const std::vector<Wall>& walls() const { return walls_; }

  // A box on the ground plan: centre x, z, its base height, size and yaw.
  void Box(Vector3 at, Vector3 size, Color c, float yaw = 0, float bevel = 0.02f) {
    // Block takes the centre, so half the height is added: a bar based at 2.3 and 0.15 tall is
    // centred at 2.375.
    solid.Block({at.x, at.y + size.y * 0.5f, at.z}, size, c, Finish::Plain, {bevel}, {0, yaw, 0});
  }
  // A flat patch of floor paint.
  void Paint(float x0, float z0, float x1, float z1, Color c, float lift = 0) {
    // The slab reaches from 0.01 to 0.05 m above the ground. Lines with a lift of 0.01 top out at
    // 0.06, which keeps them from flickering against the floor. The abs lets the corners come in
    // either order.
    solid.Block({(x0 + x1) * 0.5f, 0.03f + lift, (z0 + z1) * 0.5f},
                {std::abs(x1 - x0), 0.04f, std::abs(z1 - z0)}, c, Finish::Plain, {0});
  }
  // A painted ring of `segments` strips.
  void Ring(FigureMesh& m, Vector3 at, float radius, float width, Color c, int segments = 32) {
    for (int i = 0; i < segments; ++i) {
      // The half step puts each strip at the middle of its arc.
      const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      // The arc's length plus 2 cm, so neighbouring strips overlap instead of leaving cracks.
      // Radius 6 in 32 strips gives 1.178 + 0.02 m.
      const float len = 6.2831853f * radius / static_cast<float>(segments) + 0.02f;
      // A further 90 degrees turns the strip's length from the radius to the tangent. Unlike in
      // Box, at.y is the strip's centre height.
      m.Block({at.x + std::sin(a) * radius, at.y, at.z + std::cos(a) * radius}, {width, 0.04f, len},
              c, Finish::Plain, {0}, {0, a * 57.29578f + 90, 0});
    }
  }
  // The walls faced in `face` with a coping of `top`, `height` tall (the city's are 3 m).
  void Clad(Color face, Color top, float height = kWallHeight) {
    for (const Wall& w : walls_)
      w.Runs(-1, [&](Vector3 a, Vector3 b) {
        // Moved half a metre behind the inner face; with a depth of 1.06 the cladding stands 3 cm
        // in front of that face.
        const Vector3 mid = (a + b) * 0.5f - w.in * 0.5f;
        const float len = glm::length(b - a);
        Box(mid, {len, height + 0.02f, 1.06f}, face, w.Yaw(), 0.01f);
        // The cladding is 2 cm taller than the coping's base, so no gap opens between them. The
        // coping's 1.2 m depth makes it overhang by 7 cm on either side.
        Box(mid + Vector3{0, height, 0}, {len, 0.15f, 1.2f}, top, w.Yaw(), 0.03f);
      });
  }
  // A static obstacle where a prop stands.
  void Solid(Vector3 centre, Vector3 size) {
    // The box takes no yaw, so callers must give its size along the world's axes.
    GameObject* o = GameObject::Create("Block", &root->transform());
    AddBoxCollider(*o, centre, size);
  }

  // Call once, after the last shape. Inside this class Finish::Plain still means the mesh finish,
  // because name lookup before :: skips functions.
  void Finish(const std::string& key) {
    auto draw = [&](const char* name, FigureMesh& m, const MaterialRef& material) {
      if (m.empty()) return;
      GameObject* o = GameObject::Create(name, &root->transform());
      // The cache key holds only the site and the part's name, so a site must yield the same
      // geometry every time. Anything random or dependent on the level would need to go into the
      // key.
      MeshRef mesh = Meshes::Cached("arena." + key + "." + name, [&] { return m.Build(); });
      o->AddComponent<MeshRenderer>(std::move(mesh), material);
    };
    draw("Props", solid, FigureMaterial());
    draw("Lights", glow, CityMaterials::Glow());
  }

 private:
  LevelBuild& b_;
  Rect inner_;
  Vector3 centre_;
  std::vector<Wall> walls_;
};

void Stadium(Dresser& d) {
  d.Clad({0.12f, 0.18f, 0.35f, 1}, {0.9f, 0.9f, 0.9f, 1});
  const Rect r = d.inner().Expanded(-0.2f);
  // The pitch: mown stripes, its lines, the centre circle and the two goal areas.
  constexpr int kStripes = 12;
  for (int i = 0; i < kStripes; ++i) {
    const float z0 = r.minZ + r.Depth() * static_cast<float>(i) / kStripes;
    d.Paint(r.minX, z0, r.maxX, z0 + r.Depth() / kStripes,
            i % 2 ? Color{0.22f, 0.55f, 0.2f, 1} : Color{0.27f, 0.63f, 0.24f, 1});
  }
  const Color line{0.95f, 0.95f, 0.92f, 1};
  // The touchlines lie 4.7 m from the wall faces, clear of the stands and hoardings, which end at
  // 1.7 m.
  const Rect p = r.Expanded(-4.5f);
  d.Paint(p.minX, p.minZ, p.maxX, p.minZ + 0.2f, line, 0.01f);
  d.Paint(p.minX, p.maxZ - 0.2f, p.maxX, p.maxZ, line, 0.01f);
  d.Paint(p.minX, p.minZ, p.minX + 0.2f, p.maxZ, line, 0.01f);
  d.Paint(p.maxX - 0.2f, p.minZ, p.maxX, p.maxZ, line, 0.01f);
  d.Paint(p.minX, d.centre().z - 0.1f, p.maxX, d.centre().z + 0.1f, line, 0.01f);
  // The height 0.04 matches the centre of a line painted with a lift of 0.01, so circle and lines
  // are level.
  d.Ring(d.solid, d.centre() + Vector3{0, 0.04f, 0}, 6, 0.2f, line);
  for (float side : {-1.f, 1.f}) {
    // z2 is 5 m from the goal line towards the centre: subtracting side * 5 adds 5 at minZ and
    // takes 5 off at maxZ.
    const float z = side < 0 ? p.minZ : p.maxZ, z2 = z - side * 5;
    const float x0 = d.centre().x - 7, x1 = d.centre().x + 7;
    d.Paint(x0, std::min(z, z2), x0 + 0.2f, std::max(z, z2), line, 0.01f);
    d.Paint(x1 - 0.2f, std::min(z, z2), x1, std::max(z, z2), line, 0.01f);
    d.Paint(x0, z2 - 0.1f, x1, z2 + 0.1f, line, 0.01f);
    // The goal: posts and bar, a net behind.
    const float gz = z + side * 0.6f;
    for (float x : {d.centre().x - 3.6f, d.centre().x + 3.6f})
      d.Box({x, 0, gz}, {0.15f, 2.4f, 0.15f}, line, 0, 0.03f);
    // Slightly longer than the posts are apart (7.4 against 7.2 m) and sunk 0.1 m into their tops,
    // so the corners close.
    d.Box({d.centre().x, 2.3f, gz}, {7.4f, 0.15f, 0.15f}, line, 0, 0.03f);
    d.Box({d.centre().x, 0, gz + side * 1.0f}, {7.2f, 2.2f, 0.05f}, {0.8f, 0.8f, 0.8f, 1});
  }

  // Stands against the walls: two tiers of blue seats and a crowd in every colour, hoardings in
  // front of the lower tier.
  int person = 0;
  static constexpr Color kShirts[] = {{0.9f, 0.2f, 0.15f, 1}, {0.95f, 0.85f, 0.2f, 1},
                                      {0.2f, 0.4f, 0.9f, 1},  {0.95f, 0.95f, 0.95f, 1},
                                      {0.2f, 0.7f, 0.3f, 1},  {0.95f, 0.5f, 0.1f, 1}};
  for (const Wall& w : d.walls())
    w.Runs(1.5f, [&](Vector3 a, Vector3 b) {
      const Vector3 along = glm::normalize(b - a), mid = (a + b) * 0.5f;
      const float len = glm::length(b - a), yaw = w.Yaw();
      // Two shallow tiers: the arena is small and the enemies step in 4 m from the walls.
      constexpr float kDepth = 0.8f;
      for (int tier = 0; tier < 2; ++tier) {
        // Tier 0 is 1 m high and centred 1.2 m from the wall, tier 1 is 2 m high and centred at
        // 0.4 m, so the higher one stands behind.
        const float h = 1.0f + static_cast<float>(tier),
                    out = kDepth * (1.5f - static_cast<float>(tier));
        d.Box(mid + w.in * out, {len, h, kDepth},
              tier ? Color{0.15f, 0.3f, 0.65f, 1} : Color{0.2f, 0.38f, 0.75f, 1}, yaw);
        // person counts on across tiers, runs and walls, so no two seats share a hash. It advances
        // in the loop header because the continue below must advance it too; otherwise the next
        // seat would get the same number and be empty as well.
        for (float s = 0.4f; s < len - 0.3f; s += 0.6f, ++person) {
          // Leaves about one seat in five free. The salts 3, 5 and 7 keep vacancy, shirt and skin
          // independent of each other.
          if (Hash(person, 3) < 0.2f) continue;  // an empty seat
          const Vector3 seat = a + along * s + w.in * out;
          // A hash below 1 gives an index from 0 to 5: 0.5 picks entry 3, the white shirt.
          const Color shirt = kShirts[static_cast<int>(Hash(person, 5) * 6) % 6];
          d.Box({seat.x, h, seat.z}, {0.38f, 0.5f, 0.3f}, shirt, yaw, 0.05f);
          d.solid.Ball({seat.x, h + 0.62f, seat.z}, Vector3(0.13f),
                       Mix({0.95f, 0.78f, 0.62f, 1}, {0.45f, 0.3f, 0.2f, 1}, Hash(person, 7)),
                       Finish::Plain, {0, 0, 0}, 6, 4);
        }
      }
      for (float s = 0; s < len; s += 4) {
        // At 1.65 m from the wall, the 0.1 m thick board touches the lower tier's front at 1.6 m.
        const Vector3 at = a + along * (s + 2) + w.in * (2 * kDepth + 0.05f);
        const Color board = static_cast<int>(s / 4) % 2 ? Color{0.9f, 0.15f, 0.15f, 1}
                                                        : Color{0.98f, 0.85f, 0.2f, 1};
        d.Box(at, {std::min(3.9f, len - s), 0.9f, 0.1f}, board, yaw);
      }
      // One box blocks both tiers. The abs turns directions into sizes along the world's axes: a
      // 20 m run along -z on a wall facing +x gives {1.7, 2, 20}.
      d.Solid(mid + w.in * kDepth + Vector3{0, 1, 0},
              glm::abs(along * len) + glm::abs(w.in * (2 * kDepth + 0.1f)) + Vector3{0, 2, 0});
    });
  // Floodlight banks on the corner masts, turned to the pitch.
  const Rect m = d.inner().Expanded(-1);
  for (float x : {m.minX, m.maxX})
    for (float z : {m.minZ, m.maxZ}) {
      const Vector3 at{x, 14, z};
      // Both points are at ground height, so the direction is level; the downward tilt comes from
      // the 20 degree pitch.
      const Vector3 in = glm::normalize(d.centre() - Vector3{x, 0, z});
      const float yaw = std::atan2(in.x, in.z) * 57.29578f;
      d.solid.Block(at, {3, 1.8f, 0.4f}, {0.2f, 0.2f, 0.22f, 1}, Finish::Plain, {0.05f},
                    {20, yaw, 0});
      for (int i = 0; i < 6; ++i) {
        const float u = -1.0f + 0.8f * static_cast<float>(i % 3), v = i < 3 ? 0.4f : -0.4f;
        // The offset is turned with the bank, so the lamps stay on its tilted front. The housing
        // is 0.2 m deep from its centre, and lamps centred at 0.22 stick out 5 cm.
        const Vector3 lamp = at + Quat::Euler(20, yaw, 0) * Vector3{u, v, 0.22f};
        d.glow.Block(lamp, {0.6f, 0.6f, 0.06f}, {1, 0.97f, 0.85f, 1}, Finish::Plain, {0.02f},
                     {20, yaw, 0});
      }
    }
}

void Prison(Dresser& d) {
  const Rect r = d.inner().Expanded(-0.2f);
  // A worn concrete yard, lanes and a court painted in yellow.
  d.Paint(r.minX, r.minZ, r.maxX, r.maxZ, {0.46f, 0.47f, 0.5f, 1});
  const Color yellow{0.95f, 0.78f, 0.1f, 1};
  const Rect court{d.centre().x - 9, d.centre().z - 6, d.centre().x + 9, d.centre().z + 6};
  d.Paint(court.minX, court.minZ, court.maxX, court.minZ + 0.15f, yellow, 0.01f);
  d.Paint(court.minX, court.maxZ - 0.15f, court.maxX, court.maxZ, yellow, 0.01f);
  d.Paint(court.minX, court.minZ, court.minX + 0.15f, court.maxZ, yellow, 0.01f);
  d.Paint(court.maxX - 0.15f, court.minZ, court.maxX, court.maxZ, yellow, 0.01f);
  d.Paint(d.centre().x - 0.075f, court.minZ, d.centre().x + 0.075f, court.maxZ, yellow, 0.01f);
  d.Ring(d.solid, d.centre() + Vector3{0, 0.04f, 0}, 2, 0.15f, yellow, 20);
  const Rect lane = r.Expanded(-3.2f);
  d.Paint(lane.minX, lane.minZ, lane.maxX, lane.minZ + 0.3f, yellow, 0.01f);
  d.Paint(lane.minX, lane.maxZ - 0.3f, lane.maxX, lane.maxZ, yellow, 0.01f);

  // The walls raised to 6 m in grey concrete with an orange band, wire coiled along the top.
  const Color concrete{0.55f, 0.55f, 0.57f, 1}, orange{0.9f, 0.42f, 0.1f, 1};
  d.Clad(concrete, concrete);
  for (const Wall& w : d.walls())
    w.Runs(-1, [&](Vector3 a, Vector3 b) {
      const Vector3 along = glm::normalize(b - a), mid = (a + b) * 0.5f;
      const float len = glm::length(b - a), yaw = w.Yaw();
      // Stands on the 3 m cladding and brings the wall to 6 m.
      d.Box(mid - w.in * 0.5f + Vector3{0, kWallHeight, 0}, {len, 3, 1.0f}, concrete, yaw);
      // The band's front is 0.11 m before the wall face, so it shows in front of the cladding,
      // which is only 0.03 m proud.
      d.Box(mid + w.in * 0.05f + Vector3{0, 1.0f, 0}, {len, 0.5f, 0.12f}, orange, yaw);
      d.Box(mid - w.in * 0.5f + Vector3{0, 6, 0}, {len, 0.2f, 1.2f}, {0.3f, 0.3f, 0.32f, 1}, yaw);
      // Starting at 0.25 makes s * 2 run 0.5, 1.5, 2.5, which truncate to 0, 1, 2, so the lean
      // alternates. A leaning rod reaches 0.26 m to either side, and neighbours 0.5 m apart meet
      // in a zigzag.
      for (float s = 0.25f; s < len; s += 0.5f) {
        const Vector3 at = a + along * s - w.in * 0.5f + Vector3{0, 6.45f, 0};
        d.solid.Rod(at, 0.03f, 0.8f, {0.7f, 0.7f, 0.72f, 1}, Finish::Plain,
                    {0, yaw, static_cast<int>(s * 2) % 2 ? 40.f : -40.f}, 4);
      }
    });
  // Watch towers in the corners, their searchlights on the yard.
  const Rect t = d.inner().Expanded(-1.6f);
  for (float x : {t.minX, t.maxX})
    for (float z : {t.minZ, t.maxZ}) {
      const Vector3 in = glm::normalize(d.centre() - Vector3{x, 0, z});
      const float yaw = std::atan2(in.x, in.z) * 57.29578f;
      for (float lx : {-0.9f, 0.9f})
        for (float lz : {-0.9f, 0.9f})
          d.solid.Rod({x + lx, 3.5f, z + lz}, 0.12f, 7, {0.3f, 0.3f, 0.32f, 1}, Finish::Plain);
      d.Box({x, 7, z}, {2.6f, 2.0f, 2.6f}, concrete);
      // 5 cm wider than the cabin on every side, so the window band shows outside its walls.
      d.Box({x, 7.9f, z}, {2.7f, 0.6f, 2.7f}, {0.15f, 0.2f, 0.28f, 1});  // the windows
      d.Box({x, 9, z}, {3.2f, 0.25f, 3.2f}, {0.25f, 0.25f, 0.27f, 1}, 0, 0.05f);
      const Vector3 lamp = Vector3{x, 8.6f, z} + in * 1.5f;
      d.solid.Rod(lamp, 0.3f, 0.5f, {0.2f, 0.2f, 0.22f, 1}, Finish::Plain, {60, yaw, 0}, 10);
      // Placed along the lamp's own axis: the housing ends at 0.25 m, and the lens spans 0.245 to
      // 0.295.
      d.glow.Rod(lamp + Quat::Euler(60, yaw, 0) * Vector3{0, 0.27f, 0}, 0.25f, 0.05f,
                 {1, 0.95f, 0.7f, 1}, Finish::Plain, {60, yaw, 0}, 10);
      // A single box round all four legs, so nobody walks between them; it ends where the cabin
      // starts.
      d.Solid({x, 3.5f, z}, {2.2f, 7, 2.2f});
    }
}

void Market(Dresser& d) {
  d.Clad({0.78f, 0.55f, 0.3f, 1}, {0.55f, 0.3f, 0.2f, 1});
  const Rect r = d.inner().Expanded(-0.2f);
  // Terracotta tiles in two shades.
  constexpr float kTile = 2.5f;
  int i = 0;
  // The 0.01 stops rounding in the repeated sum from adding a sliver of a tile at the far edge.
  // Tiles that would pass the edge are cut there.
  for (float x = r.minX; x < r.maxX - 0.01f; x += kTile)
    for (float z = r.minZ; z < r.maxZ - 0.01f; z += kTile, ++i)
      d.Paint(x, z, std::min(x + kTile, r.maxX), std::min(z + kTile, r.maxZ),
              (static_cast<int>((x - r.minX) / kTile) + static_cast<int>((z - r.minZ) / kTile)) % 2
                  ? Color{0.72f, 0.4f, 0.26f, 1}
                  : Color{0.8f, 0.5f, 0.32f, 1});
  // Stalls along the walls: a counter piled with goods under a striped awning, lanterns.
  static constexpr Color kAwnings[][2] = {{{0.85f, 0.15f, 0.15f, 1}, {0.85f, 0.85f, 0.8f, 1}},
                                          {{0.15f, 0.45f, 0.8f, 1}, {0.85f, 0.85f, 0.8f, 1}},
                                          {{0.2f, 0.6f, 0.3f, 1}, {0.95f, 0.85f, 0.3f, 1}},
                                          {{0.95f, 0.6f, 0.1f, 1}, {0.85f, 0.85f, 0.8f, 1}}};
  static constexpr Color kGoods[] = {{0.9f, 0.2f, 0.1f, 1},
                                     {0.95f, 0.75f, 0.1f, 1},
                                     {0.4f, 0.75f, 0.2f, 1},
                                     {0.6f, 0.3f, 0.6f, 1}};
  // Counts on from wall to wall, so awning colours and goods vary round the whole market.
  int stall = 0;
  for (const Wall& w : d.walls())
    w.Runs(1, [&](Vector3 a, Vector3 b) {
      const Vector3 along = glm::normalize(b - a);
      const float len = glm::length(b - a), yaw = w.Yaw();
      // Stalls 6.5 m apart, centred on the run and 6 m clear of its ends, where the enemies
      // step in by the corners and the openings.
      constexpr float kSpacing = 6.5f, kClear = 6;
      // A 20 m run has 8 m to spare, so 1 + 1 = 2 stalls; they stand at 6.75 and 13.25 m.
      const int count = static_cast<int>((len - 2 * kClear) / kSpacing) + 1;
      // Needed because the cast truncates towards zero: a 10 m run gives -2 / 6.5, which becomes
      // 0, and count would be 1.
      if (len < 2 * kClear) return;
      const float first = 0.5f * (len - kSpacing * static_cast<float>(count - 1));
      for (int k = 0; k < count; ++k, ++stall) {
        const float s = first + kSpacing * static_cast<float>(k);
        const Vector3 at = a + along * s + w.in * 1.2f;
        const Color* awning = kAwnings[stall % 4];
        // The collider's size along the world's axes, 4 m along the wall and 1.2 m out from it.
        const Vector3 across = glm::abs(along) * 4.0f + glm::abs(w.in) * 1.2f;
        d.Box(at, {4, 1, 1.4f}, {0.45f, 0.3f, 0.18f, 1}, yaw);
        for (int g = 0; g < 10; ++g) {
          const Vector3 item =
              at + along * (-1.7f + 0.38f * g) + w.in * (Hash(g, stall) - 0.5f) * 0.6f;
          // Centred 0.12 m above the 1 m counter with a radius of 0.14, so the goods sink in 2 cm
          // and do not float.
          d.solid.Ball({item.x, 1.12f, item.z}, Vector3(0.14f), kGoods[(g + stall) % 4],
                       Finish::Plain, {0, 0, 0}, 6, 4);
        }
        for (float e : {-1.9f, 1.9f}) {
          const Vector3 post = at + along * e + w.in * 0.6f;
          d.solid.Rod({post.x, 1.3f, post.z}, 0.05f, 2.6f, {0.35f, 0.25f, 0.15f, 1}, Finish::Plain);
          d.glow.Ball({post.x, 2.3f, post.z}, Vector3(0.12f), {1, 0.7f, 0.3f, 1}, Finish::Plain,
                      {0, 0, 0}, 6, 4);
        }
        // Six stripes of 0.7 m cover 4.2 m, overhanging the 4 m counter by 0.1 m at either end.
        for (int k = 0; k < 6; ++k) {  // the awning's stripes, sloping to the front
          const Vector3 strip = at + along * (-1.75f + 0.7f * k) + w.in * 0.2f;
          d.solid.Block({strip.x, 2.75f, strip.z}, {0.7f, 0.06f, 2.2f}, awning[k % 2],
                        Finish::Plain, {0}, {-15, yaw, 0});
        }
        d.Solid(at + Vector3{0, 0.5f, 0}, across + Vector3{0, 1, 0});
      }
    });
  // Crate stacks in the corners.
  const Rect c = d.inner().Expanded(-1.2f);
  for (float x : {c.minX, c.maxX})
    for (float z : {c.minZ, c.maxZ}) {
      // Crates 0 and 1 stand side by side on the ground; crate 2 sits on crate 0. Each is turned
      // 15 degrees further than the one before.
      for (int k = 0; k < 3; ++k)
        d.Box({x + (k == 1 ? 0.5f : -0.3f), k == 2 ? 1.0f : 0, z + (k == 1 ? -0.4f : 0.3f)},
              {1, 1, 1}, {0.6f, 0.45f, 0.25f, 1}, 15.f * k, 0.04f);
      d.Solid({x, 1, z}, {2, 2, 2});
    }
}

void Laboratory(Dresser& d) {
  d.Clad({0.7f, 0.74f, 0.78f, 1}, {0.2f, 0.6f, 0.7f, 1});
  const Rect r = d.inner().Expanded(-0.2f);
  // White floor panels with grey seams, a glowing ring at the centre, hazard stripes at the
  // openings.
  d.Paint(r.minX, r.minZ, r.maxX, r.maxZ, {0.6f, 0.64f, 0.68f, 1});
  const Color seam{0.38f, 0.42f, 0.47f, 1};
  // Starts one panel in, so no seam is painted on the floor's edge.
  for (float x = r.minX + 3; x < r.maxX; x += 3)
    d.Paint(x - 0.04f, r.minZ, x + 0.04f, r.maxZ, seam, 0.01f);
  for (float z = r.minZ + 3; z < r.maxZ; z += 3)
    d.Paint(r.minX, z - 0.04f, r.maxX, z + 0.04f, seam, 0.01f);
  // At 0.09 the strips span 0.07 to 0.11 m, above the seams' top at 0.06.
  d.Ring(d.glow, d.centre() + Vector3{0, 0.09f, 0}, 7, 0.3f, {0.1f, 0.75f, 1, 1}, 40);
  d.Ring(d.glow, d.centre() + Vector3{0, 0.09f, 0}, 3, 0.2f, {0.1f, 0.75f, 1, 1}, 24);
  for (const Wall& w : d.walls()) {
    if (!w.open) continue;
    const Vector3 mid = (w.from + w.to) * 0.5f, along = w.Along();
    // Twelve stripes 1 m apart, from 5.5 m on one side of the middle to 5.5 m on the other. For
    // negative odd k, k % 2 is -1, which still counts as true, so the colours alternate right
    // through.
    for (int k = -6; k < 6; ++k) {
      const Vector3 at = mid + along * (static_cast<float>(k) + 0.5f) + w.in * 0.6f;
      d.solid.Block({at.x, 0.07f, at.z}, {0.5f, 0.04f, 1.2f},
                    k % 2 ? Color{0.95f, 0.8f, 0.1f, 1} : Color{0.08f, 0.08f, 0.08f, 1},
                    Finish::Plain, {0}, {0, w.Yaw() + 25, 0});
    }
  }
  // Pipes along the walls, consoles with glowing screens, tanks in the corners with lit bands.
  for (const Wall& w : d.walls())
    w.Runs(0.5f, [&](Vector3 a, Vector3 b) {
      const Vector3 along = glm::normalize(b - a), mid = (a + b) * 0.5f;
      const float len = glm::length(b - a), yaw = w.Yaw();
      // A rod stands upright by itself; the roll of 90 degrees lays it down along the wall.
      for (float y : {2.2f, 2.6f})
        d.solid.Rod(mid + w.in * 0.3f + Vector3{0, y, 0}, 0.12f, len, {0.7f, 0.72f, 0.75f, 1},
                    Finish::Plain, {0, yaw, 90}, 8);
      // s + 1 < len keeps the last console, 0.8 m to either side of s, inside the run.
      for (float s = 3; s + 1 < len; s += 6) {
        const Vector3 at = a + along * s + w.in * 0.7f;
        d.Box(at, {1.6f, 1.1f, 0.8f}, {0.3f, 0.34f, 0.4f, 1}, yaw, 0.05f);
        // Block takes the centre, so the screen spans roughly 0.95 to 1.45 m, its foot hidden in
        // the 1.1 m console.
        d.glow.Block(at + Vector3{0, 1.2f, 0} + w.in * 0.1f, {1.3f, 0.5f, 0.05f},
                     {0.35f, 1, 0.6f, 1}, Finish::Plain, {0.01f}, {-20, yaw, 0});
        d.Solid(at + Vector3{0, 0.55f, 0},
                glm::abs(along) * 1.6f + glm::abs(w.in) * 0.8f + Vector3{0, 1.1f, 0});
      }
    });
  const Rect t = d.inner().Expanded(-1.5f);
  for (float x : {t.minX, t.maxX})
    for (float z : {t.minZ, t.maxZ}) {
      d.solid.Rod({x, 2.75f, z}, 1.3f, 5.5f, {0.8f, 0.82f, 0.85f, 1}, Finish::Plain, {0, 0, 0}, 16);
      // Centred on the tank's top with the same radius, so only the upper half shows, as a dome
      // 0.6 m high.
      d.solid.Ball({x, 5.5f, z}, {1.3f, 0.6f, 1.3f}, {0.8f, 0.82f, 0.85f, 1}, Finish::Plain,
                   {0, 0, 0}, 16, 6);
      // 3 cm wider in radius than the tank, or the bands would be hidden inside it.
      for (float y : {1.5f, 3.5f})
        d.glow.Rod({x, y, z}, 1.33f, 0.25f, {0.3f, 0.95f, 1, 1}, Finish::Plain, {0, 0, 0}, 16);
      d.Solid({x, 3, z}, {2.6f, 6, 2.6f});
    }
}

}  // namespace

GameObject* DressArena(LevelBuild& b) {
  const std::string& site = b.record.site;
  const Landmark* arena = b.plan.FindLandmark(site);
  // The names must match the landmarks' names in the city plan, since the site is used for both
  // lookups. A new arena needs a row here.
  static const std::pair<const char*, void (*)(Dresser&)> kArenas[] = {{"arena_stadium", Stadium},
                                                                       {"arena_prison", Prison},
                                                                       {"arena_market", Market},
                                                                       {"arena_lab", Laboratory}};
  if (!arena) return nullptr;
  for (const auto& [name, dress] : kArenas)
    if (site == name) {
      // The Dresser is only a work object; what it made lives on under root.
      Dresser d(b, *arena);
      dress(d);
      d.Finish(site);
      return d.root;
    }
  return nullptr;
}

}  // namespace content::missions
