#pragma once
// What a backend has asked its GL driver to hold, in bytes: the textures with their mip levels,
// the vertex, index and streaming buffers, and the render targets (with their depth buffers and
// the shadow map). A GPU keeps these in video memory; a software rasterizer keeps them in the
// process, which is how its resident memory can be told apart from the game's own. The window's
// own buffers belong to the window system and are not counted.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

struct GpuMemory {
  int64_t textures = 0, buffers = 0, targets = 0;
  int64_t total() const { return textures + buffers + targets; }
};

// The bytes of a `width` x `height` image of `bytesPerTexel`, with its whole chain of smaller
// levels down to 1 x 1 when `mipmapped`.
int64_t ImageBytes(int width, int height, int bytesPerTexel, bool mipmapped);
// What a backend holds for a texture (its mip levels made) and for a mesh's vertices and
// indices: the GL backend and the null backend's tally count them alike.
int64_t TextureBytes(const Texture& texture);
int64_t MeshBytes(const Mesh& mesh);

// The objects held, each by its kind and a key of the backend's choosing (a texture's or mesh's
// id, a target's slot); a key held again is resized. Keeps the largest total seen and what made
// it up.
class GpuMemoryTally {
 public:
  enum Kind { kTexture, kMesh, kStream, kTarget, kKinds };

  void Hold(Kind kind, uint64_t key, int64_t bytes);
  void Release(Kind kind, uint64_t key);
  bool Holds(Kind kind, uint64_t key) const { return held_[kind].count(key) != 0; }

  const GpuMemory& current() const { return current_; }
  const GpuMemory& peak() const { return peak_; }  // at the moment the total was largest

 private:
  int64_t& Share(Kind kind);

  std::unordered_map<uint64_t, int64_t> held_[kKinds];
  GpuMemory current_, peak_;
};

}  // namespace engine
