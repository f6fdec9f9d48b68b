#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& image, int& width, int& height,
                                int channels) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2), n = channels;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * n);
  // An odd last row or column folds into the texels before it, as a box filter of the size.
  const int stepX = width > 1 ? 2 : 1, stepY = height > 1 ? 2 : 1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row0 = &image[static_cast<size_t>(y * stepY) * width * n];
    const uint8_t* row1 = &image[static_cast<size_t>(y * stepY + stepY - 1) * width * n];
    uint8_t* dst = &out[static_cast<size_t>(y) * w * n];
    for (int x = 0; x < w; ++x) {
      const int a = x * stepX * n, b = (x * stepX + stepX - 1) * n;
      for (int c = 0; c < n; ++c)
        dst[x * n + c] =
            static_cast<uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
    }
  }
  width = w, height = h;
  return out;
}

}  // namespace engine
