#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {
namespace {
RenderSystem* installed = nullptr;
}

RenderSystem::RenderSystem() {
  installed = this;
}
RenderSystem::~RenderSystem() {
  if (installed == this) installed = nullptr;
}
RenderSystem* RenderSystem::Instance() {
  return installed;
}

void RenderSystem::SetViewport(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void RenderSystem::Render() {
  renderer_.RenderFrame(width_, height_);
}

}  // namespace engine
