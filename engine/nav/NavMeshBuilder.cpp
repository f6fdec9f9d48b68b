// Recast's tiled pipeline over our build input. Ground triangles are rasterized; obstacle boxes
// are not rasterized but carve the compact heightfield before erosion, so agents keep their
// radius from them and roofs never become walkable. Each tile (with a border of erosion width)
// is built independently, so tiles are shared out to worker threads and added in tile order:
// the result does not depend on the thread count.
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

// Touching edges count as overlapping, so a triangle that ends exactly on a tile's edge is given
// to both sides.
struct Bounds2 {
  float minX, minZ, maxX, maxZ;
  bool Overlaps(const Bounds2& o) const {
    return minX <= o.maxX && maxX >= o.minX && minZ <= o.maxZ && maxZ >= o.minZ;
  }
};

struct Footprint {           // an obstacle seen from above
  std::vector<float> verts;  // x, y, z per corner (y unused), convex
  Bounds2 bounds;
  float yMin, yMax;
};

// Three arrays in step: triangle t has nine floats from verts[t * 9], its area in areas[t] and its
// extent in bounds[t].
struct Ground {
  std::vector<float> verts;  // three vertices per triangle
  std::vector<unsigned char> areas;
  std::vector<Bounds2> bounds;
};

// One built tile. The buffer comes from Detour's allocator and belongs to the mesh once addTile
// succeeds; until then it must be released with dtFree. Null data means the tile has nothing to
// walk on.
struct Tile {
  unsigned char* data = nullptr;
  int size = 0;
};

// Lets unique_ptr release Recast objects with their own free functions, so the early returns in
// TileBuilder::Build leak nothing.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Convex hull (monotone chain) of the box's corners projected on the ground plane.
Footprint MakeFootprint(const NavMeshObstacleBox& box, float agentHeight) {
  std::vector<Vector2> pts;
  Footprint f;
  f.yMin = 1e30f, f.yMax = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs: i = 5 (binary 101) is the corner at +x, -y, +z.
    Vector3 local((i & 1 ? 1 : -1) * box.halfExtents.x, (i & 2 ? 1 : -1) * box.halfExtents.y,
                  (i & 4 ? 1 : -1) * box.halfExtents.z);
    Vector3 p = box.center + box.rotation * local;
    // From here on a point's y holds the world's z.
    pts.emplace_back(p.x, p.z);
    f.yMin = std::min(f.yMin, p.y), f.yMax = std::max(f.yMax, p.y);
  }
  // A floor this far below the box lacks the clearance an agent needs.
  f.yMin -= agentHeight;
  std::sort(pts.begin(), pts.end(), [](const Vector2& a, const Vector2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  // Positive when o, a, b turn left in x and z, zero when they lie on one line.
  auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Room for both chains over 8 points: at most 8 entries from the first pass and 7 from the
  // second.
  std::vector<Vector2> hull(16);
  size_t k = 0;
  // First chain, from lowest x to highest. Popping on zero also removes repeated points: an
  // upright box projects its 8 corners onto 4 places, and the hull ends with 4 points.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Second chain, back to the start; t keeps it from popping points of the first one.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The second chain ends on the point the first began with, so that copy is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  f.bounds = {1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vector2& p : hull) {
    f.verts.insert(f.verts.end(), {p.x, 0.0f, p.y});
    f.bounds = {std::min(f.bounds.minX, p.x), std::min(f.bounds.minZ, p.y),
                std::max(f.bounds.maxX, p.x), std::max(f.bounds.maxZ, p.y)};
  }
  return f;
}

Ground MakeGround(const NavMeshBuildInput& in) {
  Ground g;
  // Smallest upward part of a unit normal that is still walkable: about 0.707 at 45 degrees.
  float minUp = std::cos(in.settings.agentMaxSlope * Mathf::Deg2Rad);
  for (size_t t = 0; t + 2 < in.triangles.size(); t += 3) {
    Vector3 a = in.vertices[in.triangles[t]], b = in.vertices[in.triangles[t + 1]],
            c = in.vertices[in.triangles[t + 2]];
    Vector3 n = Vec3::Normalized(glm::cross(b - a, c - a));
    // The absolute value makes the winding irrelevant. Triangles that are too steep are kept as
    // non-walkable, so they still take up space in the heightfield.
    g.areas.push_back(std::fabs(n.y) >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA);
    for (const Vector3& v : {a, b, c}) g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
    g.bounds.push_back({std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
                        std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})});
  }
  return g;
}

