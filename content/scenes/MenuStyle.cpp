#include "content/scenes/MenuStyle.h"

namespace content {
using namespace engine;

Transform* MenuStyle::Dialog(Transform* parent, const std::string& name,
                             const std::string& titleText, Vector2 size, GameObject** group) {
  GameObject* dialog = UiFactory::Panel(parent, name, dim);
  if (group) *group = dialog;
  Transform* t = &dialog->transform();
  UiFactory::Image(t, "Edge", {{0.5f, 0.5f}, {0, 0}, size + Vector2(12, 12)}, windowEdge);
  GameObject* w = UiFactory::Image(t, "Window", {{0.5f, 0.5f}, {0, 0}, size}, window);
  UiFactory::Text(&w->transform(), "Title", {{0.5f, 0}, {0, 70}, {size.x - 60, 90}}, titleText, 60,
                  title);
  return &w->transform();
}

void MenuStyle::Backdrop(Transform* screen, const std::string& titleText) {
  UiFactory::Panel(screen, "Background", backdrop);
  TitleBand(screen, titleText);
}

void MenuStyle::TitleBand(Transform* screen, const std::string& titleText) {
  UiFactory::Image(screen, "TitleBand", {{0.5f, 0}, {0, 80}, {1920, 160}}, {0.1f, 0.12f, 0.2f, 1});
  UiFactory::Image(screen, "TitleRule", {{0.5f, 0}, {0, 162}, {1920, 6}}, windowEdge);
  UiFactory::Text(screen, "Title", {{0.5f, 0}, {0, 80}, {1400, 120}}, titleText, 76, title);
}

engine::Button* MenuStyle::Button(Transform* parent, const std::string& name, const UiPlace& place,
                                  const std::string& label, Color colour,
                                  std::function<void()> onClick, float fontSize) {
  return UiFactory::Button(parent, name, place, label, colour, std::move(onClick), text, fontSize);
}

void MenuStyle::Coin(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                     float size) {
  GameObject* coin = UiFactory::Image(parent, name, {anchor, position, {size, size}}, gold);
  coin->GetComponent<engine::Image>()->raycastTarget = false;
  GameObject* inner = UiFactory::Image(&coin->transform(), "Inner",
                                       {{0.5f, 0.5f}, {0, 0}, {size * 0.55f, size * 0.55f}},
                                       {0.85f, 0.6f, 0.08f, 1});
  inner->GetComponent<engine::Image>()->raycastTarget = false;
}

}  // namespace content
