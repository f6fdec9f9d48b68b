/*
 * Checks how a list of UI draw commands becomes vertices and texture batches, and how the font
 * measures and lays out text. The geometry tests fill a UiDrawList, hand it to UiGeometry::Build
 * and read back positions, uvs, shape data and batch splits. A plain quad gives six vertices, so a
 * command's vertices are found by index, and an expected position is the canvas position times the
 * list's scale plus its offset. The font tests call Font's static functions directly and need the
 * font to be loaded.
 */
#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

#include "engine/render/Font.h"

using namespace engine;

namespace {
// Leaves everything but the rectangle at the command's defaults, so a test sets just the fields it
// is about.
UiDrawCommand QuadCommand(UiRect r) {
  UiDrawCommand c;
  c.rect = r;
  return c;
}
UiDrawCommand TextCommand(const char* text, UiRect r, float size) {
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Text;
  c.text = text;
  c.rect = r;
  c.fontSize = size;
  return c;
}
// An empty list gives -1e9, so the caller checks for vertices first.
float MaxX(const std::vector<UiVertex>& v) {
  float m = -1e9f;
  for (auto& x : v) m = std::max(m, x.position.x);
  return m;
}
}  // namespace

// With scale 2 and offset (10, 40), canvas x 100 lands at 10 + 100 * 2 = 210. Half a horizontal
// fill ends at canvas x 50, so at 110. A quarter vertical fill keeps the lowest quarter, so its
// top is canvas y 75, at 40 + 75 * 2 = 190. A radial fill leaves the corners where they are and
// passes its amount on in the vertices.
TEST(UiGeometry, MapsCanvasToWindowPixelsAndCutsFills) {
  struct Case {
    const char* name;
    FillMethod method;
    float amount;
    size_t vertices;
    float maxX, minY;
  } cases[] = {
      {"half horizontal fill", FillMethod::Horizontal, 0.5f, 6, 10 + 50 * 2, 40},
      {"quarter vertical fill fills from the bottom", FillMethod::Vertical, 0.25f, 6, 10 + 100 * 2,
       40 + 75 * 2},
      {"radial fill keeps the quad", FillMethod::Radial360, 0.3f, 6, 10 + 100 * 2, 40},
      {"empty fill draws nothing", FillMethod::Horizontal, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiDrawList list;
    list.scale = 2, list.offsetX = 10, list.offsetY = 40;
    UiDrawCommand q = QuadCommand({0, 0, 100, 100});
    q.filled = true, q.fillMethod = c.method, q.fillAmount = c.amount;
    list.commands.push_back(q);
    std::vector<UiVertex> v;
    std::vector<UiBatch> b;
    UiGeometry().Build(list, v, b);
    ASSERT_EQ(v.size(), c.vertices);
    // A fill of 0 must leave no batch either, and v[0] below may not be read from an empty vector.
    if (v.empty()) {
      EXPECT_TRUE(b.empty());
      continue;
    }
    EXPECT_FLOAT_EQ(MaxX(v), c.maxX);
    float minY = 1e9f;
    for (auto& x : v) minY = std::min(minY, x.position.y);
    EXPECT_FLOAT_EQ(minY, c.minY);
    // Straight fills are already cut in their positions, so a radialFill below 1 is expected for
    // the radial case alone.
    EXPECT_EQ(v[0].radialFill < 1, c.method == FillMethod::Radial360);
  }
}

// Draw order is kept, so a batch ends where the texture changes: three atlas quads (3 * 6 = 18
// vertices), the Road quad, then the circle and the text. Joining the two atlas runs would save a
// batch but draw Road in the wrong order.
TEST(UiGeometry, UiImagesAndTextShareOneAtlasBatchUntilAnotherTextureComesBetween) {
  UiDrawList list;
  for (const char* tex : {"", "ui/circle", "ui/rounded", "Road", "ui/circle"}) {
    UiDrawCommand q = QuadCommand({0, 0, 10, 10});
    q.texture = tex;
    list.commands.push_back(q);
  }
  list.commands.push_back(TextCommand("PLAY", {0, 0, 200, 50}, 30));
  std::vector<UiVertex> v;
  std::vector<UiBatch> b;
  UiGeometry geometry;
  geometry.Build(list, v, b);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].count, 18u) << "plain, circle and rounded quads in one batch";
  EXPECT_EQ(b[1].texture, Textures::Get("Road").get()) << "not a UI image: its own texture";
  EXPECT_EQ(b[2].texture, b[0].texture) << "the circle and the text, back on the atlas";
  ASSERT_NE(b[0].texture, nullptr);
  EXPECT_EQ(b[0].texture->name(), "ui/atlas");

  // The circle's quad samples the circle where it lies on the page: its centre is opaque and
  // its corner clear, as in the circle's own image.
  const Texture& page = *b[0].texture;
  // At six vertices a quad, index 6 starts the second command, the circle. Vertices 0 and 2 are
  // opposite corners, so their uvs span the circle's place on the page.
  const UiVertex* circle = &v[6];
  const Vector2 lo = circle[0].uv, hi = circle[2].uv;
  auto pageAlpha = [&](Vector2 uv) {
    return page
        .GetPixel(static_cast<int>(uv.x * page.width()), static_cast<int>(uv.y * page.height()))
        .a;
  };
  EXPECT_GT(pageAlpha((lo + hi) * 0.5f), 0.99f);
  // Two percent in from the corner is still inside the circle's place, clear of its border, yet
  // well outside the round edge.
  EXPECT_LT(pageAlpha(lo + (hi - lo) * 0.02f), 0.01f);
  EXPECT_LT(hi.x - lo.x, 0.5f) << "the circle is a small part of the page";

  // A steady frame remakes nothing.
  v.clear(), b.clear();
  // The same UiGeometry builds again and the page is compared by address, so a page made anew with
  // equal contents would fail.
  geometry.Build(list, v, b);
  EXPECT_EQ(b[0].texture, &page);
}

