/*
 * Builds navigation meshes through a small process-wide cache and answers questions about a built
 * one with Detour. A build validates its input, looks for an equal one in the cache and only then
 * runs the builder. Sampling, raycasts and path searches first snap their points to a polygon,
 * using the one query object and filter kept in the mesh's Impl. The active mesh is not stored
 * here: setting and reading it go through the crowd.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

// Size of the node pool for path searches. A search that uses it up ends with a partial path.
constexpr int kQueryNodes = 4096;
// Longest polygon route a query returns. A longer one is cut off before the target polygon, so
// CalculatePath reports it as Partial.
constexpr int kMaxPathPolys = 256;
constexpr size_t kCacheEntries = 4;  // a few scenes' meshes; the oldest is dropped beyond that

struct CacheEntry {
  uint64_t hash;
  // Kept in full because equal hashes alone do not prove equal inputs.
  NavMeshBuildInput input;
  std::shared_ptr<const NavMesh> mesh;
};

struct Cache {
  std::vector<CacheEntry> entries;  // most recently used first
  int builds = 0;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// The thread count changes how a mesh is built, never what is built.
bool SameMesh(const NavMeshBuildInput& a, const NavMeshBuildInput& b) {
  NavMeshBuildSettings sa = a.settings, sb = b.settings;
  sa.buildThreads = sb.buildThreads = 0;
  return sa == sb && a.vertices == b.vertices && a.triangles == b.triangles &&
         a.obstacles == b.obstacles;
}

// Detour takes points as float[3], so this relies on x, y and z lying next to each other in
// Vector3.
const float* F(const Vector3& v) {
  return &v.x;
}
Vector3 V(const float* f) {
  return {f[0], f[1], f[2]};
}

}  // namespace

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<const NavMesh> NavMesh::Build(const NavMeshBuildInput& input) {
  std::string error = input.Validate();
  if (!error.empty()) {
    Log::Error("NavMesh build refused: " + error);
    return nullptr;
  }
  Cache& cache = TheCache();
  uint64_t hash = input.Hash();
  for (size_t i = 0; i < cache.entries.size(); ++i) {
    // The hash is a cheap first test; the full comparison keeps a collision from returning another
    // scene's mesh.
    if (cache.entries[i].hash != hash || !SameMesh(cache.entries[i].input, input)) continue;
    // Moves entry i to the front and keeps the order of the rest: with i = 2, A B C D becomes C A
    // B D.
    std::rotate(cache.entries.begin(), cache.entries.begin() + i, cache.entries.begin() + i + 1);
    return cache.entries.front().mesh;
  }

  auto start = std::chrono::steady_clock::now();
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<NavMesh> mesh(new NavMesh());
  mesh->settings_ = input.settings;
  Impl& impl = *mesh->impl_;
  impl.mesh = BuildDetourNavMesh(input, error);
  impl.query = dtAllocNavMeshQuery();
  if (!impl.mesh || !impl.query || dtStatusFailed(impl.query->init(impl.mesh, kQueryNodes))) {
    // The builder fills `error` for its own failures, so an empty one here means the query object
    // could not be set up.
    Log::Error("NavMesh build failed: " + (error.empty() ? std::string("out of memory") : error));
    return nullptr;
  }
  // Has to match the flag the builder puts on walkable polygons; the filter passes no polygon that
  // lacks this bit.
  impl.filter.setIncludeFlags(1);
  ++cache.builds;
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[160];
  std::snprintf(line, sizeof line, "NavMesh built: %d tiles, %d polygons in %.1f ms",
                mesh->tileCount(), mesh->polygonCount(), ms);
  Log::Info(line);

  // Dropping the last entry releases only the cache's reference, so a mesh still held elsewhere
  // lives on.
  cache.entries.insert(cache.entries.begin(), {hash, input, mesh});
  if (cache.entries.size() > kCacheEntries) cache.entries.pop_back();
  return mesh;
}

int NavMesh::BuildCount() {
  return TheCache().builds;
}

void NavMesh::ClearCache() {
  TheCache().entries.clear();
}

void NavMesh::SetActive(std::shared_ptr<const NavMesh> mesh) {
  NavCrowd::Instance().SetNavMesh(std::move(mesh));
}

const NavMesh* NavMesh::Active() {
  return NavCrowd::Instance().navMesh();
}

int NavMesh::tileCount() const {
  int n = 0;
  const dtNavMesh& m = *impl_->mesh;
  // getMaxTiles counts slots, which can outnumber the tiles; an unused slot has no header.
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) ++n;
  return n;
}

int NavMesh::polygonCount() const {
  int n = 0;
  const dtNavMesh& m = *impl_->mesh;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

void NavMesh::ForEachTriangle(const TriangleVisitor& visit) const {
  const dtNavMesh& m = *impl_->mesh;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* tile = m.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      const dtPolyDetail& detail = tile->detailMeshes[p];
      // Indices below the polygon's vertex count name its own corners, higher ones its extra
      // detail vertices. With 4 corners and vertBase 10, index 6 is detail vertex 12.
      auto vertex = [&](unsigned char index) {
        const float* v = index < poly.vertCount
                             ? &tile->verts[poly.verts[index] * 3]
                             : &tile->detailVerts[(detail.vertBase + index - poly.vertCount) * 3];
        return V(v);
      };
      for (int t = 0; t < detail.triCount; ++t) {
        // Four bytes per triangle: three vertex indices and a flag byte that is not needed here.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        visit(vertex(tri[0]), vertex(tri[1]), vertex(tri[2]));
      }
    }
  }
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
  hit = {};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return false;
  Vector3 extents(maxDistance);
  dtPolyRef ref = 0;
  Vector3 nearest;
  impl_->query->findNearestPoly(F(source), F(extents), &impl_->filter, &ref, &nearest.x);
  if (!ref) return false;
  float d = Vec3::Distance(source, nearest);
  // The search box reaches further at its corners than maxDistance: with 2, a point 1.5 away in
  // both x and z is inside the box but 2.12 away.
  if (d > maxDistance) return false;
  hit = {nearest, Vec3::up, d, true};
  return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
  const NavMeshBuildSettings& s = settings_;
  Vector3 extents(s.agentRadius * 2, s.agentHeight, s.agentRadius * 2);
  dtPolyRef start = 0;
  Vector3 onMesh;
  impl_->query->findNearestPoly(F(from), F(extents), &impl_->filter, &start, &onMesh.x);
  if (!start) {
    // A start with no mesh near it counts as blocked on the spot, at distance 0.
    hit = {from, Vec3::zero, 0, true};
    return true;
  }
  float t = 0;
  Vector3 normal(0);
  dtPolyRef path[kMaxPathPolys];
  int npath = 0;
  impl_->query->raycast(start, F(onMesh), F(to), &impl_->filter, &t, &normal.x, path, &npath,
                        kMaxPathPolys);
  // Detour sets t to FLT_MAX when no wall is met; otherwise it is the fraction of the way from the
  // snapped start, so 0.25 of a 10 m line is a hit at 2.5 m.
  if (t > 1) {
    hit = {to, Vec3::zero, Vec3::Distance(onMesh, to), false};
    return false;
  }
  Vector3 at = onMesh + (to - onMesh) * t;
  hit = {at, normal, Vec3::Distance(onMesh, at), true};
  return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
  path = {};
  const NavMeshBuildSettings& s = settings_;
  Vector3 extents(s.agentRadius * 2, s.agentHeight, s.agentRadius * 2);
  dtNavMeshQuery& q = *impl_->query;
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  q.findNearestPoly(F(from), F(extents), &impl_->filter, &startRef, &start.x);
  q.findNearestPoly(F(to), F(extents), &impl_->filter, &endRef, &end.x);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  q.findPath(startRef, endRef, F(start), F(end), &impl_->filter, polys, &npolys, kMaxPathPolys);
  if (npolys == 0) return false;
  // When the target cannot be reached, findPath returns the route to the polygon it got nearest,
  // so the last polygon tells the two cases apart.
  bool complete = polys[npolys - 1] == endRef;
  // The end has to lie on the last polygon of the route before the corners are worked out.
  if (!complete) q.closestPointOnPoly(polys[npolys - 1], F(end), &end.x, nullptr);
  float corners[kMaxPathPolys * 3];
  int ncorners = 0;
  q.findStraightPath(F(start), F(end), polys, npolys, corners, nullptr, nullptr, &ncorners,
                     kMaxPathPolys);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(V(&corners[i * 3]));
  path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  return true;
}

}  // namespace engine
