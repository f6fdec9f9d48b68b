#pragma once
// The UI of a run: lays out the tree of every enabled canvas for the window, builds what the
// renderer draws, and routes pointers to controls. Pointer ids: 0 is the mouse, fingers use
// their own ids, script pointers 100 and up, the pad's presses kPadPointerBase and up. A press goes to the top-most raycast target under it
// (active Images with raycastTarget, Buttons, Sliders, Joysticks, DragAreas); the nearest enabled
// control on that element or above it then gets the pointer's drags and its release (capture), and
// a click when released over it again. An element with no control above it swallows the press.
// The window backend reports its size and its events in window pixels; without a window (headless)
// the 1920 x 1080 reference size stands in. Hit tests use unrotated rectangles.
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;

class UiSystem : public EngineSystem {
 public:
  UiSystem();                     // from then on Input::ReleaseAll lets go of the UI's pointers too
  // Drag areas publish the finger movement of the last frame; after a language change every
  // text of the scene that is one of the texts by key shows it in the new language.
  void BeginFrame() override;
  void SceneUnloaded() override;  // pointers held on the old scene's controls are forgotten

  static void SetWindowSize(int width, int height);

  // Quads and texts of every canvas in draw order (canvases by sortingOrder, then tree order),
  // in canvas units of the lowest canvas. `out` is overwritten; its buffers are reused.
  static void BuildDrawList(UiDrawList& out, int windowWidth, int windowHeight);

  // An element's rectangle in its canvas' units at the current window size.
  static UiRect WorldRect(const GameObject& element);
  // Where an element's pivot is, in its canvas' units; moving it shifts its anchoredPosition
  // (the tutorial puts the joystick base back at its rest spot this way).
  static Vector2 WorldPosition(const GameObject& element);
  static void SetWorldPosition(GameObject& element, Vector2 canvasPoint);
  // A point of the element's canvas in window pixels.
  static Vector2 CanvasToWindow(const GameObject& element, Vector2 canvasPoint);

  struct Hit {
    GameObject* element = nullptr;  // the top-most raycast target, null when none
    Component* control = nullptr;   // what a press there would reach, null when it is blocked
  };
  static Hit Raycast(Vector2 windowPixels);

  // True when a UI element was under the pointer (the press belongs to the UI).
  static bool PointerDown(int id, Vector2 windowPixels);
  static void PointerMove(int id, Vector2 windowPixels);
  static void PointerUp(int id, Vector2 windowPixels);
  // Lifts every held pointer without clicks (focus lost, app to the background; Input::ReleaseAll
  // calls it).
  static void ReleaseAllPointers();
  static bool IsPointerDown(int id);
  static constexpr int kPadPointerBase = 1000000;

  // The control the pad's d-pad has picked (outlined when drawn), or null.
  static void SetFocus(Button* button);
  static Button* Focus();

  // Every text of the current scene, shown or not, that reads as a text by key in some language
  // reads it in the current one (texts the game composes are set again by whoever composes them).
  static void ShowTextsInCurrentLanguage();

  static void Reset();  // tests: no pointers, reference window size
};

}  // namespace engine
