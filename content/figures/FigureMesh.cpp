/*
 * Turns simple solids into one list of flat-shaded triangles. Block, Rod and Ball work out corners
 * in the part's own space, carry them through Placement, and hand each face to Polygon with a
 * point inside the solid. Polygon settles the facing, normal and texture coordinates and appends
 * to the shared vertex and index lists, which Build makes into a mesh. CachedFigureMesh wraps that
 * sequence so a keyed mesh is shared.
 */
#include "content/figures/FigureMesh.h"

#include <algorithm>
#include <cmath>

namespace content {
using namespace engine;

Vector4 FinishRegion(Finish finish) {
  // Quadrants of the atlas, pulled in by a few texels so filtering never reaches a neighbour.
  constexpr float kInset = 3.0f / kFigureAtlasSize;
  // Paint takes the lower left quadrant, Metal the lower right, Vent the upper left and Plain the
  // upper right. Metal's x range, for instance, is about 0.512 to 0.988 after the inset.
  const float x = finish == Finish::Metal || finish == Finish::Plain ? 0.5f : 0.0f;
  const float y = finish == Finish::Vent || finish == Finish::Plain ? 0.5f : 0.0f;
  return {x + kInset, y + kInset, x + 0.5f - kInset, y + 0.5f - kInset};
}

namespace {

Matrix4 Placement(const Vector3& at, const Vector3& euler) {
  // The rotation applies first, so a part turns about its own centre and is then moved into place.
  return glm::translate(Matrix4(1), at) * glm::mat4_cast(Quat::Euler(euler.x, euler.y, euler.z));
}

Vector3 Apply(const Matrix4& m, const Vector3& p) {
  return Vector3(m * Vector4(p, 1));
}

}  // namespace

// Corners may run either way round, but must be in order and convex. Vertices are not shared
// between polygons, so each face keeps its own normal and hard edges.
void FigureMesh::Polygon(const std::vector<Vector3>& corners, const Vector3& inside, Color tint,
                         Finish finish, bool detailed) {
  if (corners.size() < 3) return;
  // Newell's normal, robust for the slightly skewed quads of tapered blocks.
  Vector3 n{0}, centre{0};
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector3& a = corners[i];
    const Vector3& b = corners[(i + 1) % corners.size()];
    n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    centre += a;
  }
  centre /= static_cast<float>(corners.size());
  // The sum's length is twice the polygon's area. A collapsed face is dropped here, before
  // normalizing would divide by zero.
  if (glm::length(n) < 1e-9f) return;
  n = glm::normalize(n);
  // The normal must point away from the interior point; if it does not, it is reversed here and
  // the triangle winding below is reversed with it.
  const bool flip = glm::dot(n, centre - inside) < 0;
  if (flip) n = -n;

  // Each face shows its region once: project on the face plane and stretch to the region.
  const Vector3 ref = std::abs(n.y) > 0.9f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 u = glm::normalize(glm::cross(ref, n));
  const Vector3 v = glm::cross(n, u);
  Vector2 lo{1e9f}, hi{-1e9f};
  for (const Vector3& c : corners) {
    const Vector2 p{glm::dot(c, u), glm::dot(c, v)};
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Vector4 region = FinishRegion(finish);
  const auto base = static_cast<uint32_t>(vertices_.size());
  for (const Vector3& c : corners) {
    Vector2 t = FinishFlatSpot();
    if (detailed && finish != Finish::Plain) {
      const Vector2 p{glm::dot(c, u), glm::dot(c, v)};
      // The corners' extent maps to 0..1 on both axes; the floor on the divisor guards against a
      // face with no width.
      t = (p - lo) / glm::max(hi - lo, Vector2{1e-6f});
    }
    Vertex vx;
    vx.position = c;
    vx.normal = n;
    vx.uv = {region.x + t.x * (region.z - region.x), region.y + t.y * (region.w - region.y)};
    vx.color = tint;
    vertices_.push_back(vx);
  }
  // A fan from the first corner: a quad gives 0,1,2 and 0,2,3, or 0,2,1 and 0,3,2 when flipped.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + (flip ? i + 1 : i));
    indices_.push_back(base + (flip ? i : i + 1));
  }
}

