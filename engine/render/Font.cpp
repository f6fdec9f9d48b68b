/*
 * Turns UTF-8 text into sizes, atlas quads and canvas pixels from one shared font state. That
 * state fills in two stages, each run once: F() reads the file, which is enough for line heights
 * and canvas painting, and Packed() also rasterizes the atlas that measuring and layout use.
 * Measuring and layout share one line breaker, so they agree on where lines end. Long texts pass
 * through a small cache of finished layouts.
 */
#include "engine/render/Font.h"

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include <stb_truetype.h>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kBakeSize = 48;  // atlas glyph height in pixels; other sizes scale it
constexpr int kAtlasSize = 1024;
constexpr int kFirstA = 32, kCountA = 95;   // ASCII
// 160 to 255. The codes between the two ranges, 127 to 159, have no slot and show as '?'.
constexpr int kFirstB = 160, kCountB = 96;  // Latin-1 supplement

// stb_truetype keeps a pointer into ttf rather than a copy, so those bytes must neither move nor
// change once info is set up.
struct FontState {
  std::once_flag read, packed;
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float ascent = 0, descent = 0, lineGap = 0;  // at kBakeSize
  stbtt_packedchar charsA[kCountA]{}, charsB[kCountB]{};
  TextureRef atlas;
  bool ok = false;      // the file was read: metrics and painting into canvases work
  bool glyphs = false;  // the atlas was packed: measuring and laying out work
};

void Read(FontState& f) {
  const std::filesystem::path path = Font::File();
  std::ifstream in(path, std::ios::binary);
  if (in) f.ttf.assign(std::istreambuf_iterator<char>(in), {});
  const int offset = f.ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.ttf.data(), 0);
  // A missing file leaves ttf empty and takes the same path as one stb_truetype rejects. Read runs
  // once, so the failure holds for the rest of the run.
  if (offset < 0 || !stbtt_InitFont(&f.info, f.ttf.data(), offset)) {
    f.ttf.clear();
    Log::Error("The UI font " + path.string() + " could not be loaded; text is hidden");
    return;
  }
  int a, d, g;
  stbtt_GetFontVMetrics(&f.info, &a, &d, &g);
  float s = stbtt_ScaleForPixelHeight(&f.info, kBakeSize);
  f.ascent = a * s, f.descent = d * s, f.lineGap = g * s;
  f.ok = true;
}

void Pack(FontState& f) {
  if (!f.ok) return;
  std::vector<uint8_t> alpha(kAtlasSize * kAtlasSize);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) return;
  stbtt_PackSetOversampling(&pc, 2, 2);
  stbtt_PackFontRange(&pc, f.ttf.data(), 0, kBakeSize, kFirstA, kCountA, f.charsA);
  stbtt_PackFontRange(&pc, f.ttf.data(), 0, kBakeSize, kFirstB, kCountB, f.charsB);
  stbtt_PackEnd(&pc);
  f.atlas = Texture::Coverage(kAtlasSize, kAtlasSize, std::move(alpha), "FontAtlas");
  f.glyphs = true;
}

// The font file, read and checked. Either thread may be first.
FontState& F() {
  static FontState f;
  std::call_once(f.read, Read, std::ref(f));
  return f;
}

// With its glyphs rasterized into the atlas: most of the font's cost, so it is done for the first
// text laid out, or ahead of that by a background worker (see Font::Pack).
FontState& Packed() {
  FontState& f = F();
  std::call_once(f.packed, Pack, std::ref(f));
  return f;
}

// Next code point of UTF-8 text; malformed bytes come out as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  // Needs i < s.size(). At least this byte is consumed, so the callers' loops end on malformed
  // text too.
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  // Keeps the lead byte's payload. For C3 A9 extra is 1, so 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 =
  // 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call can read it as the start of a
    // character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

const stbtt_packedchar* Glyph(FontState& f, uint32_t cp) {
  if (cp >= kFirstA && cp < kFirstA + kCountA) return &f.charsA[cp - kFirstA];
  if (cp >= kFirstB && cp < kFirstB + kCountB) return &f.charsB[cp - kFirstB];
  return &f.charsA['?' - kFirstA];
}

float LineWidth(FontState& f, std::string_view line, float k) {
  float w = 0;
  for (size_t i = 0; i < line.size();) w += Glyph(f, NextCodepoint(line, i))->xadvance * k;
  return w;
}

