/*
 * Checks the generated city plan as plain data, without a scene or physics. One test generates
 * plans from chosen seeds and compares them; the others read the shared default plan through
 * Plan(). They check that footprints keep clear of one another, that entrances open onto
 * sidewalks, that cars and pedestrians stay on their own ground, and that spawn points and
 * navigation input fit the layout. Routes are closed loops, so the waypoint index wraps round, and
 * each segment is sampled at steps along its length.
 */
#include "content/city/CityPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace content {
namespace {

const CityPlan& Plan() {
  return CityPlan::Default();
}

// One centimetre of tolerance. The traffic test uses this to decide which axis a segment runs
// along.
bool Near(float a, float b) {
  return std::abs(a - b) < 0.01f;
}

TEST(CityPlan, IsTheSameForTheSameSeedAndVariesTheBuildingsWithIt) {
  const CityPlan a = CityPlan::Generate(7), b = CityPlan::Generate(7), c = CityPlan::Generate(8);
  ASSERT_EQ(a.buildings.size(), b.buildings.size());
  for (size_t i = 0; i < a.buildings.size(); ++i) {
    EXPECT_EQ(a.buildings[i].footprint.minX, b.buildings[i].footprint.minX);
    EXPECT_EQ(a.buildings[i].height, b.buildings[i].height);
    EXPECT_EQ(a.buildings[i].colour, b.buildings[i].colour);
  }
  EXPECT_EQ(a.anchors.size(), b.anchors.size());
  // A different building count already settles it. The loop below runs only when the counts are
  // equal, so an index valid for `a` is valid for `c` too.
  bool differs = a.buildings.size() != c.buildings.size();
  for (size_t i = 0; !differs && i < a.buildings.size(); ++i)
    differs = a.buildings[i].height != c.buildings[i].height;
  EXPECT_TRUE(differs);
  // Landmarks, and so every level's places, do not depend on the seed.
  EXPECT_EQ(a.Anchor("bank.steps")->position, c.Anchor("bank.steps")->position);
  // Comparing addresses shows that Default() hands back one shared plan and does not generate a
  // new one per call.
  EXPECT_EQ(&CityPlan::Default(), &CityPlan::Default());
}

TEST(CityPlan, HasAFewHundredBuildingsAndEveryLandmarkTheMissionsNeed) {
  EXPECT_GE(Plan().buildings.size(), 200u);
  EXPECT_LE(Plan().buildings.size(), 500u);
  for (const char* name :
       {"hospital",  "central_plaza", "bank",          "jewellery_shop",  "police_station",
        "museum",    "docks",         "petrol_pump",   "apartment_tower", "office_tower",
        "trio_drop", "prison",        "arena_stadium", "arena_prison",    "arena_market",
        "arena_lab", "person_hit",    "accident",      "ambulance",       "street_terror",
        "highstreet"})
    EXPECT_NE(Plan().FindLandmark(name), nullptr) << name;
  EXPECT_NE(Plan().Anchor("office_tower.helipad"), nullptr);
  EXPECT_NE(Plan().Anchor("crossing.-50.100"), nullptr);
}

TEST(CityPlan, KeepsBuildingsOffStreetsParksLandmarksAndEachOther) {
  const auto& p = Plan();
  for (const Building& b : p.buildings) {
    const Rect f = b.footprint;
    EXPECT_TRUE(p.InsideMap(f.minX, f.minZ) && p.InsideMap(f.maxX, f.maxZ)) << b.id;
    for (const Street& s : p.streets) EXPECT_FALSE(f.Overlaps(s.Corridor())) << b.id;
    for (const Landmark& l : p.landmarks) EXPECT_FALSE(f.Overlaps(l.footprint)) << b.id << l.name;
    for (const Park& park : p.parks) EXPECT_FALSE(f.Overlaps(park.area)) << b.id << park.name;
  }
  for (size_t i = 0; i < p.buildings.size(); ++i)
    for (size_t j = i + 1; j < p.buildings.size(); ++j)
      EXPECT_FALSE(p.buildings[i].footprint.Overlaps(p.buildings[j].footprint)) << i << " " << j;
  for (const Landmark& l : p.landmarks) {
    for (const Landmark& other : p.landmarks)
      if (&l != &other && !l.onStreet && !other.onStreet) {
        // Landmarks that lie on a street are left out of this comparison, on either side of the
        // pair. The remaining pairs are visited in both orders.
        EXPECT_FALSE(l.footprint.Overlaps(other.footprint)) << l.name << other.name;
      }
    for (const Box& s : l.structures)
      for (const Street& st : p.streets)
        EXPECT_FALSE(s.Footprint().Overlaps(st.Corridor())) << l.name;
  }
}

TEST(CityPlan, OpensEveryLandmarkOntoAStreet) {
  const auto& p = Plan();
  for (const Landmark& l : p.landmarks) {
    ASSERT_FALSE(l.entrances.empty()) << l.name;
    for (const Pose& e : l.entrances) {
      // An entrance's yaw points into the landmark: yaw 0 gives (0, 0, 1) and yaw 90 gives (1, 0,
      // 0), so subtracting `in` from the position steps back out towards the street.
      const Vector3 in{std::sin(e.yaw * engine::Mathf::Deg2Rad), 0,
                       std::cos(e.yaw * engine::Mathf::Deg2Rad)};
      if (l.onStreet) {
        // A landmark on the street has no sidewalk to cross, so its entrance has to be on the
        // carriageway itself and the checks below do not apply.
        EXPECT_TRUE(p.OnCarriageway(e.position.x, e.position.z)) << l.name;
        continue;
      }
      const Vector3 outside = e.position - in * 1.5f;
      EXPECT_TRUE(p.OnSidewalk(outside.x, outside.z)) << l.name;
      // The way from the sidewalk through the entrance is clear.
      for (float d = -1.5f; d <= 1.5f; d += 0.5f)
        EXPECT_TRUE(p.IsOpenGround(e.position + in * d, 1.0f)) << l.name << " at " << d;
    }
  }
}

TEST(CityPlan, DrivesClosedTrafficLoopsOnTheRightLaneTurningAtCrossings) {
  const auto& p = Plan();
  ASSERT_GE(p.trafficLoops.size(), 5u);
  for (const TrafficLoop& loop : p.trafficLoops) {
    EXPECT_GT(loop.speed, 0);
    const size_t n = loop.waypoints.size();
    ASSERT_GE(n, 4u);
    for (size_t i = 0; i < n; ++i) {  // the last segment closes the loop
      // The modulo joins the last waypoint to the first. With four waypoints, i = 3 gives b =
      // waypoint 0 and c = waypoint 1, so the closing segment and the turn after it are checked
      // like the others.
      const Vector3 a = loop.waypoints[i], b = loop.waypoints[(i + 1) % n];
      const Vector3 c = loop.waypoints[(i + 2) % n];
      // The != acts as an exclusive or: exactly one of x and z stays the same. That rejects a
      // diagonal segment and also one of zero length, which would have no heading to normalise
      // below.
      ASSERT_TRUE(Near(a.x, b.x) != Near(a.z, b.z)) << "car " << loop.car << " segment " << i;
      const Vector3 heading = engine::Vec3::Normalized(b - a);
      // A quarter turn clockwise seen from above: heading +Z (0, 0, 1) gives right = +X (1, 0, 0),
      // and heading +X gives right = -Z.
      const Vector3 right{heading.z, 0, -heading.x};
      // Lateral offset from the centre line of the street the segment runs along.
      const float centre = Near(a.x, b.x) ? std::round(a.x / 50) * 50 : std::round(a.z / 50) * 50;
      // Streets are taken to run along multiples of 50, so x = 52 rounds to centre 50 and is 2 off
      // it. Heading +Z, right.x is 1 and the lateral offset is +2; heading -Z, right.x is -1 and
      // the same x gives -2, the wrong lane. The sign thus ties the lane to the direction of
      // travel.
      const float lateral = Near(a.x, b.x) ? (a.x - centre) * right.x : (a.z - centre) * right.z;
      EXPECT_NEAR(lateral, CityPlan::kLaneOffset, 0.01f) << "car " << loop.car << " segment " << i;
      for (float t = 0; t <= 1; t += 0.1f) {
        const Vector3 q = a + (b - a) * t;
        // Rounding in `t` may end the loop just short of b, but b is also sampled as the start of
        // the next segment.
        EXPECT_TRUE(p.OnCarriageway(q.x, q.z)) << "car " << loop.car;
      }
      // The dot product of the two unit headings is 1 when the car goes straight on and 0 for a
      // right-angle turn, so a value below 0.99 means that the route bends at b.
      if (engine::Vec3::Dot(heading, engine::Vec3::Normalized(c - b)) < 0.99f) {
        bool atCrossing = false;
        for (const Intersection& x : p.intersections) atCrossing |= x.Area().Contains(b.x, b.z);
        EXPECT_TRUE(atCrossing) << "car " << loop.car << " turns off a crossing";
      }
    }
  }
}

TEST(CityPlan, WalksPedestriansOnSidewalks) {
  const auto& p = Plan();
  ASSERT_GE(p.pedestrianPaths.size(), 5u);
  for (const PedestrianPath& path : p.pedestrianPaths) {
    const size_t n = path.waypoints.size();
    for (size_t i = 0; i < n; ++i) {
      const Vector3 a = path.waypoints[i], b = path.waypoints[(i + 1) % n];
      for (float t = 0; t <= 1; t += 0.1f) {
        const Vector3 q = a + (b - a) * t;
        // Checking points between the waypoints, not just the waypoints, catches a path whose ends
        // are on sidewalks but which cuts across a street.
        EXPECT_TRUE(p.OnSidewalk(q.x, q.z)) << q.x << "," << q.z;
      }
    }
  }
}

TEST(CityPlan, PutsSpawnPointsOnOpenGroundOrRoofsWithRoomForEveryWave) {
  const auto& p = Plan();
  for (const SpawnGroup& g : p.spawnGroups) {
    EXPECT_GE(g.points.size(), 8u) << g.name;
    // A group may mix ground and roof points, since each point has to pass just one of the two
    // tests.
    for (const Pose& s : g.points)
      EXPECT_TRUE(p.IsOpenGround(s.position, 1.0f) || p.IsOnRoof(s.position, 1.0f)) << g.name;
  }
  for (const char* arena : {"arena_stadium", "arena_prison", "arena_market", "arena_lab"})
    EXPECT_NE(p.FindSpawnGroup(arena), nullptr) << arena;
}

TEST(CityPlan, GivesNavigationEveryBuildingAsAnObstacleOverWalkableGround) {
  const auto& p = Plan();
  EXPECT_GE(p.obstacles.size(), p.buildings.size());
  // Ground cover: every street, every block.
  EXPECT_GE(p.walkable.size(), p.streets.size() + p.blocks.size());
  EXPECT_TRUE(p.IsOpenGround({0, 0, 0}, 2));
  // Multiplying by {1, 0, 1} sets the height of the building's centre to 0, so the question is
  // about the ground under the building and not about a point halfway up it.
  EXPECT_FALSE(p.IsOpenGround(p.buildings[0].Volume().centre * Vector3{1, 0, 1}, 0));
  EXPECT_TRUE(p.IsOnRoof(p.Anchor("office_tower.helipad")->position, 2));
}

}  // namespace
}  // namespace content
