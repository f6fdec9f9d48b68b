#pragma once
// The city the game is played in, as plain data for the scene builders: streets and crossings,
// blocks, buildings, parks, landmarks with their entrances and named spots, traffic and
// pedestrian routes, navigation input and spawn points. The plan covers x, z in [-200, 200]
// with the ground top at y = 0. The street grid and the landmarks are fixed; the seed varies the
// ordinary buildings and park trees. Generation is deterministic for a seed and does not touch
// the game's random generator.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/Shapes.h"

namespace content {

enum class StreetAxis { X, Z };  // the world axis the street runs along

// A two-lane street with a sidewalk on each side. Traffic keeps right: a car heading along the
// street drives on the lane right of the centre line (heading +Z it drives at x = offset + 2.5).
struct Street {
  int id = 0;
  StreetAxis axis = StreetAxis::X;
  float offset = 0;        // the centre line's coordinate on the other axis
  float from = 0, to = 0;  // extent along its own axis

  Rect Carriageway() const;
  Rect Corridor() const;  // carriageway and both sidewalks
};

struct Intersection {
  Vector3 centre{0, 0, 0};
  int streetX = 0, streetZ = 0;  // ids of the crossing streets
  Rect Area() const;             // the square where the two carriageways cross
};

enum class BlockUse { Buildings, Park, Landmark };

// The ground between streets (or between a street and the edge of the map).
struct Block {
  int column = 0, row = 0;  // 0..7 west to east, south to north
  Rect ground;
  BlockUse use = BlockUse::Buildings;
  std::string name;  // the landmark's or park's name, empty for ordinary blocks
};

struct Building {
  int id = 0;
  int block = 0;  // index into CityPlan::blocks
  Rect footprint;
  float height = 0;
  engine::Color colour;
  int style = 0;              // facade style, 0..3
  int windowPattern = 0;      // 0..5
  bool landableRoof = false;  // flat roof big enough for the robot to land on

  Box Volume() const { return Box::OnGround(footprint, height); }
};

struct Park {
  std::string name;
  Rect area;
  bool plaza = false;  // paved, no trees
  std::vector<Box> trees;
};

// A place the missions need. `footprint` is the whole lot (or, for places on a street, the stretch
// of street the scene uses); nothing else is built there. Its named spots are anchors of the
// plan named "<landmark>.<spot>".
struct Landmark {
  std::string name;
  Rect footprint;
  bool onStreet = false;
  engine::Color colour;
  std::vector<Box> structures;  // solid parts: buildings, walls, pumps, containers
  std::vector<Pose> entrances;  // the way in from a street, facing into the landmark
};

// A car's closed route: the last waypoint leads back to the first. Waypoints lie on lane centres
// at street crossings; the car drives between consecutive ones in a straight line.
struct TrafficLoop {
  int car = 0;
  std::vector<Vector3> waypoints;
  float speed = 0;  // metres per second
};

// A pedestrian's closed walk along the sidewalks around a block.
struct PedestrianPath {
  std::vector<Vector3> waypoints;
};

// Ground (or roof) a character may walk on, at height y.
struct WalkableArea {
  Rect area;
  float y = 0;
};

// Where soldiers, criminals or enemy robots appear, facing the place they guard or attack.
struct SpawnGroup {
  std::string name;
  std::vector<Pose> points;
};

class CityPlan {
 public:
  static constexpr float kHalfSize = 200;
  static constexpr float kStreetSpacing = 50;
  static constexpr float kCarriageHalfWidth = 5;
  static constexpr float kSidewalkWidth = 3;
  static constexpr float kLaneOffset = 2.5f;  // lane centre from the street's centre line
  static constexpr std::uint64_t kDefaultSeed = 20261223;

  static CityPlan Generate(std::uint64_t seed);
  // The plan of the shipped game, generated on first use and kept for the process.
  static const CityPlan& Default();

  std::uint64_t seed = 0;
  std::vector<Street> streets;
  std::vector<Intersection> intersections;
  std::vector<Block> blocks;
  std::vector<Building> buildings;
  std::vector<Park> parks;
  std::vector<Landmark> landmarks;
  std::vector<TrafficLoop> trafficLoops;  // index = traffic car number
  std::vector<PedestrianPath> pedestrianPaths;
  std::vector<WalkableArea> walkable;  // navigation input: ground and landable roofs
  std::vector<Box> obstacles;          // navigation input: buildings, structures, props
  std::vector<SpawnGroup> spawnGroups;
  // Named places: "<landmark>.<spot>" and "crossing.<x>.<z>" for every street crossing.
  std::map<std::string, Pose, std::less<>> anchors;

  const Pose* Anchor(std::string_view name) const;
  const Landmark* FindLandmark(std::string_view name) const;
  const SpawnGroup* FindSpawnGroup(std::string_view name) const;

  bool InsideMap(float x, float z) const;
  bool OnCarriageway(float x, float z) const;
  bool OnSidewalk(float x, float z) const;
  // Ground level, inside the map, and at least `clearance` metres from every obstacle.
  bool IsOpenGround(const Vector3& p, float clearance) const;
  // On a landable roof, at least `clearance` metres inside its edges.
  bool IsOnRoof(const Vector3& p, float clearance) const;
};

}  // namespace content
