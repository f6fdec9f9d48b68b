#pragma once
// What draws a planned frame: the GL 3.3 core backend on the desktop, the null backend headless.
// A backend keeps GPU copies of meshes and textures keyed by their ids and frees them when the
// CPU objects go away, and tallies the bytes it asks the driver to hold.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/GpuMemory.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual void Submit(const FramePacket& packet) = 0;
  // The last frame's pixels, RGBA, top row first; false when the backend has none.
  virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    (void)width, (void)height, (void)rgba;
    return false;
  }
  // The window's drawable size in pixels. A portrait window shows the landscape frame turned a
  // quarter anticlockwise (GL backend); ReadPixels then gives the window as the player sees it.
  virtual void SetWindowSize(int width, int height) { (void)width, (void)height; }
  // Blocks until the GPU has finished the submitted work (benchmarks).
  virtual void WaitForGpu() {}
  const RenderStats& stats() const { return stats_; }
  const GpuMemoryTally& memory() const { return memory_; }
  // The shadow map a GL backend makes at start, proving the depth format can be drawn into;
  // each frame's preset then sizes it.
  static constexpr int kStartShadowMapSize = 16;

 protected:
  RenderStats stats_;
  GpuMemoryTally memory_;
};

// Draws nothing and calls no GL; counts what a real backend would issue, and tallies what it
// would hold: the textures and meshes the frames drew (until they are destroyed), the streaming
// buffers they filled and the render targets their presets use.
class NullBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void Submit(const FramePacket& packet) override;

 private:
  void TallyObjects(const FramePacket& packet);
  void TallyStreams(const FramePacket& packet);
  void TallyTargets(const FramePacket& packet);

  std::vector<uint64_t> dead_;
  int64_t streamCapacity_[5] = {};
  int shadowMapSize_ = kStartShadowMapSize;
  QualityPreset lastQuality_;
  bool drewScene_ = false;
};

}  // namespace engine