class TileBuilder {
 public:
  TileBuilder(const NavMeshBuildInput& in, const Ground& ground,
              const std::vector<Footprint>& obstacles, const float* bmin, const float* bmax)
      : in_(in), ground_(ground), obstacles_(obstacles) {
    const NavMeshBuildSettings& s = in.settings;
    cfg_ = {};
    cfg_.cs = s.cellSize;
    cfg_.ch = s.cellHeight;
    cfg_.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become whole cells, with height and radius rounded up and climb rounded down, so
    // rounding never lets an agent through a tighter gap or up a higher step. The default settings
    // give 20, 4 and 2 cells.
    cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg_.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg_.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg_.maxSimplificationError = 1.3f;
    cfg_.minRegionArea = 8 * 8;
    cfg_.mergeRegionArea = 20 * 20;
    cfg_.maxVertsPerPoly = 6;
    cfg_.tileSize = s.tileSize;
    // Erosion at a tile's edge has to see the ground beyond it. With a radius of 2 cells the
    // border is 5, and a 128-cell tile is rasterized as 138 by 138.
    cfg_.borderSize = cfg_.walkableRadius + 3;
    cfg_.width = cfg_.height = s.tileSize + cfg_.borderSize * 2;
    cfg_.detailSampleDist = s.cellSize * 6;
    cfg_.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg_.bmin, bmin);
    rcVcopy(cfg_.bmax, bmax);
  }

  // False only when Recast fails; a tile without ground gives no data.
  bool Build(int tx, int tz, Tile& out) const {
    // Worker threads share this builder, so each call changes its own copy; cfg_ keeps the corner
    // of the whole ground that tiles are measured from.
    rcConfig cfg = cfg_;
    float tileWorld = cfg.tileSize * cfg.cs, border = cfg.borderSize * cfg.cs;
    // With 128 cells of 0.3 m a tile is 38.4 m wide. Tile 1 with a 1.5 m border then covers 36.9
    // to 78.3 m from the corner.
    cfg.bmin[0] = cfg_.bmin[0] + tx * tileWorld - border;
    cfg.bmin[2] = cfg_.bmin[2] + tz * tileWorld - border;
    cfg.bmax[0] = cfg_.bmin[0] + (tx + 1) * tileWorld + border;
    cfg.bmax[2] = cfg_.bmin[2] + (tz + 1) * tileWorld + border;
    Bounds2 area{cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2]};

    std::vector<int> tris;
    for (size_t t = 0; t < ground_.bounds.size(); ++t)
      if (ground_.bounds[t].Overlaps(area)) tris.push_back(static_cast<int>(t));
    if (tris.empty()) return true;

    rcContext ctx(false);
    HeightfieldPtr hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return false;
    for (int t : tris)
      if (!rcRasterizeTriangle(&ctx, &ground_.verts[t * 9], &ground_.verts[t * 9 + 3],
                               &ground_.verts[t * 9 + 6], ground_.areas[t], *hf, cfg.walkableClimb))
        return false;
    // This filter can make a low step walkable without looking at the headroom above it, so the
    // clearance filter has to run after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
      return false;
    // The later steps read only the compact form, so the larger one is freed early; each worker
    // holds its own.
    hf.reset();
    for (const Footprint& f : obstacles_)
      if (f.bounds.Overlaps(area))
        rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3), f.yMin,
                             f.yMax, RC_NULL_AREA, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // This way of splitting regions needs no distance field. It also marks the border cells, which
    // then produce no contours.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return false;

    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
      return false;
    // Obstacles and erosion can remove all the ground of a tile; that is a success without data.
    if (cset->nconts == 0) return true;
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
      return false;
    if (pmesh->npolys == 0) return true;
    // Vertex indices are 16 bits wide, and 0xffff is reserved to mean no vertex.
    if (pmesh->nverts >= 0xffff) return false;
    for (int i = 0; i < pmesh->npolys; ++i)
      pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour wants these three in metres, not in the cell counts used by Recast.
    p.walkableHeight = in_.settings.agentHeight;
    p.walkableRadius = in_.settings.agentRadius;
    p.walkableClimb = in_.settings.agentMaxClimb;
    p.tileX = tx;
    // Detour calls the second grid axis y; here it runs along z.
    p.tileY = tz;
    // The polygon mesh's own bounds exclude the border, and its vertices are stored relative to
    // them, so the padded tile bounds would shift the tile.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    return dtCreateNavMeshData(&p, &out.data, &out.size);
  }

 private:
  const NavMeshBuildInput& in_;
  const Ground& ground_;
  const std::vector<Footprint>& obstacles_;
  rcConfig cfg_;
};

