#pragma once
// The UI font (DejaVu Sans Bold from the shipped fonts folder, rendered with stb_truetype): text
// measuring for layout, glyph quads for the renderer and text painted into procedural textures.
// Sizes are the full glyph height in whatever units the caller uses (canvas units for the UI).
// Text is UTF-8; characters the font atlas lacks show as '?'. Without a font file text is
// measured by an estimate and drawn as nothing (logged once; the game refuses to start so).
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct GlyphQuad {
  float x0, y0, x1, y1;  // y down, same units as the font size
  float u0, v0, u1, v1;  // in the atlas texture
};

class Font {
 public:
  // Width of the widest line and height of all lines, breaking lines wider than maxWidth at
  // spaces (0: only at newlines).
  static Vector2 MeasureText(std::string_view text, float fontSize, float maxWidth = 0);
  static float LineHeight(float fontSize);
  // Appends the quads of `text` aligned in `rect`, wrapped to its width. Long texts are laid
  // out once and reused while they stay the same (and the same size).
  static void Layout(std::string_view text, float fontSize, const UiRect& rect, TextAnchor anchor,
                     std::vector<GlyphQuad>& out);
  // The same, always laid out afresh.
  static void LayoutUncached(std::string_view text, float fontSize, const UiRect& rect,
                             TextAnchor anchor, std::vector<GlyphQuad>& out);
  // White glyphs with coverage in alpha; null when no font could be loaded.
  static TextureRef Atlas();
  // Paints text with its top-left at `topLeft` (pixels) into a canvas.
  static void DrawToCanvas(TextureCanvas& canvas, std::string_view text, Vector2 topLeft,
                           float pixelSize, Color color);
  static bool Loaded();
  // Rasterizes the glyphs into the atlas now, which the first text laid out does otherwise; for
  // a background worker, on any thread.
  static void Pack();
  static std::filesystem::path File();  // the font file it reads
};

}  // namespace engine
