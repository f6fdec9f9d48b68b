/*
 * Runs the renderer once per frame and settles which graphics preset it uses. The first Render
 * takes the saved preset or starts a probe; while a probe exists, frames with a camera are timed
 * and fed to it until it is done and its choice is saved. With planning on demand, frames nobody
 * asked for are skipped, and the state dump catches up by planning one itself.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
RenderSystem* installed = nullptr;
constexpr const char* kQualityKey = "graphicsQuality";

nlohmann::json PassNames(uint32_t passes) {
  nlohmann::json names = nlohmann::json::array();
  // Names follow the order of kAllPasses, not of the bits, so upscale comes before fxaa.
  for (RenderPass pass : kAllPasses)
    if (passes & pass) names.push_back(std::string(PassName(pass)));
  return names;
}
}  // namespace

RenderSystem::RenderSystem() {
  installed = this;
  // What the last frame showed: which camera rendered, the blur, the draw calls.
  StateDump::RegisterSection("render", [this] {
    // After a skipped frame the packet still holds an older plan, so one is made now. Setting
    // lastPlanned_ lets a second dump reuse it.
    if (onDemand_ && !lastPlanned_) {
      renderer_.RenderFrame(width_, height_);
      lastPlanned_ = true;
    }
    Camera* cam = Camera::Current();
    const FramePacket& p = renderer_.packet();
    const GpuMemoryTally& memory = renderer_.backend().memory();
    return nlohmann::json{
        {"camera", cam ? nlohmann::json(cam->gameObject().Path()) : nlohmann::json()},
        {"radialBlur", p.radialBlur},
        {"drawCalls", renderer_.stats().drawCalls},
        {"meshDraws", renderer_.stats().meshDrawCalls},
        {"shadowDraws", renderer_.stats().shadowDrawCalls},
        {"particleDraws", renderer_.stats().particleDrawCalls},
        {"postDraws", renderer_.stats().postDrawCalls},
        {"uiDraws", renderer_.stats().uiDrawCalls},
        {"triangles", renderer_.stats().triangles},
        {"particles", p.particles.size()},
        {"quality", QualityName(renderer_.quality())},
        {"passes", PassNames(renderer_.stats().passes)},
        {"gpuBytes", memory.current().total()},
        {"gpuPeakBytes", memory.peak().total()},
        {"gpuTextureBytes", memory.current().textures},
        {"gpuBufferBytes", memory.current().buffers},
        {"gpuTargetBytes", memory.current().targets}};
  });
}

RenderSystem::~RenderSystem() {
  // A system that a newer one has replaced leaves the pointer and the dump section to it.
  if (installed != this) return;
  installed = nullptr;
  StateDump::UnregisterSection("render");
}

RenderSystem* RenderSystem::Instance() {
  return installed;
}

void RenderSystem::SetViewport(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void RenderSystem::SetQuality(RenderQuality quality) {
  renderer_.SetQuality(quality);
  Prefs::SetInt(kQualityKey, static_cast<int>(quality));
  settled_ = true;
  // A choice made by hand also ends a running probe, so the probe cannot overwrite it later.
  probe_.reset();
}

void RenderSystem::Settle() {
  settled_ = true;
  if (Prefs::HasKey(kQualityKey)) {
    RenderQuality saved;
    const int value = Prefs::GetInt(kQualityKey, -1);
    if (QualityFromInt(value, saved)) {
      renderer_.SetQuality(saved);
      return;
    }
    Log::Warning("The saved graphicsQuality " + std::to_string(value) +
                 " is not 0, 1 or 2; the quality is chosen again");
  }
  // The probe's limits are meant for times at high, so high is set before the first sample.
  renderer_.SetQuality(RenderQuality::High);
  // High is not saved here, because only SetQuality writes the preference.
  if (std::string_view(renderer_.backend().name()) != "null")
    probe_ = std::make_unique<QualityProbe>();
}

void RenderSystem::FinishProbe() {
  const RenderQuality choice = probe_->choice();
  char line[128];
  std::snprintf(line, sizeof line, "Graphics quality: %s (a frame took %.1f ms at high)",
                QualityName(choice), probe_->medianMs());
  Log::Info(line);
  // Comes last, because SetQuality destroys the probe read above.
  SetQuality(choice);
}

void RenderSystem::Render() {
  if (!settled_) Settle();
  lastPlanned_ = !onDemand_ || planNext_;
  // One request covers one frame, so it is used up here.
  planNext_ = false;
  if (!lastPlanned_) return;
  if (!probe_) return renderer_.RenderFrame(width_, height_);
  const auto start = std::chrono::steady_clock::now();
  renderer_.RenderFrame(width_, height_);
  if (!renderer_.packet().hasCamera) return;  // menus without a 3D view say nothing
  // The clock is read after this wait, so the sample includes the GPU's share; frames outside a
  // probe do not wait.
  renderer_.backend().WaitForGpu();
  probe_->AddFrame(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  if (probe_->done()) FinishProbe();
}

}  // namespace engine
