#pragma once
// Puts a renderer's frame statistics (draw calls, triangles, static batches) on a benchmark.
#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"

namespace bench {

inline void ReportRenderStats(benchmark::State& state, const engine::Renderer& r) {
  const engine::RenderStats& s = r.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["meshDraws"] = s.meshDrawCalls;
  state.counters["shadowDraws"] = s.shadowDrawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["staticBatches"] = r.staticBatchCount();
}

}  // namespace bench
