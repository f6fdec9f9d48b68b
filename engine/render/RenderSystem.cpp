#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
RenderSystem* installed = nullptr;
}

RenderSystem::RenderSystem() {
  installed = this;
  // What the last frame showed: which camera rendered, the blur, the draw calls.
  StateDump::RegisterSection("render", [this] {
    Camera* cam = Camera::Current();
    const FramePacket& p = renderer_.packet();
    return nlohmann::json{
        {"camera", cam ? nlohmann::json(cam->gameObject().Path()) : nlohmann::json()},
        {"radialBlur", p.radialBlur},
        {"drawCalls", renderer_.stats().drawCalls},
        {"particles", p.particles.size()}};
  });
}

RenderSystem::~RenderSystem() {
  if (installed != this) return;
  installed = nullptr;
  StateDump::UnregisterSection("render");
}

RenderSystem* RenderSystem::Instance() { return installed; }

void RenderSystem::SetViewport(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void RenderSystem::Render() { renderer_.RenderFrame(width_, height_); }

}  // namespace engine