// fn runs at least once: empty text is one empty line, and "a\n" is two lines.
template <typename F>
void ForEachLine(std::string_view text, F fn) {
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    fn(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

// Like ForEachLine, but breaks lines longer than maxWidth at spaces (a word longer than the width
// keeps a line of its own). maxWidth <= 0 breaks only at newlines.
template <typename F>
void ForEachWrappedLine(FontState& f, std::string_view text, float k, float maxWidth, F fn) {
  ForEachLine(text, [&](std::string_view line) {
    if (maxWidth <= 0 || !f.glyphs || LineWidth(f, line, k) <= maxWidth) {
      fn(line);
      return;
    }
    size_t start = 0;
    // Greedy fill: scan goes word by word while end keeps the last word end that fitted. If "aa bb
    // cc" has room for two words, end goes 2, 5, then 8 is refused and "aa bb" comes out.
    while (start < line.size()) {
      size_t end = start, scan = start;
      for (;;) {
        size_t space = line.find(' ', scan);
        size_t wordEnd = space == std::string_view::npos ? line.size() : space;
        bool fits = LineWidth(f, line.substr(start, wordEnd - start), k) <= maxWidth;
        // With no word taken yet, end == start accepts one that is too wide; otherwise start would
        // not move and the loop would not end.
        if (fits || end == start) end = wordEnd;
        if (!fits || space == std::string_view::npos) break;
        scan = space + 1;
      }
      fn(line.substr(start, end - start));
      start = end;
      while (start < line.size() && line[start] == ' ') ++start;
    }
  });
}

}  // namespace

std::filesystem::path Font::File() {
  return ContentLocation::FontFile("DejaVuSans-Bold.ttf");
}
bool Font::Loaded() {
  return F().ok;
}
TextureRef Font::Atlas() {
  return Packed().atlas;
}
// The call is made for its effect: a thread that needs the atlas meanwhile waits on the same flag
// instead of packing again.
void Font::Pack() {
  Packed();
}

float Font::LineHeight(float fontSize) {
  FontState& f = F();
  if (!f.ok) return fontSize * 1.17f;
  return (f.ascent - f.descent + f.lineGap) * fontSize / kBakeSize;
}

Vector2 Font::MeasureText(std::string_view text, float fontSize, float maxWidth) {
  FontState& f = Packed();
  float width = 0;
  int lines = 0;
  // Atlas metrics are for size 48: at size 24, k is 0.5 and an advance of 30 becomes 15.
  const float k = fontSize / kBakeSize;
  ForEachWrappedLine(f, text, k, maxWidth, [&](std::string_view line) {
    ++lines;
    // Without an atlas a byte counts as 0.6 of the size: five bytes at size 10 are 30 wide.
    width = std::max(width, f.glyphs ? LineWidth(f, line, k) : 0.6f * fontSize * line.size());
  });
  return {width, lines * LineHeight(fontSize)};
}

namespace {
// Long texts (a fetched policy page can be 64 KiB) are laid out once: wrapping them takes
// milliseconds, and they are drawn every frame while their panel shows. Short texts change too
// often (timers, counters) to be worth keeping.
constexpr size_t kCachedTextBytes = 2048;
constexpr size_t kCachedLayouts = 4;

// The rect's position is not part of the key, so a panel that moves keeps its layout.
struct CachedLayout {
  std::string text;
  float fontSize = 0, width = 0, height = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  std::vector<GlyphQuad> quads;  // relative to the rect's top-left corner
};
// No lock guards this vector, unlike the font state, so long texts must be laid out by one thread
// at a time.
std::vector<CachedLayout>& LayoutCache() {
  static std::vector<CachedLayout> cache;
  return cache;
}
}  // namespace

void Font::Layout(std::string_view text, float fontSize, const UiRect& rect, TextAnchor anchor,
                  std::vector<GlyphQuad>& out) {
  if (text.size() < kCachedTextBytes) return LayoutUncached(text, fontSize, rect, anchor, out);
  auto& cache = LayoutCache();
  auto hit = std::find_if(cache.begin(), cache.end(), [&](const CachedLayout& c) {
    return c.fontSize == fontSize && c.width == rect.width && c.height == rect.height &&
           c.anchor == anchor && c.text == text;
  });
  if (hit == cache.end()) {
    if (cache.size() >= kCachedLayouts) cache.erase(cache.begin());
    CachedLayout entry{std::string(text), fontSize, rect.width, rect.height, anchor, {}};
    LayoutUncached(text, fontSize, {0, 0, rect.width, rect.height}, anchor, entry.quads);
    cache.push_back(std::move(entry));
    hit = cache.end() - 1;
  }
  out.reserve(out.size() + hit->quads.size());
  // Copied by value, since the cached quads must stay relative to the corner.
  for (GlyphQuad q : hit->quads) {
    q.x0 += rect.x, q.x1 += rect.x, q.y0 += rect.y, q.y1 += rect.y;
    out.push_back(q);
  }
}

void Font::LayoutUncached(std::string_view text, float fontSize, const UiRect& rect,
                          TextAnchor anchor, std::vector<GlyphQuad>& out) {
  FontState& f = Packed();
  if (!f.glyphs || text.empty()) return;
  const float k = fontSize / kBakeSize, lineH = LineHeight(fontSize);
  // Measured with the width used for wrapping below, so the block's height matches the lines that
  // are placed.
  Vector2 size = MeasureText(text, fontSize, rect.width);
  const bool left = anchor == TextAnchor::UpperLeft || anchor == TextAnchor::MiddleLeft;
  float top = rect.y;
  if (anchor == TextAnchor::MiddleLeft || anchor == TextAnchor::MiddleCenter)
    top = rect.y + (rect.height - size.y) * 0.5f;
  else if (anchor == TextAnchor::LowerCenter)
    top = rect.y + rect.height - size.y;
  float baseline = top + f.ascent * k;
  ForEachWrappedLine(f, text, k, rect.width, [&](std::string_view line) {
    float x = left ? rect.x : rect.x + (rect.width - LineWidth(f, line, k)) * 0.5f;
    for (size_t i = 0; i < line.size();) {
      const uint32_t cp = NextCodepoint(line, i);
      const stbtt_packedchar* g = Glyph(f, cp);
      if (cp != ' ' && cp != 0xA0 && g->x1 > g->x0) {
        // Offsets are at the bake size, while x0 to y1 are atlas texels, twice as dense through
        // oversampling; the quad's size must come from the offsets.
        out.push_back({x + g->xoff * k, baseline + g->yoff * k, x + g->xoff2 * k,
                       baseline + g->yoff2 * k, g->x0 / float(kAtlasSize),
                       g->y0 / float(kAtlasSize), g->x1 / float(kAtlasSize),
                       g->y1 / float(kAtlasSize)});
      }
      x += g->xadvance * k;
    }
    baseline += lineH;
  });
}

// Rasterizes from the outlines at the asked size, so it needs no atlas and is not bound to its two
// character ranges.
void Font::DrawToCanvas(TextureCanvas& canvas, std::string_view text, Vector2 topLeft,
                        float pixelSize, Color color) {
  FontState& f = F();
  if (!f.ok) return;
  const float s = stbtt_ScaleForPixelHeight(&f.info, pixelSize);
  const float k = pixelSize / kBakeSize;
  float baseline = topLeft.y + f.ascent * k;
  ForEachLine(text, [&](std::string_view line) {
    float x = topLeft.x;
    for (size_t i = 0; i < line.size();) {
      uint32_t cp = NextCodepoint(line, i);
      int w, h, xo, yo;
      // The pen's fraction goes into the rasterizer and its whole part into px, which keeps
      // spacing even.
      unsigned char* bmp = stbtt_GetCodepointBitmapSubpixel(&f.info, s, s, x - std::floor(x), 0,
                                                            static_cast<int>(cp), &w, &h, &xo, &yo);
      for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
          float a = bmp[yy * w + xx] / 255.f * color.a;
          if (a <= 0) continue;
          int px = static_cast<int>(std::floor(x)) + xo + xx,
              py = static_cast<int>(std::round(baseline)) + yo + yy;
          Color under = canvas.Get(px, py);
          // Blends towards the colour by coverage: 0.2 under 1 at a = 0.5 gives 0.6. Taking the
          // larger alpha keeps an opaque canvas opaque.
          canvas.Set(px, py,
                     {under.r + (color.r - under.r) * a, under.g + (color.g - under.g) * a,
                      under.b + (color.b - under.b) * a, std::max(under.a, a)});
        }
      stbtt_FreeBitmap(bmp, nullptr);
      int adv, lsb;
      stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(cp), &adv, &lsb);
      x += adv * s;
    }
    baseline += LineHeight(pixelSize);
  });
}

}  // namespace engine
