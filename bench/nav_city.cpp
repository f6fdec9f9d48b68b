// Navigation over the standard city: 400 m x 400 m ground with the 300 buildings of the city
// workload (same generator and formulas), as obstacle boxes.
//   BM_NavMeshBuild/threads   a fresh build (cache cleared each time), 1 and 4 worker threads
//   BM_NavMeshCachedReload    a scene load whose builder takes the cached mesh and places 30 agents
//   BM_CrowdStep/Ours         one navigation step of 30 NavMeshAgents (transforms written)
//   BM_CrowdStep/Bare         one dtCrowd::update of the same 30 agents on the same mesh
// Each agent walks back and forth between two street points, in both crowd cases alike.
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavigationSystem.h"

namespace {
using namespace engine;

// Generates one repeatable city, turns it into a navigation mesh and times building it, reloading
// it and walking agents over it. Fixed seeds make the obstacles and trips identical on each run.
// The cases with a scene add a local NavigationSystem to the Runtime before loading, and must
// unload the scene before removing that system. Both crowd cases send an agent back the other way
// when it arrives, so the load never dies down.
constexpr int kAgents = 30;
constexpr float kStep = 1.0f / 60;

struct XorShift {
  // Must start non-zero, because shifts and xors would keep a zero state at zero for good.
  uint32_t x;
  double u() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Dividing by 2^32 keeps the result below 1, so int(4 * u()) is at most 3 and always a valid
    // street index.
    return x / 4294967296.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * u(); }
};

NavMeshBuildInput City(int threads, int tileSize = NavMeshBuildSettings{}.tileSize) {
  NavMeshBuildInput in;
  in.settings.buildThreads = threads;
  in.settings.tileSize = tileSize;
  in.AddRectangle({0, 0, 0}, 400, 400);
  XorShift r{0x9E3779B9u};
  for (int bz = 0; bz < 5; ++bz)
    for (int bx = 0; bx < 5; ++bx)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
          double cx = -160 + 80.0 * bx, cz = -160 + 80.0 * bz;
          // Width, depth and height take successive draws in this order; reordering them, or the
          // loops around them, changes the whole city.
          double wx = r.Range(8, 30), wz = r.Range(8, 30), h = r.Range(10, 80);
          double lx = cx - 22.5 + 15 * i, lz = cz - 20 + 20 * j;
          // Keeps the footprint within 30 m of the block's centre. With cx = -160, i = 0 and wx =
          // 30, lx is -182.5 and the limits are -175 and -145, so x becomes -175 and the building
          // spans -190 to -160.
          double x = std::clamp(lx, cx - 30 + wx / 2, cx + 30 - wx / 2);
          double z = std::clamp(lz, cz - 30 + wz / 2, cz + 30 - wz / 2);
          // The second argument holds half extents; centring at h / 2 stands the box on the
          // ground.
          in.AddObstacle(Vector3(float(x), float(h / 2), float(z)),
                         Vector3(float(wx / 2), float(h / 2), float(wz / 2)));
        }
  return in;
}

// A point on an inner street, as the workload's street point with height 0.
Vector3 StreetPoint(XorShift& r) {
  const double streets[] = {-120, -40, 40, 120};
  int axis = int(2 * r.u()), line = int(4 * r.u());
  // Blocks centred at -160 and -80 end at -130 and -110 at most, leaving a 20 m street around
  // -120. A lateral offset of up to 9 therefore stays at least 1 m from the walls.
  double along = r.Range(-120, 120), lateral = r.Range(-9, 9);
  // Discards one draw; removing it would shift every later point in the sequence.
  r.u();
  double c = streets[line] + lateral;
  return axis == 0 ? Vector3(float(c), 0, float(along)) : Vector3(float(along), 0, float(c));
}

struct Trips {
  std::vector<Vector3> a, b;
  int done = 0;  // trips finished, to show the agents really walk
  Trips() {
    XorShift r{0x85EBCA6Bu};
    for (int k = 0; k < kAgents; ++k) a.push_back(StreetPoint(r)), b.push_back(StreetPoint(r));
  }
};

std::shared_ptr<const NavMesh> CityMesh() {
  static std::shared_ptr<const NavMesh> mesh = NavMesh::Build(City(0));
  return mesh;
}