// Number of threads including the caller's, never more than there are tiles: 8 requested for 3
// tiles gives 3. hardware_concurrency may return 0, hence the lower limit of 1.
int WorkerCount(int requested, int tiles) {
  int n = requested > 0
              ? requested
              : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  return std::max(1, std::min(n, tiles));
}

}  // namespace

// Returns a mesh the caller must free, or null with `error` set. The input must have passed
// Validate, since indices and sizes are used here unchecked.
dtNavMesh* BuildDetourNavMesh(const NavMeshBuildInput& in, std::string& error) {
  const NavMeshBuildSettings& s = in.settings;
  Ground ground = MakeGround(in);
  std::vector<Footprint> obstacles;
  obstacles.reserve(in.obstacles.size());
  for (const NavMeshObstacleBox& b : in.obstacles)
    obstacles.push_back(MakeFootprint(b, s.agentHeight));

  float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
  // Only the ground sets the extent; an obstacle reaching past it does not enlarge the grid.
  for (size_t i = 0; i < ground.verts.size(); i += 3)
    for (int a = 0; a < 3; ++a)
      bmin[a] = std::min(bmin[a], ground.verts[i + a]),
      bmax[a] = std::max(bmax[a], ground.verts[i + a]);
  // A floor's voxel top is rounded up to the next cell. Starting the grid just under a cell
  // below the lowest floor makes that rounding next to nothing for flat floors, so the surface
  // lies on them rather than a cell above.
  bmin[1] -= s.cellHeight * 0.99f;
  bmax[1] += s.agentHeight;  // room for the clearance above the highest floor

  constexpr float kMaxCells = 1 << 24;  // per side, far beyond any tile budget; keeps ints whole
  if ((bmax[0] - bmin[0]) / s.cellSize > kMaxCells ||
      (bmax[2] - bmin[2]) / s.cellSize > kMaxCells) {
    error = "the ground is too large for its cell size";
    return nullptr;
  }
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
  // Rounded up so that a partly filled last tile is included: 300 cells in tiles of 128 make 3.
  int tw = (gw + s.tileSize - 1) / s.tileSize, th = (gh + s.tileSize - 1) / s.tileSize;
  // Tile and polygon ids share 22 bits of a 32-bit polygon reference.
  int tileBits = 0;
  while ((1ll << tileBits) < static_cast<long long>(tw) * th) ++tileBits;
  // More than 14 bits for tiles would leave fewer than 8 for polygons, under 256 in a tile.
  if (tileBits > 14) {
    error = "the ground is too large for its cell and tile size (" + std::to_string(tw) + " x " +
            std::to_string(th) + " tiles)";
    return nullptr;
  }

  dtNavMeshParams params{};
  rcVcopy(params.orig, bmin);
  params.tileWidth = params.tileHeight = s.tileSize * s.cellSize;
  // Both limits are powers of two: 9 tiles take 4 bits, giving 16 slots and 18 bits for polygons.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    // dtFreeNavMesh accepts null, so this covers both a failed allocation and a failed init.
    dtFreeNavMesh(mesh);
    error = "Detour could not set up the mesh";
    return nullptr;
  }

  TileBuilder builder(in, ground, obstacles, bmin, bmax);
  // One slot per tile, sized before the threads start. Each index is handed out once, so workers
  // write to separate slots and need no lock.
  std::vector<Tile> tiles(static_cast<size_t>(tw) * th);
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    // A failure stops every thread from starting another tile; the ones in progress finish. On a
    // grid 5 wide, index 7 is tile x 2, z 1.
    for (int i = next++; i < static_cast<int>(tiles.size()) && !failed; i = next++)
      if (!builder.Build(i % tw, i / tw, tiles[i])) failed = true;
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (int w = 1; w < WorkerCount(s.buildThreads, static_cast<int>(tiles.size())); ++w)
    workers.emplace_back(work);
  work();
  // The workers use locals of this function, and the tiles may be read only once all of them are
  // done.
  for (std::thread& t : workers) t.join();

  for (Tile& t : tiles) {
    if (!t.data) continue;
    // On success the flag hands the buffer to the mesh; otherwise it is still ours to free. After
    // a failure the loop carries on so that the remaining buffers are freed too.
    if (failed || dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(t.data);
      failed = true;
    }
  }
  if (failed) {
    // Also frees the buffers of tiles that were already added.
    dtFreeNavMesh(mesh);
    error = "Recast failed to build a tile";
    return nullptr;
  }
  return mesh;
}

}  // namespace engine
