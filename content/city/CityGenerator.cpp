// The generator's fixed skeleton (streets, blocks, traffic, pedestrians, navigation input) and
// the seeded parts (buildings, park trees). Landmarks and spawn points live in their own files.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/city/CityGeneration.h"

namespace content {

using namespace generation;

// The order matters. LayStreets creates the blocks that later steps look up, parks claim theirs
// before PlaceBuildings fills those still marked for buildings, and CollectNavigation reads the
// finished lists. Parks and buildings draw from one random stream, so an extra draw in the parks
// changes every building after it.
CityPlan CityPlan::Generate(std::uint64_t seed) {
  CityPlan plan;
  plan.seed = seed;
  SeededRandom random(seed);
  LayStreets(plan);
  PlaceLandmarks(plan);
  PlaceParks(plan, random);
  PlaceBuildings(plan, random);
  PlanTraffic(plan);
  PlanPedestrians(plan);
  CollectNavigation(plan);
  PlaceSpawns(plan);
  return plan;
}

namespace generation {

std::uint64_t SeededRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float SeededRandom::Value() {
  // The top 24 bits fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(Next() >> 40) / 16777216.0f;
}

float SeededRandom::Range(float lo, float hi) {
  return lo + (hi - lo) * Value();
}

int SeededRandom::Range(int lo, int hiExclusive) {
  // An empty range returns lo without a draw, so the stream does not advance. Otherwise
  // hiExclusive is left out: Range(2, 5) gives 2, 3 or 4.
  if (hiExclusive <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiExclusive - lo));
}

static constexpr int kBlocksPerSide = 8;

float Edge(int k) {
  return -CityPlan::kHalfSize + CityPlan::kStreetSpacing * static_cast<float>(k);
}

Block& BlockAt(CityPlan& plan, int column, int row) {
  // Blocks are stored row by row, in the order LayStreets appends them, so that step must have run
  // and both indices must be 0 to 7.
  return plan.blocks[static_cast<size_t>(row * kBlocksPerSide + column)];
}

static std::string CoordinateName(float v) {
  return std::to_string(static_cast<int>(std::lround(v)));
}

void LayStreets(CityPlan& plan) {
  const float h = CityPlan::kHalfSize;
  const float corridor = CityPlan::kCarriageHalfWidth + CityPlan::kSidewalkWidth;
  for (int k = 1; k < kBlocksPerSide; ++k) {
    // Ids equal positions in plan.streets: each k adds a Z street with an even id, then an X
    // street with the next odd one.
    const int id = static_cast<int>(plan.streets.size());
    plan.streets.push_back({id, StreetAxis::Z, Edge(k), -h, h});
    plan.streets.push_back({id + 1, StreetAxis::X, Edge(k), -h, h});
  }
  // A street along Z has a fixed x and one along X a fixed z, so each pairing of the two offsets
  // is one crossing, 7 by 7 in all. The anchor key holds the rounded coordinates, x first, as in
  // "crossing.-50.100".
  for (const Street& sx : plan.streets) {
    if (sx.axis != StreetAxis::Z) continue;
    for (const Street& sz : plan.streets) {
      if (sz.axis != StreetAxis::X) continue;
      const Vector3 c{sx.offset, 0, sz.offset};
      plan.intersections.push_back({c, sz.id, sx.id});
      plan.anchors["crossing." + CoordinateName(c.x) + "." + CoordinateName(c.z)] = {c, 0};
    }
  }
  for (int row = 0; row < kBlocksPerSide; ++row) {
    for (int column = 0; column < kBlocksPerSide; ++column) {
      Block b;
      b.column = column;
      b.row = row;
      // A block gives up the carriageway half and sidewalk on sides that face a street. The
      // outermost sides have no street, so they run to the map edge.
      b.ground = {Edge(column) + (column == 0 ? 0 : corridor),
                  Edge(row) + (row == 0 ? 0 : corridor),
                  Edge(column + 1) - (column == kBlocksPerSide - 1 ? 0 : corridor),
                  Edge(row + 1) - (row == kBlocksPerSide - 1 ? 0 : corridor)};
      plan.blocks.push_back(b);
    }
  }
}

void PlaceParks(CityPlan& plan, SeededRandom& random) {
  struct ParkPlacement {
    const char* name;
    int column, row;
  };
  static constexpr ParkPlacement kParks[] = {
      {"west_park", 1, 2}, {"east_park", 5, 3}, {"north_park", 4, 6}, {"south_park", 3, 1}};
  for (const ParkPlacement& placement : kParks) {
    Block& block = BlockAt(plan, placement.column, placement.row);
    block.use = BlockUse::Park;
    block.name = placement.name;
    Park park{placement.name, block.ground, false, {}};
    // Trees on a jittered grid, keeping the two cross paths through the middle clear.
    const Rect inner = block.ground.Expanded(-3);
    // Grid points are 5 apart and move at most 1.5 each way, so trees in neighbouring columns or
    // rows keep their centres at least 2 apart and the unit-wide boxes do not touch.
    for (float x = inner.minX; x <= inner.maxX; x += 5) {
      for (float z = inner.minZ; z <= inner.maxZ; z += 5) {
        const float tx = x + random.Range(-1.5f, 1.5f), tz = z + random.Range(-1.5f, 1.5f);
        const bool onPath =
            std::abs(tx - block.ground.CentreX()) < 4 || std::abs(tz - block.ground.CentreZ()) < 4;
        // The last test keeps about 70% of the remaining spots and draws only when the first two
        // pass. Reordering the tests would shift the random stream and change the city.
        if (onPath || !inner.Contains(tx, tz) || random.Value() > 0.7f) continue;
        park.trees.push_back(
            Box::OnGround({tx - 0.5f, tz - 0.5f, tx + 0.5f, tz + 0.5f}, random.Range(5.0f, 8.0f)));
      }
    }
    plan.parks.push_back(std::move(park));
  }
}

// Facade colours: concrete, sandstone, brick, glass blue, teal, cream, slate.
static constexpr engine::Color kPalette[] = {{0.62f, 0.62f, 0.64f, 1}, {0.78f, 0.70f, 0.55f, 1},
                                             {0.62f, 0.32f, 0.25f, 1}, {0.35f, 0.50f, 0.68f, 1},
                                             {0.30f, 0.55f, 0.55f, 1}, {0.86f, 0.83f, 0.74f, 1},
                                             {0.40f, 0.42f, 0.48f, 1}};

// Splits [lo, hi] into n parts of jittered widths.
static std::vector<float> Cuts(float lo, float hi, int n, SeededRandom& random) {
  // Returns n + 1 ascending positions with exact ends. Each inner cut moves by at most a fifth of
  // a step, so cuts cannot cross: 0 to 40 in two parts puts the cut between 16 and 24.
  std::vector<float> cuts{lo};
  const float step = (hi - lo) / static_cast<float>(n);
  for (int i = 1; i < n; ++i)
    cuts.push_back(lo + step * static_cast<float>(i) + random.Range(-0.2f, 0.2f) * step);
  cuts.push_back(hi);
  return cuts;
}

void PlaceBuildings(CityPlan& plan, SeededRandom& random) {
  static constexpr float kGap = 1.0f;  // half the alley between neighbours
  for (size_t bi = 0; bi < plan.blocks.size(); ++bi) {
    const Block& block = plan.blocks[bi];
    if (block.use != BlockUse::Buildings) continue;
    const Rect& g = block.ground;
    // Sides longer than 40 get 2 to 4 lots, shorter ones 2 or 3.
    const int nx = g.Width() > 40 ? random.Range(2, 5) : random.Range(2, 4);
    const int nz = g.Depth() > 40 ? random.Range(2, 5) : random.Range(2, 4);
    const auto xs = Cuts(g.minX, g.maxX, std::max(nx, 1), random);
    const auto zs = Cuts(g.minZ, g.maxZ, std::max(nz, 1), random);
    // Taller towards the middle of the city.
    const float centreness =
        1.0f - std::max(std::abs(g.CentreX()), std::abs(g.CentreZ())) / CityPlan::kHalfSize;
    for (size_t ix = 0; ix + 1 < xs.size(); ++ix) {
      for (size_t iz = 0; iz + 1 < zs.size(); ++iz) {
        // A skipped lot uses just this one draw and no id, so building ids stay equal to their
        // positions in plan.buildings.
        if (random.Value() < 0.06f) continue;  // a courtyard
        Building b;
        b.id = static_cast<int>(plan.buildings.size());
        b.block = static_cast<int>(bi);
        b.footprint = {xs[ix] + kGap, zs[iz] + kGap, xs[ix + 1] - kGap, zs[iz + 1] - kGap};
        // A centreness of 0.25 gives 8 + 34 * 0.125 = 12.25, which the random factor spreads to
        // heights of 7 to 17. At the very centre 42 * 1.4 would be 58.8, so the upper clamp
        // applies.
        const float base = 8 + 34 * std::pow(centreness, 1.5f);
        b.height = std::clamp(std::round(base * random.Range(0.6f, 1.4f)), 6.0f, 56.0f);
        engine::Color c = kPalette[random.Range(0, static_cast<int>(std::size(kPalette)))];
        // One shift for all three channels makes the facade lighter or darker without picking a
        // new hue.
        const float shade = random.Range(-0.06f, 0.06f);
        c.r = std::clamp(c.r + shade, 0.0f, 1.0f);
        c.g = std::clamp(c.g + shade, 0.0f, 1.0f);
        c.b = std::clamp(c.b + shade, 0.0f, 1.0f);
        b.colour = c;
        b.style = random.Range(0, 4);
        b.windowPattern = random.Range(0, 6);
        // The narrower side decides. CollectNavigation later turns such roofs into walkable areas.
        b.landableRoof = std::min(b.footprint.Width(), b.footprint.Depth()) >= 8;
        plan.buildings.push_back(b);
      }
    }
  }
}

void PlanTraffic(CityPlan& plan) {
  // Each car circles a rectangle of street centre lines clockwise seen from above (north up):
  // with traffic on the right that is the rectangle's inner lanes, so neighbouring loops use
  // opposite lanes of a shared street in opposite directions. The rectangles do not overlap.
  struct Loop {
    float x0, z0, x1, z1, speed;
  };
  static constexpr Loop kLoops[] = {{-150, -50, -50, 50, 9.0f}, {-100, -150, 0, -100, 8.0f},
                                    {50, -50, 150, 50, 10.0f},  {50, -100, 150, -50, 8.5f},
                                    {-50, 0, 50, 100, 9.5f},    {-150, 50, -50, 150, 8.0f},
                                    {0, 100, 150, 150, 10.0f},  {0, -150, 150, -100, 9.0f}};
  const float l = CityPlan::kLaneOffset;
  for (const Loop& r : kLoops) {
    TrafficLoop loop;
    loop.car = static_cast<int>(plan.trafficLoops.size());
    loop.speed = r.speed;
    // Only the starting corner is added, because the next side begins with the other one. The four
    // calls thus close the loop without duplicate points.
    auto side = [&](Vector3 from, Vector3 to) {
      // The corner, then every crossing passed on the way to the next corner.
      loop.waypoints.push_back(from);
      const Vector3 d = to - from;
      const float length = engine::Vec3::Magnitude(d);
      // A corner lies l inside its street line, so the next line is one spacing minus l away. A
      // side one spacing long adds no crossing, and one two spacings long adds the single crossing
      // in its middle.
      for (float s = CityPlan::kStreetSpacing - l; s < length - 1; s += CityPlan::kStreetSpacing)
        loop.waypoints.push_back(from + d * (s / length));
    };
    // Moving every corner inwards by the lane offset puts the car on the inner lane of all four
    // streets.
    const Vector3 sw{r.x0 + l, 0, r.z0 + l}, nw{r.x0 + l, 0, r.z1 - l};
    const Vector3 ne{r.x1 - l, 0, r.z1 - l}, se{r.x1 - l, 0, r.z0 + l};
    side(sw, nw);
    side(nw, ne);
    side(ne, se);
    side(se, sw);
    plan.trafficLoops.push_back(std::move(loop));
  }
}

void PlanPedestrians(CityPlan& plan) {
  struct Ring {
    int column, row;
  };
  static constexpr Ring kRings[] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {1, 4},
                                    {3, 5}, {4, 5}, {5, 4}, {6, 4}, {3, 6}, {6, 6}};
  // Distance from a street's centre line to the middle of its sidewalk.
  const float s = CityPlan::kCarriageHalfWidth + 0.5f * CityPlan::kSidewalkWidth;
  bool clockwise = true;
  for (const Ring& ring : kRings) {
    // This assumes a street on every side of the block, which holds for columns and rows 1 to 6.
    // An outer block has no sidewalk along the map edge.
    const float x0 = Edge(ring.column) + s, x1 = Edge(ring.column + 1) - s;
    const float z0 = Edge(ring.row) + s, z1 = Edge(ring.row + 1) - s;
    const float mx = 0.5f * (x0 + x1), mz = 0.5f * (z0 + z1);
    PedestrianPath path;
    path.waypoints = {{x0, 0, z0}, {x0, 0, mz}, {x0, 0, z1}, {mx, 0, z1},
                      {x1, 0, z1}, {x1, 0, mz}, {x1, 0, z0}, {mx, 0, z0}};
    // Rings alternate in direction through the list, the first running clockwise. A reversed path
    // starts at the middle of the z0 side instead of a corner.
    if (!clockwise) std::reverse(path.waypoints.begin(), path.waypoints.end());
    clockwise = !clockwise;
    plan.pedestrianPaths.push_back(std::move(path));
  }
}

// Walkable entries pair a rectangle with its height: streets and whole blocks at 0, landable roofs
// at the building's height. Block ground includes the area under buildings and trees, so their
// volumes are listed as obstacles as well.
void CollectNavigation(CityPlan& plan) {
  for (const Street& s : plan.streets) plan.walkable.push_back({s.Corridor(), 0});
  for (const Block& b : plan.blocks) plan.walkable.push_back({b.ground, 0});
  for (const Building& b : plan.buildings) {
    plan.obstacles.push_back(b.Volume());
    if (b.landableRoof) plan.walkable.push_back({b.footprint, b.height});
  }
  for (const Park& p : plan.parks)
    plan.obstacles.insert(plan.obstacles.end(), p.trees.begin(), p.trees.end());
  for (const Landmark& l : plan.landmarks)
    plan.obstacles.insert(plan.obstacles.end(), l.structures.begin(), l.structures.end());
}

}  // namespace generation
}  // namespace content
