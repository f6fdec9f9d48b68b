/*
 * Flattens the scene's canvases into one list of nodes, each parent before its children, so that
 * drawing can walk it forwards and hit tests backwards. Build picks and sorts the root canvases
 * and sizes each to the window; Visit then goes down the tree, resolving every rectangle from its
 * parent's and passing on scale, pointer handler and motion. Layout rectangles and drawn
 * rectangles are kept apart. Nodes hold plain pointers into the scene, so they are good only until
 * the tree changes or Build runs again.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAppear.h"
#include "engine/ui/UiCountUp.h"

namespace engine {
namespace {
constexpr float kPressedScale = 0.94f;

// Adds a scaling that leaves `centre` where it is: with centre 100 and factor 0.94 the offset
// becomes 6, so 100 stays at 100 and 200 moves to 194.
void Grow(Vector2& scale, Vector2& offset, Vector2 centre, float factor) {
  // p -> centre + (p - centre) * factor, composed after the existing motion.
  offset = offset * factor + centre * (1 - factor);
  scale = scale * factor;
}
}  // namespace

Canvas* UiLayout::RootCanvasOf(const GameObject& object) {
  // Keeps overwriting `root` on the way up, so the outermost canvas wins rather than the nearest.
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

UiRect UiLayout::ResolveChild(const GameObject& child, const RectTransform* rt,
                              const UiRect& parent, Vector2 parentScale, Vector2& scale) {
  UiRect r = parent;
  Vector2 pivot{parent.x + parent.width * 0.5f, parent.y + parent.height * 0.5f};
  if (rt) {
    // Anchors that coincide span nothing, and sizeDelta is then the whole size; anchors apart
    // stretch with the parent, and sizeDelta is added to the span. Across a parent 1920 wide,
    // anchors 0 and 1 with a sizeDelta of -50 give 1870. The parent's rectangle is already scaled,
    // while sizeDelta and anchoredPosition are not, hence parentScale.
    float ax0 = parent.x + parent.width * rt->anchorMin.x;
    float ay0 = parent.y + parent.height * rt->anchorMin.y;
    float ax1 = parent.x + parent.width * rt->anchorMax.x;
    float ay1 = parent.y + parent.height * rt->anchorMax.y;
    float w = (ax1 - ax0) + rt->sizeDelta.x * parentScale.x;
    float h = (ay1 - ay0) + rt->sizeDelta.y * parentScale.y;
    pivot = {ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x * parentScale.x,
             ay0 + (ay1 - ay0) * rt->pivot.y + rt->anchoredPosition.y * parentScale.y};
    r = {pivot.x - w * rt->pivot.x, pivot.y - h * rt->pivot.y, w, h};
  }
  Vector3 own = child.transform().localScale();
  scale = parentScale * Vector2(own.x, own.y);
  // The element's own scale works about its pivot, so that point stays put while the edges move.
  if (own.x != 1 || own.y != 1) {
    r.x = pivot.x + (r.x - pivot.x) * own.x;
    r.y = pivot.y + (r.y - pivot.y) * own.y;
    r.width *= own.x;
    r.height *= own.y;
  }
  if (r.width < 0) r.x += r.width, r.width = -r.width;  // mirrored
  if (r.height < 0) r.y += r.height, r.height = -r.height;
  return r;
}

void UiLayout::Build(int windowWidth, int windowHeight) {
  nodes_.clear();
  canvases_.clear();
  order_.clear();
  for (Canvas* c : Canvas::Enabled()) {
    const Transform* parent = c->transform().parent();
    // A canvas below another is skipped here because Visit reaches it as part of the outer tree;
    // listing it too would lay it out twice.
    if (!c->isActiveAndEnabled() || (parent && RootCanvasOf(parent->gameObject()))) continue;
    order_.push_back(c);
  }
  // Ids are unique, so the order is total; std::sort, unlike stable_sort, needs no buffer.
  std::sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().id() < b->gameObject().id();
  });
  for (Canvas* c : order_) {
    UiCanvasFrame f;
    f.canvas = c;
    f.scale = c->ScaleFor(windowWidth, windowHeight);
    // Without a window size the reference resolution stands in, so the tree can still be laid out.
    // Otherwise a 1280 x 720 window at scale 0.5 is 2560 x 1440 units.
    if (windowWidth > 0 && windowHeight > 0) {
      f.width = static_cast<float>(windowWidth) / f.scale;
      f.height = static_cast<float>(windowHeight) / f.scale;
    } else {
      f.width = c->referenceResolution.x;
      f.height = c->referenceResolution.y;
    }
    canvases_.push_back(f);
    Visit(c->gameObject(), static_cast<int>(canvases_.size()) - 1, {0, 0, f.width, f.height},
          {1, 1}, nullptr, true, Motion{});
  }
}

void UiLayout::Visit(GameObject& object, int canvas, const UiRect& parent, Vector2 parentScale,
                     Component* handler, bool isRoot, const Motion& motion) {
  UiNode n;
  n.object = &object;
  n.canvas = canvas;
  Component* own = nullptr;
  const UiAppear* appear = nullptr;
  for (auto& owned : object.components()) {
    Component* c = owned.get();
    // Taken before the enabled test, so a RectTransform places its element even when it is
    // disabled.
    if (!n.rectTransform) {
      if (auto* r = dynamic_cast<RectTransform*>(c)) {
        n.rectTransform = r;
        continue;
      }
    }
    if (!c->enabled()) continue;
    if (auto* im = dynamic_cast<Image*>(c)) {
      if (!n.image) n.image = im;
      continue;
    }
    if (auto* t = dynamic_cast<Text*>(c)) {
      if (!n.text) n.text = t;
      continue;
    }
    if (auto* a = dynamic_cast<UiAppear*>(c)) {
      appear = a;
      continue;
    }
    if (auto* u = dynamic_cast<UiCountUp*>(c)) {
      n.countUp = u;
      continue;
    }
    if (auto* b = dynamic_cast<Button*>(c); b && !n.button) n.button = b;
    if (!own && dynamic_cast<PointerTarget*>(c)) own = c;
  }
  // A root canvas fills the window whatever its own RectTransform or transform scale says.
  if (isRoot)
    n.rect = parent;
  else
    n.rect = ResolveChild(object, n.rectTransform, parent, parentScale, n.scale);
  // An element without a pointer target of its own passes on the one above, so a hit on a picture
  // inside a button still reaches the button.
  n.handler = own ? own : handler;
  n.raycastTarget = own || (n.image && n.image->raycastTarget);

  // This element's own motion, in its layout place, comes first; then its parents'.
  Motion local;
  const Vector2 centre{n.rect.x + n.rect.width * 0.5f, n.rect.y + n.rect.height * 0.5f};
  if (appear) {
    const float e = appear->Progress();
    if (e < 1) {
      // At progress 0.875 with the default settings the size factor is 0.995, 5 units of the slide
      // remain and the opacity is 0.875. The slide is added after growing, so this factor does not
      // shorten it.
      Grow(local.scale, local.offset, centre, appear->fromScale + (1 - appear->fromScale) * e);
      local.offset += appear->slide * (1 - e);
      local.alpha = appear->fromAlpha + (1 - appear->fromAlpha) * e;
    }
  }
  if (n.button && n.button->pressed() && n.button->interactable)
    Grow(local.scale, local.offset, centre, kPressedScale);
  Motion m;
  m.scale = motion.scale * local.scale;
  // The parents' motion applies to the result of the local one, so the local offset is scaled too:
  // a local 10 under scale 0.94 and offset 6 becomes 15.4.
  m.offset = motion.scale * local.offset + motion.offset;
  m.alpha = motion.alpha * local.alpha;
  n.drawRect = {n.rect.x * m.scale.x + m.offset.x, n.rect.y * m.scale.y + m.offset.y,
                n.rect.width * m.scale.x, n.rect.height * m.scale.y};
  n.alpha = m.alpha;
  n.drawScale = m.scale.y;

  const UiRect rect = n.rect;
  const Vector2 scale = n.scale;
  // The recursion appends to nodes_ and may move its storage, so children are given locals and
  // never references into the vector.
  nodes_.push_back(n);
  for (Transform* t : object.transform().children()) {
    GameObject& child = t->gameObject();
    // Skipping a child skips all under it, so activeSelf is enough: an inactive ancestor has
    // already stopped the walk.
    if (child.activeSelf() && !child.IsDestroyed())
      Visit(child, canvas, rect, scale, n.handler, false, m);
  }
}

int UiLayout::HitTest(Vector2 windowPixels) const {
  // Later nodes are drawn over earlier ones, so the first match from the end is the one on top.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    if (n.raycastTarget && n.rect.Contains(windowPixels / canvases_[n.canvas].scale)) return i;
  }
  return -1;
}

}  // namespace engine
