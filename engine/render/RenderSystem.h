#pragma once
// The renderer in the frame loop: after LateUpdate it draws the active camera's view and the UI
// on top at the current viewport size. Headless runs keep the null backend, which still plans
// every frame; the desktop app swaps in the GL backend once its window exists. The state dump
// gets a "render" section: the camera that rendered (its path), radialBlur, drawCalls, particles.
#include <memory>

#include "engine/core/EngineSystem.h"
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

  void Render() override;
  void SceneUnloaded() override { renderer_.SceneUnloaded(); }

 private:
  Renderer renderer_;
  int width_ = 1280, height_ = 720;
};

}  // namespace engine
