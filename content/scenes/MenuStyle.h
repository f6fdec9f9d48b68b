#pragma once
// The look shared by the front-end screens: colours, and builders for windows, dialogs and the
// buttons on them, so every menu panel reads alike.
#include <functional>
#include <string>

#include "engine/ui/UiFactory.h"

namespace content {

struct MenuStyle {
  static constexpr engine::Color backdrop{0.06f, 0.08f, 0.13f, 1};
  static constexpr engine::Color window{0.13f, 0.16f, 0.24f, 0.97f};
  static constexpr engine::Color windowEdge{0.98f, 0.62f, 0.12f, 1};
  static constexpr engine::Color dim{0, 0, 0, 0.65f};
  static constexpr engine::Color accent{0.96f, 0.5f, 0.08f, 1};
  static constexpr engine::Color secondary{0.22f, 0.42f, 0.78f, 1};
  static constexpr engine::Color quiet{0.32f, 0.35f, 0.42f, 1};
  static constexpr engine::Color good{0.2f, 0.66f, 0.3f, 1};
  static constexpr engine::Color gold{1, 0.8f, 0.18f, 1};
  static constexpr engine::Color title{1, 0.78f, 0.25f, 1};
  static constexpr engine::Color text{0.92f, 0.94f, 0.98f, 1};

  // A full-screen group with a dimmer behind a centred window of `size` with an accent edge and a
  // title; children go under the returned window. The group is `*group` when asked for.
  static engine::Transform* Dialog(engine::Transform* parent, const std::string& name,
                                   const std::string& titleText, engine::Vector2 size,
                                   engine::GameObject** group = nullptr);
  // The screen backdrop with a title band at the top.
  static void Backdrop(engine::Transform* screen, const std::string& titleText);
  // The title band alone, over a screen that shows the 3D stage behind it.
  static void TitleBand(engine::Transform* screen, const std::string& titleText);
  static engine::Button* Button(engine::Transform* parent, const std::string& name,
                                const engine::UiPlace& place, const std::string& label,
                                engine::Color colour, std::function<void()> onClick,
                                float fontSize = 44);
  // A small coin badge: a gold square with a darker centre.
  static void Coin(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                   engine::Vector2 position, float size);
};

}  // namespace content
