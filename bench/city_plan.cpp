// Cost of generating the city plan and of reading the level table against it.
#include <benchmark/benchmark.h>

#include "content/city/CityPlan.h"
#include "content/city/LevelTable.h"

namespace {

// Runs two timed loops. One generates a plan from the next seed on each pass, so its time averages
// over many seeds instead of measuring one layout. The other reads the level file again on each
// pass against one plan obtained before timing starts.
void BM_GenerateCityPlan(benchmark::State& state) {
  std::uint64_t seed = content::CityPlan::kDefaultSeed;
  size_t buildings = 0, obstacles = 0;
  for (auto _ : state) {
    content::CityPlan plan = content::CityPlan::Generate(seed++);
    buildings = plan.buildings.size();
    obstacles = plan.obstacles.size();
    benchmark::DoNotOptimize(plan);
  }
  // Both counters describe the last plan generated, since each pass overwrites the sizes.
  state.counters["buildings"] = static_cast<double>(buildings);
  state.counters["obstacles"] = static_cast<double>(obstacles);
}
BENCHMARK(BM_GenerateCityPlan)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelTable(benchmark::State& state) {
  const content::CityPlan& plan = content::CityPlan::Default();
  const std::string path = std::string(MR_SOURCE_DIR) + "/content/data/levels.json";
  for (auto _ : state) benchmark::DoNotOptimize(content::LevelTable::Load(path, plan));
}
BENCHMARK(BM_LoadLevelTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
