#pragma once
// One pass over the UI trees of every enabled root canvas: each visible element's rectangle in
// its canvas' units and the components that draw it or take pointers, in draw order (canvases by
// sortingOrder, then tree order with siblings by index). Shared by drawing and hit tests; the
// buffers are kept between builds, so a steady UI lays out without allocating. Drawing also gets
// each element's moved rectangle and opacity: a pressed button shrinks a little and an element
// with a UiAppear moves in, carrying everything under it along; hit tests ignore both.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class Image;
class RectTransform;
class Text;
class UiCountUp;

struct UiCanvasFrame {
  Canvas* canvas = nullptr;
  float scale = 1;                    // window pixels per canvas unit
  float width = 1920, height = 1080;  // canvas units covering the window
};

struct UiNode {
  GameObject* object = nullptr;
  UiRect rect;             // canvas units of its canvas
  Vector2 scale{1, 1};     // product of the transform scales down to here
  int canvas = 0;          // index into canvases()
  Image* image = nullptr;  // enabled ones only
  Text* text = nullptr;
  Button* button = nullptr;
  RectTransform* rectTransform = nullptr;
  Component* handler = nullptr;  // the nearest enabled pointer target here or above
  bool raycastTarget = false;    // hit tests see this element
  UiRect drawRect;               // where it is drawn this frame
  float alpha = 1;               // opacity it is drawn with
  float drawScale = 1;           // how much bigger than its layout it is drawn
  const UiCountUp* countUp = nullptr;
};

class UiLayout {
 public:
  void Build(int windowWidth, int windowHeight);
  const std::vector<UiCanvasFrame>& canvases() const { return canvases_; }
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The top-most raycast target under a window point; -1 when none.
  int HitTest(Vector2 windowPixels) const;

  // The canvas `object` is laid out on (the outermost one above it, itself included); null when
  // it is not under a canvas.
  static Canvas* RootCanvasOf(const GameObject& object);
  // A child's rectangle in a parent rectangle drawn at `parentScale`; `scale` receives the
  // child's own accumulated scale. Objects without a RectTransform fill their parent.
  static UiRect ResolveChild(const GameObject& child, const RectTransform* rect,
                             const UiRect& parent, Vector2 parentScale, Vector2& scale);

 private:
  // How drawing moves an element: p -> p * scale + offset, in canvas units, and its opacity.
  struct Motion {
    Vector2 scale{1, 1}, offset{0, 0};
    float alpha = 1;
  };
  void Visit(GameObject& object, int canvas, const UiRect& parent, Vector2 parentScale,
             Component* handler, bool isRoot, const Motion& motion);

  std::vector<Canvas*> order_;
  std::vector<UiCanvasFrame> canvases_;
  std::vector<UiNode> nodes_;
};

}  // namespace engine
