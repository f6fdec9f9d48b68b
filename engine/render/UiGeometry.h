#pragma once
// Turns the UI draw list into window-pixel triangles batched by texture, in draw-list order
// (back to front): plain and textured quads with fills, outlines (rounded, ellipse, ...), soft
// edges and gradients, vector icons as a few outlined quads each, and text laid out with the UI
// font. UI images and the font are drawn from one atlas page, so most screens are one batch.
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FramePacket.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiGeometry {
 public:
  void Build(const UiDrawList& list, std::vector<UiVertex>& vertices,
             std::vector<UiBatch>& batches);

 private:
  void Quad(const UiDrawList& list, const UiDrawCommand& c, std::vector<UiVertex>& out);
  void Icon(const UiDrawList& list, const UiDrawCommand& c, std::vector<UiVertex>& out);
  std::vector<GlyphQuad> glyphs_;
  UiAtlas atlas_;
};

}  // namespace engine
