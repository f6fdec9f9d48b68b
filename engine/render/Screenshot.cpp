/*
 * Reads back the pixels a backend holds and encodes them as an RGBA PNG, with failures returned as
 * false plus a reason.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // Widening to size_t before multiplying keeps large sizes from overflowing int; surplus bytes
  // are accepted and ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = "no image to write";
    return false;
  }
  // A library global, so the level stays set for later PNG writes too.
  stbi_write_png_compression_level = 3;  // screenshots favour speed over size
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "the file " + path + " could not be written";
    return false;
  }
  return true;
}

bool SaveScreenshot(RenderBackend& backend, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
  if (!backend.ReadPixels(w, h, pixels)) {
    error = std::string("the ") + backend.name() + " renderer keeps no pixels";
    return false;
  }
  return WritePng(path, w, h, pixels, error);
}

}  // namespace engine