FigureMesh& FigureMesh::Block(const Vector3& at, const Vector3& size, Color tint, Finish finish,
                              BlockShape shape, const Vector3& euler) {
  const Vector3 h = size * 0.5f;
  // A bevel under 1.5 cm does not show at play distance; square edges cost a third the faces.
  float b = std::clamp(shape.bevel, 0.0f, 0.45f * std::min({h.x, h.y, h.z}));
  if (b < 0.015f) b = 0;
  const Matrix4 m = Placement(at, euler);
  // The bevelled box is cut from the unit corners: each corner (sx, sy, sz) yields three
  // points, one pulled in on each pair of axes; taper and lean then bend it by height.
  auto corner = [&](float sx, float sy, float sz, int keep) {
    Vector3 p{sx * (h.x - (keep == 0 ? 0 : b)), sy * (h.y - (keep == 1 ? 0 : b)),
              sz * (h.z - (keep == 2 ? 0 : b))};
    // Height as a fraction, 0 at the bottom and 1 at the top, so the bottom keeps its size while
    // taper and lean grow upwards. A flat block counts as all bottom, avoiding a division by zero.
    const float up = h.y > 0 ? (p.y + h.y) / (2 * h.y) : 0;
    p.x *= 1 + (shape.taper.x - 1) * up;
    p.z *= 1 + (shape.taper.y - 1) * up;
    p.z += shape.lean * up;
    return Apply(m, p);
  };
  // At mid height the lean has shifted the section by half its value. The interior point follows
  // it, or a strong lean could leave it outside and turn faces the wrong way.
  const Vector3 inside = Apply(m, {0, 0, shape.lean * 0.5f});
  const float s[2] = {-1, 1};
  // Main faces: on axis a, the four corners' points that keep that axis.
  for (int a = 0; a < 3; ++a)
    for (float sa : s) {
      std::vector<Vector3> q;
      const int a1 = (a + 1) % 3, a2 = (a + 2) % 3;
      for (auto [u, v] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        float c[3];
        c[a] = sa, c[a1] = u, c[a2] = v;
        q.push_back(corner(c[0], c[1], c[2], a));
      }
      Polygon(q, inside, tint, finish);
    }
  // Without a bevel the three points of a corner coincide and the six faces already close the box;
  // a bevelled one needs 26 polygons.
  if (b <= 0) return *this;
  // Edge bevels: along axis a, between the faces of the other two axes.
  for (int a = 0; a < 3; ++a) {
    const int a1 = (a + 1) % 3, a2 = (a + 2) % 3;
    for (float s1 : s)
      for (float s2 : s) {
        std::vector<Vector3> q;
        // The first two points lie on the face of axis a1 and the last two on that of a2, so the
        // strip exactly fills the gap between them.
        for (auto [along, keep] : {std::pair{-1.f, a1}, {1.f, a1}, {1.f, a2}, {-1.f, a2}}) {
          float c[3];
          c[a] = along, c[a1] = s1, c[a2] = s2;
          q.push_back(corner(c[0], c[1], c[2], keep));
        }
        Polygon(q, inside, tint, finish, false);
      }
  }
  // Corner facets.
  for (float sx : s)
    for (float sy : s)
      for (float sz : s)
        Polygon({corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2)}, inside, tint,
                finish, false);
  return *this;
}

FigureMesh& FigureMesh::Rod(const Vector3& at, float radius, float length, Color tint,
                            Finish finish, const Vector3& euler, int sides) {
  sides = std::max(sides, 3);
  const Matrix4 m = Placement(at, euler);
  const float half = length * 0.5f;
  // Capping the chamfer at 40% of the half length leaves at least 60% of the rod's length
  // straight, even on a short, thick one.
  const float c = std::min(radius * 0.25f, half * 0.4f);
  // Rings from the bottom rim to the top one: chamfer, side, chamfer.
  const float ringY[4] = {-half, -half + c, half - c, half};
  const float ringR[4] = {radius - c, radius, radius, radius - c};
  auto point = [&](int ring, int i) {
    // Wrapping the index makes the last facet end on exactly the first point, so no seam opens.
    const float a = 6.2831853f * static_cast<float>(i % sides) / static_cast<float>(sides);
    return Apply(m, {std::cos(a) * ringR[ring], ringY[ring], std::sin(a) * ringR[ring]});
  };
  const Vector3 inside = Apply(m, {0, 0, 0});
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < sides; ++i)
      Polygon({point(r, i), point(r, i + 1), point(r + 1, i + 1), point(r + 1, i)}, inside, tint,
              finish, r == 1);
  for (int ring : {0, 3}) {
    std::vector<Vector3> cap;
    for (int i = 0; i < sides; ++i) cap.push_back(point(ring, i));
    Polygon(cap, inside, tint, finish, false);
  }
  return *this;
}

FigureMesh& FigureMesh::Ball(const Vector3& at, const Vector3& radii, Color tint, Finish finish,
                             const Vector3& euler, int segments, int rings) {
  // With at least two rings, the top and bottom rows are different rows and both poles get closed.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const Matrix4 m = Placement(at, euler);
  auto point = [&](int ring, int i) {
    // Ring 0 is the pole at +Y and the last ring the one at -Y.
    const float polar = 3.1415927f * static_cast<float>(ring) / static_cast<float>(rings);
    const float a = 6.2831853f * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Apply(m, {std::sin(polar) * std::cos(a) * radii.x, std::cos(polar) * radii.y,
                     std::sin(polar) * std::sin(a) * radii.z});
  };
  const Vector3 inside = Apply(m, {0, 0, 0});
  for (int r = 0; r < rings; ++r)
    for (int i = 0; i < segments; ++i) {
      // At a pole the ring shrinks to one point, so these rows are triangles rather than quads
      // with a doubled corner.
      if (r == 0)
        Polygon({point(0, 0), point(1, i + 1), point(1, i)}, inside, tint, finish, false);
      else if (r == rings - 1)
        Polygon({point(r, i), point(r, i + 1), point(rings, 0)}, inside, tint, finish, false);
      else
        Polygon({point(r, i), point(r, i + 1), point(r + 1, i + 1), point(r + 1, i)}, inside, tint,
                finish, false);
    }
  return *this;
}

MeshRef FigureMesh::Build() const {
  return std::make_shared<Mesh>(vertices_, indices_);
}

// The key must cover everything `build` depends on: a second call with the same key gets the first
// mesh, even if its builder would make another.
MeshRef CachedFigureMesh(const std::string& key, const std::function<void(FigureMesh&)>& build) {
  return Meshes::Cached(key, [&] {
    FigureMesh m;
    build(m);
    return m.Build();
  });
}

}  // namespace content
