/*
 * Keeps running totals: Hold and Release change one share by the difference in a key's entry, so
 * the maps are never summed.
 */
#include "engine/render/GpuMemory.h"

#include <algorithm>

namespace engine {

int64_t ImageBytes(int width, int height, int bytesPerTexel, bool mipmapped) {
  int64_t w = std::max(1, width), h = std::max(1, height), bytes = w * h * bytesPerTexel;
  // A 4 x 2 image at 4 bytes per texel adds 32 + 8 + 4 = 44 bytes.
  while (mipmapped && (w > 1 || h > 1)) {
    w = std::max<int64_t>(1, w / 2), h = std::max<int64_t>(1, h / 2);
    bytes += w * h * bytesPerTexel;
  }
  return bytes;
}

int64_t TextureBytes(const Texture& t) {
  return ImageBytes(t.width(), t.height(), t.bytesPerTexelHeld(), true);
}

int64_t MeshBytes(const Mesh& m) {
  return static_cast<int64_t>(m.vertices().size() * sizeof(Vertex) + m.indices().size() * 4);
}

int64_t& GpuMemoryTally::Share(Kind kind) {
  switch (kind) {
    case kTexture:
      return current_.textures;
    case kTarget:
      return current_.targets;
    default:
      return current_.buffers;
  }
}

void GpuMemoryTally::Hold(Kind kind, uint64_t key, int64_t bytes) {
  // A new key starts at 0, so its whole size is added; going from 100 to 60 adds -40.
  int64_t& held = held_[kind][key];
  Share(kind) += bytes - held;
  held = bytes;
  if (current_.total() > peak_.total()) peak_ = current_;
}

void GpuMemoryTally::Release(Kind kind, uint64_t key) {
  auto it = held_[kind].find(key);
  // Releasing a key that is not held changes nothing.
  if (it == held_[kind].end()) return;
  Share(kind) -= it->second;
  held_[kind].erase(it);
}

}  // namespace engine
