#pragma once
// Helpers for UI tests: the UI system installed for one test at a chosen window size, and
// builders for small UI trees placed by their top-left corner.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

class UiTestSystem {
 public:
  explicit UiTestSystem(int windowWidth = 1920, int windowHeight = 1080) {
    engine::UiSystem::Reset();
    engine::UiSystem::SetWindowSize(windowWidth, windowHeight);
    engine::Runtime::Instance().AddSystem(&system_);
  }
  ~UiTestSystem() {
    engine::Runtime::Instance().RemoveSystem(&system_);
    engine::UiSystem::Reset();
  }

 private:
  engine::UiSystem system_;
};

inline engine::GameObject* MakeCanvas(std::string name, int sortingOrder = 0) {
  auto* o = engine::GameObject::Create(std::move(name));
  o->AddComponent<engine::RectTransform>()->Stretch();
  o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return o;
}

// An element whose top-left corner is at `r.x, r.y` of its parent's top-left corner.
inline engine::GameObject* Box(engine::GameObject* parent, std::string name, engine::UiRect r) {
  auto* o = engine::GameObject::Create(std::move(name), &parent->transform());
  o->AddComponent<engine::RectTransform>()->Set({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
  return o;
}

inline engine::Image* ImageBox(engine::GameObject* parent, std::string name, engine::UiRect r,
                               engine::Color color = {1, 1, 1, 1}) {
  auto* im = Box(parent, std::move(name), r)->AddComponent<engine::Image>();
  im->color = color;
  return im;
}

// A button with an image that counts its clicks, downs and ups.
struct CountingButton {
  engine::Button* button = nullptr;
  int clicks = 0, downs = 0, ups = 0;
  void Build(engine::GameObject* parent, std::string name, engine::UiRect r) {
    button = ImageBox(parent, std::move(name), r)->gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    button->onPointerDown.AddListener([this] { ++downs; });
    button->onPointerUp.AddListener([this] { ++ups; });
  }
};

inline engine::Vector2 Centre(const engine::UiRect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace testing_support
