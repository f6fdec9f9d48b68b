#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "game/menus/AboutUsHandler.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/RateUsHandler.h"
#include "game/menus/settings.h"

// "MainMenu": title, Play, the row of small buttons, and its three panels, each inactive until
// opened: "SettingsPanel" (volumes, rate, Back), "AboutPanel" (links, Back) and "RateUsDialog"
// (the reminder). The level selection references are wired by ConnectFrontEnd once those
// screens exist.
namespace content {
using namespace engine;
namespace {

GameObject* BuildSettingsPanel(Transform* menu) {
  GameObject* panel = nullptr;
  Transform* w = MenuStyle::Dialog(menu, "SettingsPanel", Strings::Get("mainMenu.settings"),
                                   {1000, 700}, &panel);
  auto* s = panel->AddComponent<game::settings>();
  UiFactory::Text(w, "MusicLabel", {{0, 0}, {230, 230}, {320, 70}}, Strings::Get("settings.music"),
                  46, MenuStyle::text, TextAnchor::MiddleLeft);
  s->musicSlider = UiFactory::Slider(w, "MusicSlider", {{0, 0}, {640, 230}, {560, 44}}, 0, 1, 0.4f);
  UiFactory::Text(w, "SoundLabel", {{0, 0}, {230, 350}, {320, 70}}, Strings::Get("settings.sound"),
                  46, MenuStyle::text, TextAnchor::MiddleLeft);
  s->soundSlider = UiFactory::Slider(w, "SoundSlider", {{0, 0}, {640, 350}, {560, 44}}, 0, 1, 0.8f);
  s->musicSlider->onValueChanged.AddListener([s](float) { s->MusicSliderValueChanged(); });
  s->soundSlider->onValueChanged.AddListener([s](float) { s->SoundSliderValueChanged(); });
  MenuStyle::Button(w, "RateUs", {{0.5f, 1}, {-220, -110}, {360, 110}},
                    Strings::Get("settings.rateUs"), MenuStyle::secondary,
                    [s] { s->RateUsClicked(); });
  MenuStyle::Button(w, "Back", {{0.5f, 1}, {220, -110}, {360, 110}}, Strings::Get("common.back"),
                    MenuStyle::quiet, [s] { s->BackButtonClicked(); });
  return panel;
}

GameObject* BuildAboutPanel(Transform* menu) {
  GameObject* panel = nullptr;
  Transform* w =
      MenuStyle::Dialog(menu, "AboutPanel", Strings::Get("mainMenu.about"), {1200, 800}, &panel);
  auto* about = panel->AddComponent<game::AboutUsHandler>();
  UiFactory::Text(w, "Story", {{0.5f, 0}, {0, 210}, {1050, 140}}, Strings::Get("about.story"), 36,
                  MenuStyle::text);
  const struct {
    const char* name;
    std::string label;
    void (game::AboutUsHandler::*op)();
  } links[] = {{"Fb", Strings::Get("about.page1"), &game::AboutUsHandler::Fb},
               {"Yt", Strings::Get("about.videos"), &game::AboutUsHandler::Yt},
               {"Gplus", Strings::Get("about.page3"), &game::AboutUsHandler::Gplus},
               {"Tw", Strings::Get("about.news"), &game::AboutUsHandler::Tw}};
  for (int i = 0; i < 4; ++i) {
    auto op = links[i].op;
    MenuStyle::Button(
        w, links[i].name, {{0.5f, 0}, {-390.0f + 260 * i, 380}, {230, 100}}, links[i].label,
        MenuStyle::secondary, [about, op] { (about->*op)(); }, 36);
  }
  MenuStyle::Button(
      w, "MoreApps", {{0.5f, 0}, {-200, 520}, {360, 100}}, Strings::Get("about.moreApps"),
      MenuStyle::secondary, [about] { about->MoreAppsButton(); }, 38);
  MenuStyle::Button(
      w, "PrivacyPolicy", {{0.5f, 0}, {200, 520}, {360, 100}}, Strings::Get("about.privacyPolicy"),
      MenuStyle::secondary, [about] { about->PrivacyPolicy(); }, 34);
  MenuStyle::Button(w, "Back", {{0.5f, 1}, {0, -90}, {360, 110}}, Strings::Get("common.back"),
                    MenuStyle::quiet, [about] { about->BackButtonClicked(); });
  return panel;
}

GameObject* BuildRateUsDialog(Transform* menu) {
  GameObject* dialog = nullptr;
  Transform* w =
      MenuStyle::Dialog(menu, "RateUsDialog", Strings::Get("rateUs.title"), {1100, 560}, &dialog);
  auto* rate = dialog->AddComponent<game::RateUsHandler>();
  UiFactory::Text(w, "Ask", {{0.5f, 0}, {0, 220}, {950, 120}}, Strings::Get("rateUs.ask"), 38,
                  MenuStyle::text);
  MenuStyle::Button(w, "RateNow", {{0.5f, 1}, {-340, -110}, {300, 110}},
                    Strings::Get("rateUs.rateNow"), MenuStyle::accent,
                    [rate] { rate->RateUsClicked(); });
  MenuStyle::Button(w, "NotNow", {{0.5f, 1}, {0, -110}, {300, 110}}, Strings::Get("rateUs.notNow"),
                    MenuStyle::secondary, [rate] { rate->NotNowClicked(); });
  MenuStyle::Button(w, "Never", {{0.5f, 1}, {340, -110}, {300, 110}}, Strings::Get("rateUs.never"),
                    MenuStyle::quiet, [rate] { rate->NeverClicked(); });
  return dialog;
}

}  // namespace

GameObject* BuildMainMenu(Transform* canvas) {
  GameObject* menu = UiFactory::Group(canvas, "MainMenu");
  auto* handler = menu->AddComponent<game::MainMenuHandler>();
  Transform* t = &menu->transform();
  UiFactory::Panel(t, "Background", MenuStyle::backdrop);
  UiFactory::Image(t, "Skyline", {{0.5f, 1}, {0, -170}, {1920, 340}}, {0.1f, 0.13f, 0.22f, 1});
  for (int i = 0; i < 12; ++i) {
    const float h = 140.0f + static_cast<float>((i * 37) % 5) * 45;
    UiFactory::Image(t, "Tower" + std::to_string(i),
                     {{0, 1}, {80.0f + 160 * i, -340 - h / 2}, {110, h}}, {0.12f, 0.16f, 0.27f, 1});
  }
  UiFactory::Text(t, "Title", {{0.5f, 0}, {0, 250}, {1500, 200}}, Strings::Get("mainMenu.title"),
                  150, MenuStyle::title);
  UiFactory::Text(t, "Tagline", {{0.5f, 0}, {0, 370}, {1400, 70}}, Strings::Get("mainMenu.tagline"),
                  44, MenuStyle::text);
  MenuStyle::Button(
      t, "Play", {{0.5f, 0}, {0, 560}, {520, 160}}, Strings::Get("mainMenu.play"),
      MenuStyle::accent, [handler] { handler->PlayButtonClicked(); }, 80);

  GameObject* settingsPanel = BuildSettingsPanel(t);
  GameObject* aboutPanel = BuildAboutPanel(t);
  GameObject* rateUs = BuildRateUsDialog(t);
  struct Small {
    const char* name;
    std::string label;
    std::function<void()> onClick;
  } row[] = {
      {"Settings", Strings::Get("mainMenu.settings"), [handler] { handler->SettingsClicked(); }},
      {"About", Strings::Get("mainMenu.about"),
       [handler, aboutPanel] {
         handler->AboutUsClicked();
         aboutPanel->SetActive(true);
       }},
      {"LeaderBoard", Strings::Get("mainMenu.leaders"), [handler] { handler->ShowLeaderBoard(); }},
      {"Achievements", Strings::Get("mainMenu.awards"), [handler] { handler->ShowAcheivements(); }},
      {"MoreGames", Strings::Get("mainMenu.moreGames"), [handler] { handler->MoreGames(); }},
  };
  for (int i = 0; i < 5; ++i)
    MenuStyle::Button(t, row[i].name, {{0.5f, 1}, {-640.0f + 320 * i, -110}, {280, 100}},
                      row[i].label, MenuStyle::secondary, row[i].onClick, 36);
  // The panels cover the buttons made after them.
  for (GameObject* panel : {settingsPanel, aboutPanel, rateUs}) {
    panel->transform().SetAsLastSibling();
    panel->SetActive(false);
  }
  handler->settingsDialogue = settingsPanel;
  handler->rateUsDialogue = rateUs;
  return menu;
}

}  // namespace content
