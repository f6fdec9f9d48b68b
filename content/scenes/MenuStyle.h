#pragma once
// The look shared by every screen: colours, and builders for backdrops, header bands, dialogs,
// buttons and icons, so every screen reads alike: rounded panels with soft shadows and gradients,
// vector icons, buttons that press, screens and dialogs that move in as they open.
#include <functional>
#include <string>

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiShape.h"

namespace content {

struct MenuStyle {
  static constexpr engine::Color backdrop{0.06f, 0.08f, 0.13f, 1};
  static constexpr engine::Color backdropLow{0.02f, 0.03f, 0.06f, 1};
  static constexpr engine::Color band{0.1f, 0.13f, 0.22f, 0.96f};
  static constexpr engine::Color window{0.16f, 0.2f, 0.3f, 0.98f};
  static constexpr engine::Color windowLow{0.09f, 0.11f, 0.18f, 0.98f};
  static constexpr engine::Color windowEdge{0.98f, 0.62f, 0.12f, 1};
  static constexpr engine::Color dim{0, 0, 0, 0.65f};
  static constexpr engine::Color accent{0.96f, 0.5f, 0.08f, 1};
  static constexpr engine::Color secondary{0.22f, 0.42f, 0.78f, 1};
  static constexpr engine::Color quiet{0.32f, 0.35f, 0.42f, 1};
  static constexpr engine::Color good{0.2f, 0.66f, 0.3f, 1};
  static constexpr engine::Color danger{0.62f, 0.2f, 0.16f, 1};
  static constexpr engine::Color gold{1, 0.8f, 0.18f, 1};
  static constexpr engine::Color title{1, 0.78f, 0.25f, 1};
  static constexpr engine::Color text{0.92f, 0.94f, 0.98f, 1};
  static constexpr engine::Color muted{0.68f, 0.72f, 0.8f, 1};

  // Dresses an image as a rounded panel: corners of `radius`, a vertical gradient from `top` to
  // `bottom` and, when `shadow` > 0, a soft shadow of that blur below it.
  static engine::Image* Round(engine::Image* image, float radius, engine::Color top,
                              engine::Color bottom, float shadow = 0);
  // `colour` lighter at the top and darker at the bottom, as the buttons are lit.
  static engine::Color Lit(engine::Color colour, float factor);

  // A full-screen group with a dimmer behind a centred window of `size` with an accent edge and a
  // title; children go under the returned window (`windowName`). The group is `*group` when
  // asked for. The dimmer fades in and the window grows into place as it opens.
  static engine::Transform* Dialog(engine::Transform* parent, const std::string& name,
                                   const std::string& titleText, engine::Vector2 size,
                                   engine::GameObject** group = nullptr,
                                   const std::string& windowName = "Window");
  // The screen backdrop with a title band at the top; the screen fades in when it opens.
  static void Backdrop(engine::Transform* screen, const std::string& titleText);
  // The title band alone, edge to edge, over a screen that shows the 3D stage behind it.
  static void TitleBand(engine::Transform* screen, const std::string& titleText);
  // A rounded, lit button with a label ("Text") and, when given, an icon ("Icon") before it.
  static engine::Button* Button(engine::Transform* parent, const std::string& name,
                                const engine::UiPlace& place, const std::string& label,
                                engine::Color colour, std::function<void()> onClick,
                                float fontSize = 44, engine::UiIcon icon = engine::UiIcon::None);
  // A round play control: a lit disc with a light rim and a soft shadow, a vector icon ("Icon")
  // over a short label ("Text"), pressing as the other buttons do; sized for a thumb and
  // legible over the city on a phone.
  static engine::Button* RoundButton(engine::Transform* parent, const std::string& name,
                                     const engine::UiPlace& place, const std::string& label,
                                     engine::UiIcon icon, engine::Color colour,
                                     std::function<void()> onClick = {});
  // A HUD readout: a small rounded panel with an icon at its left and its text ("Text") beside
  // it; it takes no touches.
  static engine::Text* Counter(engine::Transform* parent, const std::string& name,
                               const engine::UiPlace& place, engine::UiIcon icon,
                               engine::Color iconColour, const std::string& text,
                               engine::GameObject** panel = nullptr);
  // Rounds a slider's track and fill.
  static engine::Slider* Styled(engine::Slider* slider);
  // A back button: the arrow and "BACK", bottom left of a screen.
  static engine::Button* BackButton(engine::Transform* parent, std::function<void()> onClick);
  // A vector icon in `colour` fitted in `place`; it takes no touches.
  static engine::GameObject* Icon(engine::Transform* parent, const std::string& name,
                                  const engine::UiPlace& place, engine::UiIcon icon,
                                  engine::Color colour);
  // A coin icon.
  static void Coin(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                   engine::Vector2 position, float size);
  // Makes `element` move in each time it shows: from `slide` away, after `delay` seconds.
  static void Appear(engine::GameObject* element, engine::Vector2 slide, float delay = 0,
                     float fromScale = 1);
};

}  // namespace content