// Sizes are compared with each other and not with fixed numbers: the one-line size of "Play" at 20
// is the unit for the doubled font size, the two-line text and the wrapped text.
TEST(Font, MeasuresTextInProportionToItsSizeAndLines) {
  ASSERT_TRUE(Font::Loaded()) << "assets/fonts/DejaVuSans-Bold.ttf is missing";
  Vector2 small = Font::MeasureText("Play", 20), big = Font::MeasureText("Play", 40);
  EXPECT_GT(small.x, 20);
  EXPECT_NEAR(big.x, 2 * small.x, 0.01f);
  EXPECT_NEAR(Font::MeasureText("Play\nNow", 20).y, 2 * small.y, 0.01f);
  EXPECT_GT(Font::MeasureText("WWW", 20).x, Font::MeasureText("iii", 20).x);
  EXPECT_EQ(Font::MeasureText("", 20).x, 0);
  // A width breaks lines at spaces; a word wider than it keeps a line of its own.
  const float oneLine = Font::MeasureText("Play now", 20).x;
  // Seven tenths of the full width is too narrow for both words together but wide enough for
  // either, so the one break falls at the space.
  Vector2 wrapped = Font::MeasureText("Play now", 20, oneLine * 0.7f);
  EXPECT_NEAR(wrapped.y, 2 * small.y, 0.01f);
  EXPECT_LE(wrapped.x, oneLine * 0.7f);
  EXPECT_NEAR(Font::MeasureText("Unbreakable", 20, 5).y, small.y, 0.01f);
}

