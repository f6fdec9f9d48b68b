#pragma once
// A screenshot read back for checks: RGB pixels and a rough count of distinct colours.
#include <stb/stb_image.h>

#include <filesystem>
#include <set>
#include <vector>

namespace e2e {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::filesystem::path& file) {
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
  }
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
  }
  // Distinct colours, quantised to 5 bits a channel, on a sparse grid.
  size_t ColourCount() const {
    std::set<int> seen;
    for (int y = 0; y < height; y += 4)
      for (int x = 0; x < width; x += 4) {
        const unsigned char* p = At(x, y);
        seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      }
    return seen.size();
  }
};

}  // namespace e2e
