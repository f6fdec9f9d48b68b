#pragma once
// RGBA8 images (row 0 at the top) and the registry that makes them by name. Content registers
// generators; a name is generated once and shared for the life of the process, so scene reloads
// and material swaps cost nothing. A set of generic procedural looks is built in (see
// ProceduralTextures.h). Once a GPU holds an image, the processor's copy of a texture that can
// be remade (every one the registry makes) is released; reading its pixels again remakes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
 public:
  // Makes the same pixels again (width x height x 4 of them, or x 1 for coverage), for a
  // released copy.
  using Remaker = std::function<std::vector<uint8_t>()>;

  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {},
          Remaker remake = {});
  // White everywhere with its look in alpha (the font, the UI page), kept as that alpha alone: a
  // quarter of the bytes, here and in a backend.
  static std::shared_ptr<Texture> Coverage(int width, int height, std::vector<uint8_t> alpha,
                                           std::string name, Remaker remake = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA, remade first when released (a coverage texture expands its alpha). Main thread only,
  // as every use of textures.
  const std::vector<uint8_t>& pixels() const;
  // A coverage texture's alpha, one byte a texel (any other texture's RGBA); remade first when
  // released.
  const std::vector<uint8_t>& coverage() const;
  bool coverageOnly() const { return channels_ == 1; }
  int bytesPerTexelHeld() const { return channels_; }  // here and by a backend
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }  // unique for the process; backends key uploads by it
  Color GetPixel(int x, int y) const;  // clamped to the image

  // Drops the processor's copy when the texture can remake it; for backends that keep the image
  // themselves. The look does not change.
  void ReleasePixels() const;
  bool pixelsHeld() const { return !data_.empty(); }
  void SetRemaker(Remaker remake) { remake_ = std::move(remake); }

  static void TakeDestroyedIds(std::vector<uint64_t>& out);

 private:
  size_t ByteCount() const;
  const std::vector<uint8_t>& Held() const;

  int width_, height_;
  int channels_ = 4;
  mutable std::vector<uint8_t> data_;      // RGBA, or the alpha of a coverage texture
  mutable std::vector<uint8_t> expanded_;  // a coverage texture's RGBA, while it is read so
  std::string name_;
  uint64_t id_;
  Remaker remake_;
};

using TextureRef = std::shared_ptr<const Texture>;

// A writable image for generators.
struct TextureCanvas {
  int width, height;
  std::vector<uint8_t> rgba;
  TextureCanvas(int w, int h, Color fill = {1, 1, 1, 1});
  void Set(int x, int y, Color c);
  Color Get(int x, int y) const;
  void FillRect(int x0, int y0, int x1, int y1, Color c);  // x1, y1 exclusive, clipped
  TextureRef Finish(std::string name) &&;
};

// Any thread may register and get (the menu's looks are made ahead on a worker); a name another
// thread is making is waited for.
class Textures {
 public:
  using Generator = std::function<TextureRef(std::string_view name)>;
  // `name` exactly, or every name starting with `prefix` when it ends with ':' ("Sign:").
  static void Register(std::string name, Generator generator);
  // Null, with one log line per unknown name, when nothing can make it.
  static TextureRef Get(std::string_view name);
  static bool Has(std::string_view name);
  static TextureRef White();  // 1 x 1 white, for untextured materials
};

}  // namespace engine