// The rectangle spans x 100 to 500 and y 100 to 200, so its centre is (300, 150). Centred text
// starts half its measured width to the left of 300, which ties Layout to MeasureText. The
// tolerances leave room for the small gap before a glyph's visible edge and for letters that do
// not fill the line height.
TEST(Font, LaysTextOutInsideItsRectangleAsAlignmentSays) {
  const UiRect rect{100, 100, 400, 100};
  struct Case {
    TextAnchor anchor;
    float left, centreY;
  } cases[] = {
      {TextAnchor::MiddleLeft, 100, 150},
      {TextAnchor::MiddleCenter, 300 - Font::MeasureText("Level 1", 30).x / 2, 150},
  };
  for (const Case& c : cases) {
    std::vector<GlyphQuad> q;
    Font::Layout("Level 1", 30, rect, c.anchor, q);
    // The text has seven characters, but the space makes no quad.
    ASSERT_EQ(q.size(), 6u) << "one quad per visible glyph";
    EXPECT_NEAR(q.front().x0, c.left, 4);
    float top = 1e9f, bottom = -1e9f;
    for (auto& g : q) top = std::min(top, g.y0), bottom = std::max(bottom, g.y1);
    EXPECT_NEAR((top + bottom) / 2, c.centreY, 6);
  }
  std::vector<GlyphQuad> q;
  // The bytes ff and fe never occur in valid UTF-8, and c3 opens a two-byte sequence that the end
  // of the string cuts short, so both kinds of malformed input are covered.
  Font::Layout("\xff\xfe bad utf-8 \xc3", 30, rect, TextAnchor::UpperLeft, q);
  EXPECT_FALSE(q.empty()) << "malformed text still draws";
}

// The three boxes share one size and differ only in origin, so line breaks are the same and a
// layout kept from the first box has only to be moved for the others. LayoutUncached gives the
// reference result for each box.
TEST(Font, ALongTextLaidOutOnceMatchesAFreshLayoutWhereverItIsDrawn) {
  ASSERT_TRUE(Font::Loaded());
  std::string text;
  while (text.size() < 8000) text += "Policy text, line after line, wrapped. ";
  for (const UiRect box :
       {UiRect{0, 0, 900, 400}, UiRect{130, 75, 900, 400}, UiRect{5, 9, 900, 400}}) {
    std::vector<GlyphQuad> reused, fresh;
    Font::Layout(text, 28, box, TextAnchor::UpperLeft, reused);
    Font::LayoutUncached(text, 28, box, TextAnchor::UpperLeft, fresh);
    ASSERT_EQ(reused.size(), fresh.size());
    // Every 97th quad samples the whole length cheaply. Positions get a tolerance because moving a
    // kept layout may round differently; texture coordinates do not depend on the box and must
    // match exactly.
    for (size_t i = 0; i < fresh.size(); i += 97) {
      EXPECT_NEAR(reused[i].x0, fresh[i].x0, 1e-3f);
      EXPECT_NEAR(reused[i].y1, fresh[i].y1, 1e-3f);
      EXPECT_EQ(reused[i].u0, fresh[i].u0);
    }
  }
  std::vector<GlyphQuad> other;
  // The size, box and anchor stay as they were and only the end of the text differs, so a layout
  // reused without regard to the whole text would show up as an equal quad count.
  Font::Layout(text + " More.", 28, {0, 0, 900, 400}, TextAnchor::UpperLeft, other);
  std::vector<GlyphQuad> before;
  Font::Layout(text, 28, {0, 0, 900, 400}, TextAnchor::UpperLeft, before);
  EXPECT_GT(other.size(), before.size()) << "a changed text is laid out anew";
}

// Eight commands give 48 vertices in five runs. Rounded and Ellipse share the first 12, Triangle
// and Star need allShapes for the next 12, and Ring goes back to the simpler variant. The radial
// Rect needs allShapes again, and the text after it joins that batch (6 + 6 = 12) without a split;
// the last Ellipse then ends it.
TEST(UiGeometry, TrianglesStarsAndRadialFillsGetTheirOwnBatchesOfTheFullShader) {
  UiDrawList list;
  auto add = [&list](UiShape shape, bool radial = false) {
    UiDrawCommand c = QuadCommand({0, 0, 40, 40});
    c.shape = shape;
    if (radial) c.filled = true, c.fillMethod = FillMethod::Radial360, c.fillAmount = 0.4f;
    list.commands.push_back(c);
  };
  add(UiShape::Rounded);
  add(UiShape::Ellipse);
  add(UiShape::Triangle);
  add(UiShape::Star);
  add(UiShape::Ring);
  add(UiShape::Rect, true);
  list.commands.push_back(TextCommand("9", {0, 0, 40, 40}, 30));
  add(UiShape::Ellipse);
  std::vector<UiVertex> v;
  std::vector<UiBatch> b;
  UiGeometry().Build(list, v, b);
  struct Expected {
    uint32_t first, count;
    bool allShapes;
  } expected[] = {{0, 12, false}, {12, 12, true}, {24, 6, false}, {30, 12, true}, {42, 6, false}};
  ASSERT_EQ(b.size(), std::size(expected)) << "in draw order, split where the variant changes";
  for (size_t i = 0; i < b.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].first, expected[i].first);
    EXPECT_EQ(b[i].count, expected[i].count);
    EXPECT_EQ(b[i].allShapes, expected[i].allShapes);
    EXPECT_EQ(b[i].texture, b[0].texture) << "all from the one atlas page";
  }
}

