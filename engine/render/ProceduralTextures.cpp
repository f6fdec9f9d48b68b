/*
 * Paints the built-in textures in code. RegisterDefaults ties names to builder functions; a
 * builder fills a TextureCanvas texel by texel and finishes it under the name it was asked for.
 * Variation comes from hashes of coordinates and fixed seeds, with no stored state, so a name
 * yields the same image each time. The surface patterns are laid out to repeat, with noise whose
 * lattice wraps at the canvas edge.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace ProceduralTextures {
namespace {

// Relies on unsigned wrap-around. Changing a constant or a shift changes the look of every texture
// built on it.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xffffff) / static_cast<float>(0xffffff);
}
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
Color Scale(Color c, float k) {
  // Alpha is left alone, so shading does not alter opacity.
  return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Hex(std::string_view s, Color fallback) {
  unsigned v = 0;
  // Takes exactly six digits without a prefix: "ff8000" gives 1, 0.502, 0. A wrong length,
  // including an empty string, returns the fallback.
  if (s.size() != 6 || std::from_chars(s.data(), s.data() + 6, v, 16).ec != std::errc())
    return fallback;
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1};
}

// Fractal noise over the whole canvas, tiling.
float Fbm(int x, int y, int size, int baseCells, uint32_t seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  int cells = baseCells;
  for (int o = 0; o < octaves; ++o) {
    float fx = static_cast<float>(x) * cells / size, fy = static_cast<float>(y) * cells / size;
    // The octave's cell count is also the noise period, so each octave closes on itself at the
    // canvas edge. The seed shifts so that octaves do not repeat one pattern.
    sum += amp * Noise(fx, fy, cells, seed + o);
    norm += amp;
    amp *= 0.5f;
    cells *= 2;
  }
  // Four octaves weigh 0.9375 together; dividing brings the result back to the 0 to 1 range.
  return sum / norm;
}

void Grain(TextureCanvas& c, float amount, uint32_t seed) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      // An amount of 0.06 varies brightness between 0.97 and 1.03.
      float k = 1 + (Hash01(x, y, seed) - 0.5f) * amount;
      c.Set(x, y, Scale(c.Get(x, y), k));
    }
}

// A facade tile of 4 x 4 windows; one tile covers 4 m x 4 floors on a box with UVs in metres
// scaled by 1/4 (see Meshes::Box with uvPerMetre).
TextureRef Windows(bool night, std::string name) {
  const int S = 256, cells = 4, cell = S / cells;
  Color wall = night ? Color{0.16f, 0.16f, 0.2f, 1} : Color{0.78f, 0.75f, 0.7f, 1};
  TextureCanvas c(S, S, wall);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) c.Set(x, y, Scale(wall, 0.9f + 0.2f * Fbm(x, y, S, 8, 11, 3)));
  for (int gy = 0; gy < cells; ++gy)
    for (int gx = 0; gx < cells; ++gx) {
      // With 64-texel cells the first pane covers x 10 to 53 and y 14 to 51, leaving wall on all
      // sides for the frame.
      int x0 = gx * cell + 10, y0 = gy * cell + 14, x1 = x0 + cell - 20, y1 = y0 + cell - 26;
      c.FillRect(x0 - 3, y0 - 3, x1 + 3, y1 + 5, Scale(wall, 0.6f));  // frame and sill
      // Drawn once per window, so a whole pane is lit or dark. At night, values below 0.55 are
      // lit.
      float r = Hash01(gx, gy, night ? 7 : 3);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          float t = static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
          Color glass;
          if (night) {
            glass = r < 0.55f ? Mix(Color{1.0f, 0.86f, 0.55f, 1}, Color{0.95f, 0.7f, 0.35f, 1}, t)
                              : Color{0.06f, 0.07f, 0.1f, 1};
          } else {
            glass = Mix(Color{0.55f, 0.7f, 0.85f, 1}, Color{0.2f, 0.3f, 0.42f, 1}, t);
            if (r < 0.25f) glass = Scale(glass, 0.7f);  // blinds drawn
            // A light streak across the pane.
            float d = std::abs(static_cast<float>(x - x0) - static_cast<float>(y - y0) * 0.6f - 8);
            // The streak's middle starts 8 texels in and moves 0.6 texels right per row, so it
            // leans across the pane.
            if (d < 3) glass = Mix(glass, Color{0.9f, 0.95f, 1, 1}, 0.35f);
          }
          c.Set(x, y, glass);
        }
      // The middle bar is drawn after the glass, which would otherwise cover it.
      c.FillRect(x0 + (x1 - x0) / 2 - 1, y0, x0 + (x1 - x0) / 2 + 1, y1, Scale(wall, 0.55f));
    }
  return std::move(c).Finish(std::move(name));
}

TextureRef Glass(std::string name) {
  const int S = 256;
  TextureCanvas c(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float t = static_cast<float>(y % 64) / 64.f;
      Color g = Mix(Color{0.42f, 0.6f, 0.75f, 1}, Color{0.16f, 0.26f, 0.38f, 1}, t);
      g = Scale(g, 0.92f + 0.16f * Fbm(x, y, S, 4, 21, 2));
      // The bars repeat every 32 and 64 texels, both of which divide 256, so the grid continues
      // across tile borders.
      if (x % 32 < 2 || y % 64 < 3) g = Color{0.3f, 0.32f, 0.35f, 1};  // mullions
      c.Set(x, y, g);
    }
  return std::move(c).Finish(std::move(name));
}

TextureRef Brick(std::string name) {
  const int S = 256, bw = 32, bh = 16;
  TextureCanvas c(S, S, {0.7f, 0.68f, 0.64f, 1});
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Odd rows shift by half a brick, 16 texels. The canvas holds 16 rows, an even number, so
      // the stagger also continues vertically.
      int row = y / bh, xo = x + (row % 2) * bw / 2;
      bool mortar = y % bh < 2 || xo % bw < 2;
      // Hashing the brick's column and row gives one shade per brick; x and y would give speckle.
      float r = Hash01(xo / bw, row, 5);
      Color brick = Mix(Color{0.55f, 0.24f, 0.17f, 1}, Color{0.68f, 0.34f, 0.24f, 1}, r);
      c.Set(x, y,
            mortar ? Color{0.72f, 0.7f, 0.66f, 1}
                   : Scale(brick, 0.85f + 0.3f * Fbm(x, y, S, 16, 9, 2)));
    }
  return std::move(c).Finish(std::move(name));
}

Color Asphalt(int x, int y, int S) {
  float n = Fbm(x, y, S, 16, 31, 3);
  // Stays between about 0.175 and 0.295: the noise adds up to 0.07 and the grain shifts it by
  // 0.025 either way.
  float g = 0.2f + 0.07f * n + 0.05f * (Hash01(x, y, 77) - 0.5f);
  return {g, g, g * 1.05f, 1};
}

// Road along texture v: edge lines and a dashed centre line; one tile is 8 m wide, 8 m long.
TextureRef Road(std::string name) {
  const int S = 256;
  TextureCanvas c(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      Color a = Asphalt(x, y, S);
      bool edge = (x >= 10 && x < 16) || (x >= S - 16 && x < S - 10);
      // At 32 texels per metre, a dash is 72 texels or 2.25 m and its gap 1.75 m. The 128-texel
      // period fits the tile twice, so dashes stay regular along the road.
      bool centre = std::abs(x - S / 2) < 3 && (y % 128) < 72;
      if (edge) a = Color{0.85f, 0.85f, 0.8f, 1};
      if (centre) a = Color{0.95f, 0.78f, 0.2f, 1};
      c.Set(x, y, a);
    }
  return std::move(c).Finish(std::move(name));
}

TextureRef Crossing(std::string name) {
  const int S = 256;
  TextureCanvas c(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      Color a = Asphalt(x, y, S);
      // Stripes are 24 texels wide, running along y from 33 to 223, with plain asphalt at both
      // ends.
      if ((x / 24) % 2 == 0 && y > 32 && y < S - 32)
        a = Scale(Color{0.88f, 0.88f, 0.85f, 1}, 0.95f + 0.1f * Hash01(x, y, 3));
      c.Set(x, y, a);
    }
  return std::move(c).Finish(std::move(name));
}

// `tile` should divide 256, as 32 and 128 do, or the slabs are cut at the border. `jitter` is the
// full brightness range between slabs: 0.12 means 6% either way.
TextureRef Tiles(std::string name, Color base, int tile, float jitter, uint32_t seed) {
  const int S = 256;
  TextureCanvas c(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      bool joint = x % tile < 2 || y % tile < 2;
      float r = Hash01(x / tile, y / tile, seed);
      Color t = Scale(base, 1 + jitter * (r - 0.5f) + 0.12f * (Fbm(x, y, S, 8, seed, 3) - 0.5f));
      c.Set(x, y, joint ? Scale(base, 0.7f) : t);
    }
  // Applied last so that the joints get the grain too.
  Grain(c, 0.06f, seed + 1);
  return std::move(c).Finish(std::move(name));
}

TextureRef GrassLook(std::string name) {
  const int S = 256;
  TextureCanvas c(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float n = Fbm(x, y, S, 8, 41, 4);
      Color g = Mix(Color{0.2f, 0.42f, 0.14f, 1}, Color{0.38f, 0.6f, 0.2f, 1}, n);
      c.Set(x, y, Scale(g, 0.9f + 0.2f * Hash01(x, y, 42)));
    }
  return std::move(c).Finish(std::move(name));
}

TextureRef Camo(std::string name, Color a, Color b, Color d) {
  const int S = 256;
  TextureCanvas c(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Two noise fields with separate seeds: the first chooses between a and b, and patches of d
      // from the second lie over both.
      float n1 = Fbm(x, y, S, 4, 51, 4), n2 = Fbm(x, y, S, 4, 63, 4);
      Color col = n1 > 0.55f ? b : a;
      if (n2 > 0.6f) col = d;
      // Panel lines every quarter, like plating.
      if (x % 64 == 0 || y % 64 == 0) col = Scale(col, 0.6f);
      c.Set(x, y, Scale(col, 0.93f + 0.14f * Hash01(x, y, 52)));
    }
  return std::move(c).Finish(std::move(name));
}

TextureRef Sign(std::string name) {
  // A view into `name`, so `name` may be moved only after the text has been drawn. Without a
  // colon, find returns npos, the sum wraps to 0 and the whole name is the text.
  std::string_view text = std::string_view(name).substr(name.find(':') + 1);
  const int W = 512, H = 128;
  TextureCanvas c(W, H, {0.08f, 0.32f, 0.62f, 1});
  c.FillRect(0, 0, W, 6, {0.95f, 0.95f, 0.95f, 1});
  c.FillRect(0, H - 6, W, H, {0.95f, 0.95f, 0.95f, 1});
  c.FillRect(0, 0, 6, H, {0.95f, 0.95f, 0.95f, 1});
  c.FillRect(W - 6, 0, W, H, {0.95f, 0.95f, 0.95f, 1});
  float size = 72;
  Vector2 m = Font::MeasureText(text, size);
  // Text wider than 472 shrinks in proportion: 944 wide halves the size to 36. It is measured
  // again because the centring below needs the new extent.
  if (m.x > W - 40) size *= (W - 40) / m.x, m = Font::MeasureText(text, size);
  Font::DrawToCanvas(c, text, {(W - m.x) * 0.5f, (H - m.y) * 0.5f}, size, {1, 1, 1, 1});
  return std::move(c).Finish(std::move(name));
}

TextureRef CamoFromColourList(std::string name) {
  std::string_view colourList = std::string_view(name).substr(name.find(':') + 1);
  Color cols[3] = {{0.3f, 0.35f, 0.2f, 1}, {0.2f, 0.24f, 0.14f, 1}, {0.45f, 0.42f, 0.3f, 1}};
  for (int i = 0; i < 3 && !colourList.empty(); ++i) {
    size_t comma = colourList.find(',');
    // "Camo:ff0000,00ff00" replaces the first two colours and keeps the third default. An empty or
    // malformed-length entry keeps its default as well, so a later colour can be set alone.
    cols[i] = Hex(colourList.substr(0, comma), cols[i]);
    colourList =
        comma == std::string_view::npos ? std::string_view{} : colourList.substr(comma + 1);
  }
  // The colours are parsed by now, so moving the string that colourList points into does no harm.
  return Camo(std::move(name), cols[0], cols[1], cols[2]);
}

// UI shapes: white with alpha, tinted by the image colour.
TextureRef Shape(std::string name, int kind) {
  const int S = 128;
  TextureCanvas c(S, S, {1, 1, 1, 0});
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Texel centres mapped to -1 to 1, so one unit is 64 texels.
      float fx = (x + 0.5f) / S * 2 - 1, fy = (y + 0.5f) / S * 2 - 1;
      float a = 1;
      if (kind == 0) {  // circle, anti-aliased edge
        // The distance to the rim in texels, clamped, gives an edge one texel wide.
        a = std::clamp((1 - std::sqrt(fx * fx + fy * fy)) * S * 0.5f, 0.0f, 1.0f);
      } else if (kind == 1) {  // rounded rectangle, corner radius a quarter of the side
        // q is how far the point lies beyond the inner square, zero along the straight parts, so
        // one distance test serves both sides and corners.
        float r = 0.5f, qx = std::max(std::abs(fx) - (1 - r), 0.0f),
              qy = std::max(std::abs(fy) - (1 - r), 0.0f);
        a = std::clamp((r - std::sqrt(qx * qx + qy * qy)) * S * 0.5f, 0.0f, 1.0f);
      } else if (kind == 2) {  // soft round spot (particles, glows)
        float d = std::min(1.0f, std::sqrt(fx * fx + fy * fy));
        a = (1 - d) * (1 - d) * (1 - d * 0.5f);
      } else if (kind == 3) {  // vertical gradient, opaque at the top
        a = 1 - (y + 0.5f) / S;
      } else {  // vignette: a band along the edges, densest in the corners, the rest clear
        const float edge = std::sqrt(std::sqrt(fx * fx * fx * fx + fy * fy * fy * fy));
        // The middle of a side has edge 1, giving t = 0.64 and alpha of about 0.70; a corner
        // reaches 1.19, which clamps to full alpha.
        const float t = std::clamp((edge - 0.68f) / 0.5f, 0.0f, 1.0f);
        a = t * t * (3 - 2 * t);
      }
      c.Set(x, y, {1, 1, 1, a});
    }
  return std::move(c).Finish(std::move(name));
}

}  // namespace

// Blends hashed values at the four surrounding lattice points. The result stays within 0 to 1 and
// repeats every `period` cells on both axes.
float Noise(float x, float y, int period, uint32_t seed) {
  period = std::max(1, period);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float tx = x - x0, ty = y - y0;
  // Smoothstep weights flatten the slope at lattice points, hiding the creases that linear
  // blending would show.
  tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
  // Each lattice coordinate wrapped once: the textures are made of millions of these lookups.
  auto wrap = [period](int i) {
    const int r = i % period;
    // In C++ -1 % 8 is -1, which becomes 7. At the far edge 8 wraps to 0, so the last cell blends
    // into the first.
    return static_cast<uint32_t>(r < 0 ? r + period : r);
  };
  const uint32_t xa = wrap(x0), xb = wrap(x0 + 1), ya = wrap(y0), yb = wrap(y0 + 1);
  float a = Hash01(xa, ya, seed), b = Hash01(xb, ya, seed), c = Hash01(xa, yb, seed),
        d = Hash01(xb, yb, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

void RegisterDefaults() {
  auto named = [](std::string n, std::function<TextureRef(std::string)> f) {
    // Passes on the name that was requested, not the registered one: Sign and CamoFromColourList
    // read their content from what follows the colon.
    Textures::Register(n, [f](std::string_view name) { return f(std::string(name)); });
  };
  named("BuildingWindowsDay", [](std::string n) { return Windows(false, std::move(n)); });
  named("BuildingWindowsNight", [](std::string n) { return Windows(true, std::move(n)); });
  named("BuildingGlass", Glass);
  named("BuildingBrick", Brick);
  named("Road", Road);
  named("RoadCrossing", Crossing);
  named("Sidewalk", [](std::string n) {
    return Tiles(std::move(n), {0.62f, 0.6f, 0.57f, 1}, 32, 0.12f, 71);
  });
  named("Concrete", [](std::string n) {
    return Tiles(std::move(n), {0.55f, 0.55f, 0.53f, 1}, 128, 0.05f, 81);
  });
  named("Grass", GrassLook);
  named("Checker", [](std::string n) {
    TextureCanvas c(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        c.Set(x, y,
              ((x / 8 + y / 8) % 2) ? Color{0.9f, 0.9f, 0.9f, 1} : Color{0.3f, 0.3f, 0.3f, 1});
    return std::move(c).Finish(std::move(n));
  });
  named("Sign:", Sign);
  named("Camo:", CamoFromColourList);
  named("CamoGreen", [](std::string n) {
    return Camo(std::move(n), {0.33f, 0.4f, 0.22f, 1}, {0.2f, 0.26f, 0.13f, 1},
                {0.5f, 0.47f, 0.33f, 1});
  });
  named("CamoDesert", [](std::string n) {
    return Camo(std::move(n), {0.76f, 0.66f, 0.46f, 1}, {0.6f, 0.48f, 0.3f, 1},
                {0.85f, 0.8f, 0.65f, 1});
  });
  named("CamoUrban", [](std::string n) {
    return Camo(std::move(n), {0.55f, 0.57f, 0.6f, 1}, {0.3f, 0.32f, 0.35f, 1},
                {0.78f, 0.79f, 0.8f, 1});
  });
  named("CamoNavy", [](std::string n) {
    return Camo(std::move(n), {0.18f, 0.26f, 0.45f, 1}, {0.1f, 0.14f, 0.27f, 1},
                {0.35f, 0.45f, 0.62f, 1});
  });
  named("CamoCrimson", [](std::string n) {
    return Camo(std::move(n), {0.6f, 0.12f, 0.1f, 1}, {0.32f, 0.06f, 0.06f, 1},
                {0.2f, 0.2f, 0.2f, 1});
  });
  named("WarningRed", [](std::string n) {
    return Camo(std::move(n), {0.95f, 0.1f, 0.05f, 1}, {0.75f, 0.05f, 0.02f, 1},
                {1, 0.35f, 0.2f, 1});
  });
  // The position in kUiShapes is the kind, so its order must match the branches in Shape; index 4
  // and above draws the vignette.
  for (int kind = 0; kind < static_cast<int>(kUiShapes.size()); ++kind)
    named(std::string(kUiShapes[kind]),
          [kind](std::string n) { return Shape(std::move(n), kind); });
}

}  // namespace ProceduralTextures
}  // namespace engine
