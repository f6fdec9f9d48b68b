#pragma once
// What draws a planned frame: the GL 3.3 core backend on the desktop, the null backend headless.
// A backend keeps GPU copies of meshes and textures keyed by their ids and frees them when the
// CPU objects go away.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FramePacket.h"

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

 protected:
  RenderStats stats_;
};

// Draws nothing and calls no GL; counts what a real backend would issue.
class NullBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void Submit(const FramePacket& packet) override { stats_ = RenderStats::Planned(packet); }
};

}  // namespace engine