void BM_NavMeshBuild(benchmark::State& state) {
  NavMeshBuildInput in = City(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::shared_ptr<const NavMesh> mesh;
  for (auto _ : state) {
    NavMesh::ClearCache();
    mesh = NavMesh::Build(in);
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["tiles"] = mesh ? mesh->tileCount() : 0;
  state.counters["polygons"] = mesh ? mesh->polygonCount() : 0;
  NavMesh::ClearCache();
}
BENCHMARK(BM_NavMeshBuild)
    ->ArgsProduct({{1, 4}, {64, 128}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BuildCityScene(Scene&) {
  // Drawn once and kept, so reloads don't pay for generating the trips.
  static Trips trips;
  // City(0) is generated again on each load, so the reload time includes producing the 300 boxes
  // as well as obtaining the mesh.
  NavMesh::SetActive(NavMesh::Build(City(0)));
  for (int k = 0; k < kAgents; ++k) {
    GameObject* o = GameObject::Create("Soldier" + std::to_string(k));
    o->transform().SetPosition(trips.a[k]);
    o->AddComponent<NavMeshAgent>();
  }
}

void BM_NavMeshCachedReload(benchmark::State& state) {
  NavigationSystem nav;
  Runtime::Instance().AddSystem(&nav);
  SceneManager::Register("NavCity", BuildCityScene);
  // Makes sure the shared mesh has been built before the count is read, so that first build
  // doesn't show up in "rebuilds".
  CityMesh();
  int builds = NavMesh::BuildCount();
  for (auto _ : state) {
    SceneManager::LoadScene("NavCity");
    // Performs the requested load at once, without running a frame.
    SceneManager::ApplyPendingLoad();
  }
  state.counters["rebuilds"] = NavMesh::BuildCount() - builds;
  SceneManager::UnloadActive();
  Runtime::Instance().RemoveSystem(&nav);
}
BENCHMARK(BM_NavMeshCachedReload)->Unit(benchmark::kMicrosecond);

void BM_CrowdStepOurs(benchmark::State& state) {
  NavigationSystem nav;
  Runtime::Instance().AddSystem(&nav);
  SceneManager::Register("NavCity", BuildCityScene);
  SceneManager::LoadScene("NavCity");
  SceneManager::ApplyPendingLoad();
  // Uses the same seed as the scene builder's trips, so trips.a[k] is where agent k already
  // stands.
  Trips trips;
  std::vector<NavMeshAgent*> agents;
  std::vector<bool> toB(kAgents, true);
  for (int k = 0; k < kAgents; ++k) {
    agents.push_back(GameObject::Find("Soldier" + std::to_string(k))->GetComponent<NavMeshAgent>());
    agents[k]->SetDestination(trips.b[k]);
  }
  auto frame = [&] {
    NavigationSystem::Step(kStep);
    // Having no path counts as arrival: the direction flips, so an agent that reached b is sent to
    // a.
    for (int k = 0; k < kAgents; ++k)
      if (!agents[k]->hasPath()) {
        ++trips.done;
        toB[k] = !toB[k];
        agents[k]->SetDestination(toB[k] ? trips.b[k] : trips.a[k]);
      }
  };
  // Five simulated seconds of walking before timing starts; trips finished here are included in
  // the counter.
  for (int i = 0; i < 300; ++i) frame();
  for (auto _ : state) frame();
  state.counters["trips"] = trips.done;
  SceneManager::UnloadActive();
  Runtime::Instance().RemoveSystem(&nav);
}
// A fixed 6000 steps, or 100 simulated seconds, gives both crowd cases the same amount of walking
// per repetition.
BENCHMARK(BM_CrowdStepOurs)
    ->Iterations(6000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_CrowdStepBare(benchmark::State& state) {
  // Held for the whole function, because m and the crowd refer to data owned by this mesh.
  std::shared_ptr<const NavMesh> mesh = CityMesh();
  const NavMesh::Impl& m = mesh->impl();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(256, 2, m.mesh);
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  // Zeroing also leaves obstacleAvoidanceType at 0, which selects the avoidance settings stored in
  // slot 0 above.
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = 6;
  p.pathOptimizationRange = 15;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  Trips trips;
  // Half extents of the search boxes: starts must lie close to the mesh, while destinations may
  // snap from up to 8 m sideways and 64 m vertically.
  const float ext[3] = {1, 2, 1}, destExt[3] = {8, 64, 8};
  std::vector<int> ids;
  std::vector<bool> toB(kAgents, true);
  auto request = [&](int k) {
    const Vector3& t = toB[k] ? trips.b[k] : trips.a[k];
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reads three consecutive floats from &t.x, so this depends on x, y and z being
    // adjacent in Vector3.
    m.query->findNearestPoly(&t.x, destExt, &m.filter, &ref, nearest);
    crowd->requestMoveTarget(ids[k], ref, nearest);
  };
  for (int k = 0; k < kAgents; ++k) {
    dtPolyRef ref = 0;
    float nearest[3];
    m.query->findNearestPoly(&trips.a[k].x, ext, &m.filter, &ref, nearest);
    // The id must be stored before request(k), which looks it up in ids.
    ids.push_back(crowd->addAgent(nearest, &p));
    request(k);
  }
  auto frame = [&] {
    crowd->update(kStep, nullptr);
    for (int k = 0; k < kAgents; ++k) {
      const dtCrowdAgent* ag = crowd->getAgent(ids[k]);
      // Arrived when the target is valid and the only corner left is the path's end, less than 0.1
      // m away. Testing ncorners > 0 first keeps the index ncorners - 1 from becoming -1.
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
          (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) && ag->ncorners == 1 &&
          dtVdist(ag->npos, ag->cornerVerts) < 0.1f) {
        ++trips.done;
        toB[k] = !toB[k];
        request(k);
      }
    }
  };
  for (int i = 0; i < 300; ++i) frame();
  for (auto _ : state) frame();
  state.counters["trips"] = trips.done;
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_CrowdStepBare)
    ->Iterations(6000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