TEST(UiGeometry, OutlinesShadowsGradientsAndIconsReachTheVertices) {
  UiDrawList list;
  list.scale = 2;
  UiDrawCommand panel = QuadCommand({0, 0, 100, 50});
  panel.shape = UiShape::Rounded;
  panel.cornerRadius = 10;
  panel.gradient = true;
  panel.color = {1, 0, 0, 1};
  panel.gradientBottom = {0, 0, 1, 1};
  panel.shadow = 20;
  panel.shadowOffset = {0, 5};
  panel.shadowColor = {0, 0, 0, 0.5f};
  list.commands.push_back(panel);
  std::vector<UiVertex> v;
  std::vector<UiBatch> b;
  UiGeometry().Build(list, v, b);
  ASSERT_EQ(v.size(), 12u) << "the shadow, then the panel";
  // The shadow: its outline grown by half its blur, soft over the blur, moved down; the quad
  // reaches on to where the fade ends, so no hard edge is left at the quad's rim.
  EXPECT_EQ(v[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(v[0].shape.z, 40);
  // Half the blur of 20 is 10 on each side, so the 100 x 50 panel grows to 120 x 70, or 240 x 140
  // at scale 2. This is the outline's size, not that of the larger quad.
  EXPECT_EQ(v[0].size, Vector2(240, 140));
  // Down 5 for the offset, up 10 for the growth and up 10 more for the outer half of the fade: -15
  // canvas units, or -30 pixels.
  EXPECT_FLOAT_EQ(v[0].position.y, (5 - 10 - 10) * 2.0f);
  // local runs from 0 to 1 across the outline and goes beyond that on the quad. The quad's top is
  // 90 pixels from the centre and the outline's is 70, which leaves 20, half of the 40 pixel blur.
  const float rimToOutline = (0.5f - v[0].local.y) * v[0].size.y - v[0].size.y * 0.5f;
  EXPECT_FLOAT_EQ(rimToOutline, v[0].shape.z * 0.5f) << "the fade ends at the quad's rim";
  // The panel: rounded, its radius and size in window pixels, red at the top, blue at the bottom.
  const UiVertex& top = v[6];
  // The vertex holds the shape's enum value plus one.
  EXPECT_FLOAT_EQ(top.shape.x, static_cast<float>(UiShape::Rounded) + 1);
  EXPECT_FLOAT_EQ(top.shape.y, 20);
  EXPECT_EQ(top.size, Vector2(200, 100));
  EXPECT_EQ(top.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(v[8].color, (Color{0, 0, 1, 1})) << "the bottom-right corner";

  // Every icon is drawn from shapes inside its square; none is empty.
  for (int i = static_cast<int>(UiIcon::Coin); i <= static_cast<int>(UiIcon::Restart); ++i) {
    SCOPED_TRACE(i);
    UiDrawList icons;
    // The rectangle's short side is 100, so the icon's square spans x 150 to 250 and y 0 to 100;
    // the limits below allow 10 more on each side.
    UiDrawCommand c = QuadCommand({100, 0, 200, 100});
    c.icon = static_cast<UiIcon>(i);
    icons.commands.push_back(c);
    v.clear();
    b.clear();
    UiGeometry().Build(icons, v, b);
    ASSERT_GE(v.size(), 6u);
    for (const UiVertex& x : v) {
      // The square is 100 x 100 in the middle of the rectangle; teeth and turns may reach a
      // little past it.
      EXPECT_GE(x.position.x, 140);
      EXPECT_LE(x.position.x, 260);
      EXPECT_GE(x.position.y, -10);
      EXPECT_LE(x.position.y, 110);
    }
  }
}
