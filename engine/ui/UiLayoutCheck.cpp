/*
 * Lays out the UI for a given window size and returns a line of text for each problem found under
 * `root`: text out of its box, off the screen or too small, and controls off the screen or
 * overlapping. The first loop checks each node by itself and gathers the controls; the second
 * compares those in pairs. It measures layout rectangles, not drawn ones, so a screen still moving
 * in is judged where it will end.
 */
#include "engine/ui/UiLayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

constexpr float kSlack = TextScale::kGlyphSlack;  // antialiasing
// The smallest letters a player reads on a phone at arm's length, in canvas units: a landscape
// phone 1080 pixels high shows one canvas unit a pixel, so this is about 9 points there.
constexpr float kSmallestLegibleSize = 24;
constexpr float kFitRounding = 0.98f;  // a text shrunk to fit lands a little under its best size

// An object counts as under itself, so the root's own text and controls are checked as well.
bool Under(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

bool Holds(const GameObject& outer, const GameObject& inner) {
  return &outer != &inner && Under(inner, outer);
}

// Half a unit of tolerance keeps rounding in the layout from turning a flush edge into an overlap.
bool Contains(const UiRect& outer, const UiRect& inner) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool IsControl(const GameObject& o) {
  return o.GetComponent<Button>() || o.GetComponent<Slider>();
}

std::string Box(const UiRect& r) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return b;
}

}  // namespace

std::vector<std::string> CheckUiLayout(const GameObject& root, int windowWidth, int windowHeight) {
  UiLayout layout;
  // Every canvas is laid out, since an element's rectangle depends on all its parents; nodes
  // outside `root` are dropped in the loop.
  layout.Build(windowWidth, windowHeight);
  std::vector<std::string> problems;
  std::vector<const UiNode*> controls;
  std::vector<GlyphQuad> glyphs;
  for (const UiNode& n : layout.nodes()) {
    if (!Under(*n.object, root)) continue;
    const UiCanvasFrame& canvas = layout.canvases()[static_cast<size_t>(n.canvas)];
    if (n.text && !n.text->text.empty() && n.text->color.a > 0) {
      glyphs.clear();
      // The rectangle already includes the element's scale, so the font size is multiplied by it
      // too: size 40 in an element scaled by 0.5 starts from 20 units.
      const float size = TextScale::DrawnSize(n.text->text, n.text->fontSize * n.scale.y, n.rect,
                                              n.text->alignment, n.scale.y);
      Font::Layout(n.text->text, size, n.rect, n.text->alignment, glyphs);
      // The bounds start as the box and grow with the glyphs. Only glyphs can therefore cause an
      // overflow, while the screen test below also reports a box that leaves the screen with its
      // letters still inside.
      float x0 = n.rect.x, y0 = n.rect.y, x1 = n.rect.x + n.rect.width,
            y1 = n.rect.y + n.rect.height;
      for (const GlyphQuad& g : glyphs)
        x0 = std::min(x0, g.x0), y0 = std::min(y0, g.y0), x1 = std::max(x1, g.x1),
        y1 = std::max(y1, g.y1);
      if (x0 < n.rect.x - kSlack || y0 < n.rect.y - kSlack ||
          x1 > n.rect.x + n.rect.width + kSlack || y1 > n.rect.y + n.rect.height + kSlack)
        problems.push_back("text overflows its box: " + n.object->Path() + " \"" + n.text->text +
                           "\" in " + Box(n.rect));
      if (x0 < -kSlack || y0 < -kSlack || x1 > canvas.width + kSlack || y1 > canvas.height + kSlack)
        problems.push_back("text off the screen: " + n.object->Path() + " \"" + n.text->text +
                           "\" in " + Box(n.rect));
      // The limit comes to 23.52 units: text drawn at 23.6 passes and text at 23.4 is reported.
      if (size < kSmallestLegibleSize * kFitRounding) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", size);
        problems.push_back("text too small to read on a phone: " + n.object->Path() + " \"" +
                           n.text->text + "\" at " + b);
      }
    }
    if (IsControl(*n.object)) {
      // The pointer stays good because `layout` is not built again before the function returns.
      controls.push_back(&n);
      const UiRect& r = n.rect;
      if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > canvas.width + kSlack ||
          r.y + r.height > canvas.height + kSlack)
        problems.push_back("control off the screen: " + n.object->Path() + " " + Box(r));
    }
  }
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t k = i + 1; k < controls.size(); ++k) {
      const UiNode& a = *controls[i];
      const UiNode& b = *controls[k];
      // Rectangles on different canvases are in different units and cannot be compared, and a
      // control inside another is meant to lie over it.
      if (a.canvas != b.canvas || Holds(*a.object, *b.object) || Holds(*b.object, *a.object))
        continue;
      // A control wholly on top of a bigger one (a button on a card's cover) leaves no doubt
      // which one a finger hits; `b` is drawn after `a`.
      if (Contains(a.rect, b.rect)) continue;
      // The width the two share, negative when they stand apart: 0 to 100 against 90 to 190 gives
      // 10. Both directions must exceed one unit, so controls that merely touch are not reported.
      const float w =
          std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - std::max(a.rect.x, b.rect.x);
      const float h = std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) -
                      std::max(a.rect.y, b.rect.y);
      if (w > 1 && h > 1)
        problems.push_back("controls overlap: " + a.object->Path() + " " + Box(a.rect) + " and " +
                           b.object->Path() + " " + Box(b.rect));
    }
  return problems;
}

}  // namespace engine
