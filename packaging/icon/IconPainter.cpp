#include "packaging/icon/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace packaging {
namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Rgba Scaled(Rgba c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Signed distance from (x, y) to a box centred at (cx, cy) with half sizes (hx, hy) and corners
// rounded by r; negative inside. The icon's square spans 0..1 with y down.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// The colour of the emblem at one point, shapes painted back to front.
Rgba Sample(float x, float y) {
  if (Box(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.19f) > 0) return {0, 0, 0, 0};
  // The background: deep blue, lighter towards the top, with a faint glow behind the head.
  Rgba c = Hex(0x1d4f91);
  c = Scaled(c, 1.25f - 0.55f * y);
  const float glow = std::max(0.0f, 1 - Circle(x, y, 0.5f, 0.48f, 0) / 0.42f);
  c.r += 0.10f * glow, c.g += 0.16f * glow, c.b += 0.22f * glow;
  // The rim of the square, a shade darker.
  if (Box(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.19f) > -0.025f) c = Scaled(Hex(0x123563), 1);

  const Rgba steel = Hex(0x39414f), orange = Hex(0xf39a2b), visorFrame = Hex(0x0c1620);
  // Antenna with its red tip, then the two ear modules.
  if (Box(x, y, 0.655f, 0.21f, 0.016f, 0.08f, 0.01f) < 0) c = steel;
  if (Circle(x, y, 0.655f, 0.13f, 0.038f) < 0) c = Hex(0xff4b4b);
  for (float side : {-1.0f, 1.0f})
    if (Box(x, y, 0.5f + side * 0.275f, 0.52f, 0.05f, 0.11f, 0.03f) < 0) c = steel;
  // The helmet, shaded from a lit top to a darker jaw.
  const float helmet = Box(x, y, 0.5f, 0.52f, 0.235f, 0.25f, 0.11f);
  if (helmet < 0) {
    c = Scaled(orange, 1.12f - 0.45f * std::clamp((y - 0.27f) / 0.5f, 0.0f, 1.0f));
    if (helmet > -0.022f) c = Scaled(orange, 0.62f);                // outline
    if (y > 0.655f && helmet < -0.022f) c = Scaled(orange, 0.72f);  // jaw plate
    // Three grill slots in the jaw.
    for (float gx : {0.43f, 0.5f, 0.57f})
      if (Box(x, y, gx, 0.705f, 0.018f, 0.03f, 0.012f) < 0) c = Hex(0x5a320c);
  }
  // The visor: a dark frame around a glowing cyan band with a bright streak.
  if (Box(x, y, 0.5f, 0.47f, 0.2f, 0.075f, 0.06f) < 0) c = visorFrame;
  if (Box(x, y, 0.5f, 0.47f, 0.17f, 0.046f, 0.04f) < 0) {
    c = Scaled(Hex(0x4fe6ff), 1.0f - 1.6f * std::abs(y - 0.47f));
    if (std::abs(y - 0.455f) < 0.01f && std::abs(x - 0.47f) < 0.09f) c = Hex(0xe8fdff);
  }
  return c;
}

}  // namespace

std::vector<uint8_t> PaintIcon(int size) {
  constexpr int kSamples = 4;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba s =
              Sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;  // premultiplied
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      out[0] = channel(a > 0 ? r / a : 0);
      out[1] = channel(a > 0 ? g / a : 0);
      out[2] = channel(a > 0 ? b / a : 0);
      out[3] = channel(a / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace packaging
