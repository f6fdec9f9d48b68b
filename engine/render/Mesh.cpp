/*
 * Builds primitive meshes by collecting vertices and indices in a Builder and handing them to
 * Mesh, which measures its bounds and discards unusable triangles. The functions in Meshes turn
 * their inputs into a text key and go through Cached, so a shape is built on the first request and
 * shared afterwards. A dying mesh queues its id, and TakeDestroyedIds hands the queue to the
 * caller. The id counter, the cache and that queue are process-wide and have no lock, so they need
 * to be used from one thread.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace engine {
namespace {
// Starts at 1, so 0 is not handed out as a mesh id.
uint64_t nextMeshId = 1;
// Never destroyed: cached objects die during static destruction and still report here.
std::vector<uint64_t>& DestroyedIds() {
  static auto* ids = new std::vector<uint64_t>;
  return *ids;
}
// Holds a strong reference to each entry, so a cached mesh outlives the scenes that use it.
std::map<std::string, MeshRef, std::less<>>& Cache() {
  static std::map<std::string, MeshRef, std::less<>> cache;
  return cache;
}

// Box {1, 2.5, 3} gives "box:1:2.5:3". Five significant digits are kept, so 10 and 10.0001 share a
// key and get the mesh that was asked for first. Each builder needs its own kind, or shapes with
// equal numbers would collide.
std::string Key(const char* kind, std::initializer_list<float> values) {
  std::string key = kind;
  char buf[32];
  for (float v : values) {
    std::snprintf(buf, sizeof buf, ":%.5g", v);
    key += buf;
  }
  return key;
}

struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
    v.push_back({p, n, uv, {1, 1, 1, 1}});
    return static_cast<uint32_t>(v.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
  // A rectangle centred on c spanning +-u and +-v, with cross(u, v) along its outward normal.
  // Texture u runs to the viewer's right, texture v downwards.
  void Face(const Vector3& c, const Vector3& u, const Vector3& v2, const Vector2& uvScale) {
    // u and v2 must have length and not be parallel: a zero cross product cannot be normalised.
    Vector3 n = glm::normalize(glm::cross(u, v2));
    uint32_t base = static_cast<uint32_t>(v.size());
    // Corners run (-,-), (+,-), (+,+), (-,+). The first gets uv (1, 1) and the third (0, 0),
    // before scaling.
    const float s[4] = {-1, 1, 1, -1}, t[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k)
      Add(c + u * s[k] + v2 * t[k], n,
          {(1 - s[k]) * 0.5f * uvScale.x, (1 - t[k]) * 0.5f * uvScale.y});
    Tri(base, base + 1, base + 2);
    Tri(base, base + 2, base + 3);
  }
  // Moves both lists out, so a builder yields one mesh.
  MeshRef Done() { return std::make_shared<Mesh>(std::move(v), std::move(i)); }
};

MeshRef BuildBox(const Vector3& size, const Vector2& uvPerMetre, bool metres) {
  Builder b;
  Vector3 h = size * 0.5f;
  auto scale = [&](float w, float hgt) {
    // With metres set, a face 4 wide and 3 high at 0.25 per metre spans 1 x 0.75 of the texture;
    // otherwise each face shows it once.
    return metres ? Vector2{w * uvPerMetre.x, hgt * uvPerMetre.y} : Vector2{1, 1};
  };
  // The first scale argument must be the extent along the face's u vector, which is Z for the two
  // X faces. Faces share no vertices, which keeps their normals flat.
  b.Face({h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, scale(size.z, size.y));
  b.Face({-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, scale(size.z, size.y));
  b.Face({0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, scale(size.x, size.y));
  b.Face({0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0}, scale(size.x, size.y));
  b.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, scale(size.x, size.z));
  b.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, scale(size.x, size.z));
  return b.Done();
}

// A closed (or open-topped when rTop is 0) truncated cone along Y.
MeshRef BuildFrustum(float rBottom, float rTop, float height, int segments) {
  segments = std::max(3, segments);
  Builder b;
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  const float slope = rBottom - rTop;
  // One column more than segments: the first and last coincide in space but carry u 1 and 0.
  // Sharing them would squeeze the whole texture backwards into the last segment.
  for (int j = 0; j <= segments; ++j) {
    float th = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
    float s = std::sin(th), c = std::cos(th);
    // Perpendicular to the slanted side: for radius 0.5 narrowing to 0 over height 1 it is (s,
    // 0.5, c) before normalising. Equal radii make it horizontal.
    Vector3 n = glm::normalize(Vector3{s * height, slope, c * height});
    float u = 1 - static_cast<float>(j) / static_cast<float>(segments);
    b.Add({s * rBottom, y0, c * rBottom}, n, {u, 1});
    b.Add({s * rTop, y1, c * rTop}, n, {u, 0});
  }
  for (int j = 0; j < segments; ++j) {
    // Columns are stored as bottom, top pairs, so j = 3 uses vertices 6, 7, 8 and 9.
    uint32_t b0 = 2 * j, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    b.Tri(b0, b1, t1);
    // At an apex t0 and t1 coincide and this triangle would have no area.
    if (rTop > 0) b.Tri(b0, t1, t0);
  }
  auto cap = [&](float y, float r, bool top) {
    if (r <= 0) return;
    Vector3 n{0, top ? 1.f : -1.f, 0};
    // Caps get their own vertices because their normals differ from the side's at the same rim.
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
      float th = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      b.Add({std::sin(th) * r, y, std::cos(th) * r}, n,
            {0.5f + 0.5f * std::sin(th), 0.5f - 0.5f * std::cos(th)});
    }
    for (int j = 0; j < segments; ++j) {
      uint32_t p0 = centre + 1 + j, p1 = p0 + 1;
      // The rim runs from +Z towards +X, which winds outwards seen from above; the bottom needs
      // the reverse.
      if (top)
        b.Tri(centre, p0, p1);
      else
        b.Tri(centre, p1, p0);
    }
  };
  cap(y1, rTop, true);
  cap(y0, rBottom, false);
  return b.Done();
}

// A latitude-longitude sphere; with `stretch` > 0 the two hemispheres are pulled apart by it
// (a capsule).
MeshRef BuildRound(float radius, float stretch, int segments, int rings) {
  segments = std::max(3, segments);
  // Rounds an odd count up, 7 to 8, so that a row falls exactly on the equator, where the halves
  // meet.
  rings = std::max(2, rings + (rings & 1));
  Builder b;
  const int half = rings / 2;
  // Rows from the top pole down; the equator appears twice so the stretched band gets its own row.
  std::vector<std::pair<float, float>> rows;  // (phi, y offset)
  for (int i = 0; i <= half; ++i) rows.emplace_back(Mathf::PI * 0.5f * i / half, stretch * 0.5f);
  // With 12 rings a sphere gets 13 rows and a capsule 14, the equator being repeated at the lower
  // offset.
  for (int i = (stretch > 0 ? half : half + 1); i <= rings; ++i)
    rows.emplace_back(Mathf::PI * 0.5f * i / half, -stretch * 0.5f);
  const float total = 2 * radius + stretch;
  for (auto [phi, off] : rows) {
    for (int j = 0; j <= segments; ++j) {
      float th = 2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      Vector3 n{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
      // The offset moves the position but not the normal, so the capsule's band keeps horizontal
      // normals.
      Vector3 p = n * radius + Vector3{0, off, 0};
      // v follows height, 0 at the top and 1 at the bottom, so a capsule's band takes its
      // proportional share of the texture.
      b.Add(p, n, {1 - static_cast<float>(j) / segments, (total * 0.5f - p.y) / total});
    }
  }
  const uint32_t stride = segments + 1;
  for (uint32_t r = 0; r + 1 < rows.size(); ++r)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      uint32_t u0 = r * stride + j, u1 = u0 + 1, l0 = u0 + stride, l1 = l0 + 1;
      b.Tri(l0, l1, u1);
      b.Tri(l0, u1, u0);
    }
  return b.Done();
}
}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId++) {
  // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies elsewhere.
  if (!vertices_.empty()) bounds_ = {vertices_[0].position, Vector3(0)};
  for (const Vertex& v : vertices_) bounds_.Encapsulate(v.position);
  // Indices past the end would read outside the vertex buffer on the GPU: drop those triangles.
  const auto n = static_cast<uint32_t>(vertices_.size());
  std::vector<uint32_t> kept;
  // A sound list is kept without copying. Seven indices count as bad: the two whole triangles are
  // checked and the leftover index goes.
  bool bad = indices_.size() % 3 != 0;
  for (uint32_t x : indices_) bad = bad || x >= n;
  if (bad) {
    for (size_t t = 0; t + 2 < indices_.size(); t += 3)
      if (indices_[t] < n && indices_[t + 1] < n && indices_[t + 2] < n)
        kept.insert(kept.end(), {indices_[t], indices_[t + 1], indices_[t + 2]});
    indices_ = std::move(kept);
  }
}

Mesh::~Mesh() {
  DestroyedIds().push_back(id_);
}

// Appends to `out` without clearing it. The queue is emptied, so an id is reported once and a
// second caller would not see it.
void Mesh::TakeDestroyedIds(std::vector<uint64_t>& out) {
  out.insert(out.end(), DestroyedIds().begin(), DestroyedIds().end());
  DestroyedIds().clear();
}

namespace Meshes {

// On a hit `build` is not run, so a key must describe everything that shapes the mesh. The entry
// is stored after building, so `build` may itself ask for other cached meshes.
MeshRef Cached(const std::string& key, const std::function<MeshRef()>& build) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MeshRef m = build();
  cache.emplace(key, m);
  return m;
}

MeshRef Box(const Vector3& size) {
  return Cached(Key("box", {size.x, size.y, size.z}), [&] {
    return BuildBox(size, {1, 1}, false);
  });
}
MeshRef Box(const Vector3& size, const Vector2& uvPerMetre) {
  return Cached(Key("boxm", {size.x, size.y, size.z, uvPerMetre.x, uvPerMetre.y}),
                [&] { return BuildBox(size, uvPerMetre, true); });
}
MeshRef Plane(const Vector2& size, const Vector2& uvTiles) {
  return Cached(Key("plane", {size.x, size.y, uvTiles.x, uvTiles.y}), [&] {
    Builder b;
    b.Face({0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, -size.y * 0.5f}, uvTiles);
    return b.Done();
  });
}
MeshRef Quad(const Vector2& size) {
  return Cached(Key("quad", {size.x, size.y}), [&] {
    Builder b;
    // The negative u vector turns the cross product towards -Z.
    b.Face({0, 0, 0}, {-size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {1, 1});
    return b.Done();
  });
}
MeshRef Cylinder(float radius, float height, int segments) {
  return Cached(Key("cyl", {radius, height, static_cast<float>(segments)}),
                [&] { return BuildFrustum(radius, radius, height, segments); });
}
MeshRef Cone(float radius, float height, int segments) {
  return Cached(Key("cone", {radius, height, static_cast<float>(segments)}),
                [&] { return BuildFrustum(radius, 0, height, segments); });
}
MeshRef Sphere(float radius, int segments, int rings) {
  return Cached(Key("sphere", {radius, static_cast<float>(segments), static_cast<float>(rings)}),
                [&] { return BuildRound(radius, 0, segments, rings); });
}
MeshRef Capsule(float radius, float height, int segments) {
  return Cached(Key("capsule", {radius, height, static_cast<float>(segments)}), [&] {
    // Height 2 and radius 0.5 leave a stretch of 1. A height below the diameter is clamped to 0
    // and gives a plain sphere.
    return BuildRound(radius, std::max(0.0f, height - 2 * radius), segments, segments / 2 + 2);
  });
}

void AppendPart(const MeshPart& part, std::vector<Vertex>& v, std::vector<uint32_t>& idx) {
  if (!part.mesh) return;
  const auto base = static_cast<uint32_t>(v.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; the
  // matrix must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.matrix)));
  for (Vertex x : part.mesh->vertices()) {
    x.position = Vector3(part.matrix * Vector4(x.position, 1));
    x.normal = glm::normalize(normalMatrix * x.normal);
    x.color = {x.color.r * part.tint.r, x.color.g * part.tint.g, x.color.b * part.tint.b,
               x.color.a * part.tint.a};
    v.push_back(x);
  }
  // A mirroring placement turns the triangles inside out; wind them back.
  const bool mirrored = glm::determinant(glm::mat3(part.matrix)) < 0;
  const auto& src = part.mesh->indices();
  for (size_t t = 0; t + 2 < src.size(); t += 3) {
    // Source indices count from 0, so after a 24-vertex box index 5 becomes 29.
    idx.push_back(base + src[t]);
    idx.push_back(base + src[mirrored ? t + 2 : t + 1]);
    idx.push_back(base + src[mirrored ? t + 1 : t + 2]);
  }
}

// With a key, the parts are read on the first request alone; different parts need a different key.
// Without one, each call bakes a new mesh.
MeshRef Merge(const std::vector<MeshPart>& parts, const std::string& cacheKey) {
  auto build = [&] {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    for (const MeshPart& part : parts) AppendPart(part, v, idx);
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
  };
  if (cacheKey.empty()) return build();
  return Cached("merge:" + cacheKey, build);
}

}  // namespace Meshes
}  // namespace engine
