#pragma once
// The renderer in the frame loop: after LateUpdate it draws the active camera's view and the UI
// on top at the current viewport size. Headless runs keep the null backend, which still plans
// every frame; the desktop app swaps in the GL backend once its window exists. The state dump
// gets a "render" section: the camera that rendered (its path), radialBlur, drawCalls (with the
// mesh, shadow, particle, post and UI shares), the main view's triangles, particles, the quality
// preset, the passes run, and the bytes the backend holds in the GL driver (gpuBytes, of them
// gpuTextureBytes, gpuBufferBytes and gpuTargetBytes; gpuPeakBytes, the most so far): headless,
// what the frames planned so far would have had a driver hold.
//
// A run without a screen (headless) plans a frame only when something will read it: the state
// dump asks for the frame before it with PlanNextFrame, and a dump nobody foresaw plans the
// scene as it stands when it is written. Nothing else in the game reads the plan.
//
// The graphics preset is the saved "graphicsQuality" (0 low, 1 medium, 2 high), read when the
// first frame is drawn (so a script's `pref` before start sets it). Without one, a backend that
// can wait for its GPU probes the first frames of a 3D view at high, then switches to the preset
// the device manages and saves it; the null backend stays at high and saves nothing.
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/QualityProbe.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // The installed render system, or null.
  static RenderSystem* Instance();

  Renderer& renderer() { return renderer_; }
  void SetViewport(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The preset from the next frame on, saved for the next start (the settings page).
  void SetQuality(RenderQuality quality);
  RenderQuality quality() const { return renderer_.quality(); }
  // True until the preset is known (saved, set, or probed).
  bool probing() const { return !settled_ || probe_ != nullptr; }

  // On demand, frames are planned only when PlanNextFrame asked for them (headless runs).
  void SetPlanOnDemand(bool onDemand) { onDemand_ = onDemand; }
  bool planOnDemand() const { return onDemand_; }
  void PlanNextFrame() { planNext_ = true; }

  void Render() override;
  void SceneUnloaded() override { renderer_.SceneUnloaded(); }

 private:
  void Settle();
  void FinishProbe();

  Renderer renderer_;
  int width_ = 1280, height_ = 720;
  bool settled_ = false;
  bool onDemand_ = false;
  bool planNext_ = false;
  bool lastPlanned_ = false;  // the last frame was planned, so the dump can read it as it is
  std::unique_ptr<QualityProbe> probe_;
};

}  // namespace engine
