/*
 * Builds the main menu as one tree of UI objects under the canvas and ties its controls to handler
 * components. BuildMainMenu makes the screen and its handler first, because the button callbacks
 * capture that pointer, then calls one helper for each panel. A helper puts its handler on the
 * panel's outer object, lays the controls inside the window and returns the outer object. The
 * panels must exist before the row of small buttons, since one callback there captures a panel. At
 * the end they are moved in front, hidden and handed to the handler.
 */
#include <tuple>

#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiCountUp.h"
#include "game/menus/AboutUsHandler.h"
#include "game/menus/CoinBalanceText.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/RateUsHandler.h"
#include "game/menus/settings.h"

// "MainMenu": title, Play, the coin balance ("Wallet/Coins"), the row of small buttons, and its
// panels, each inactive until opened: "SettingsPanel" (volumes, the way to the second page, rate,
// Back), "OptionsPanel" (the settings' second page, SettingsOptionsBuilder), "AboutPanel"
// (links with where they lead, Back) and "RateUsDialog" (the reminder). The menu stage shows
// behind it while it is open. The level selection references are wired by ConnectFrontEnd once
// those screens exist.
namespace content {
using namespace engine;
namespace {

// The settings component sits on the outer object, so hiding the returned object takes the dimming
// cover and the window away together. Its optionsPage is still unset on return; BuildMainMenu
// fills it in once the second page exists.
GameObject* BuildSettingsPanel(Transform* menu) {
  GameObject* panel = nullptr;
  // Dialog gives back two objects: the window, as the parent for the controls, and through the
  // last argument the outer group that is shown and hidden.
  Transform* w = MenuStyle::Dialog(menu, "SettingsPanel", Strings::Get("mainMenu.settings"),
                                   {1000, 700}, &panel);
  auto* s = panel->AddComponent<game::settings>();
  UiFactory::Text(w, "MusicLabel", {{0, 0}, {230, 230}, {320, 70}}, Strings::Get("settings.music"),
                  46, MenuStyle::text, TextAnchor::MiddleLeft);
  s->musicSlider = MenuStyle::Styled(
      UiFactory::Slider(w, "MusicSlider", {{0, 0}, {640, 230}, {560, 44}}, 0, 1, 0.4f));
  UiFactory::Text(w, "SoundLabel", {{0, 0}, {230, 350}, {320, 70}}, Strings::Get("settings.sound"),
                  46, MenuStyle::text, TextAnchor::MiddleLeft);
  s->soundSlider = MenuStyle::Styled(
      UiFactory::Slider(w, "SoundSlider", {{0, 0}, {640, 350}, {560, 44}}, 0, 1, 0.8f));
  // Both slider pointers are stored before either listener is attached, so a value change can't
  // reach the component while one of them is unset. The listeners drop the value they receive, as
  // the methods take none.
  s->musicSlider->onValueChanged.AddListener([s](float) { s->MusicSliderValueChanged(); });
  s->soundSlider->onValueChanged.AddListener([s](float) { s->SoundSliderValueChanged(); });
  MenuStyle::Button(
      w, "More", {{0.5f, 0}, {0, 470}, {620, 100}}, Strings::Get("settings.more"),
      MenuStyle::secondary, [s] { s->MoreClicked(); }, 40, UiIcon::Gear);
  MenuStyle::Button(
      w, "RateUs", {{0.5f, 1}, {-220, -110}, {360, 110}}, Strings::Get("settings.rateUs"),
      MenuStyle::secondary, [s] { s->RateUsClicked(); }, 44, UiIcon::Star);
  // The Back button is also registered with BackKey, which takes a reference, hence the
  // dereference of the returned pointer.
  BackKey::Mark(*MenuStyle::Button(
      w, "Back", {{0.5f, 1}, {220, -110}, {360, 110}}, Strings::Get("common.back"),
      MenuStyle::quiet, [s] { s->BackButtonClicked(); }, 44, UiIcon::Back));
  return panel;
}

// The host part of a web address ("https://host/path" -> "host"), which the About panel shows
// under each link so the player sees where it leads.
std::string HostOf(const std::string& address) {
  size_t begin = address.find("://");
  begin = begin == std::string::npos ? 0 : begin + 3;
  // The search starts at the host, past the two slashes of the scheme. Here it finds 12, giving 12
  // - 8 = 4 characters; with no later slash the rest of the string is taken. A port stays in:
  // "host:8080/x" gives "host:8080".
  const size_t end = address.find('/', begin);
  return address.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The four links come from one table, so a button and the address under it are laid out by the
// same pass of the loop.
GameObject* BuildAboutPanel(Transform* menu) {
  GameObject* panel = nullptr;
  Transform* w =
      MenuStyle::Dialog(menu, "AboutPanel", Strings::Get("mainMenu.about"), {1640, 840}, &panel);
  auto* about = panel->AddComponent<game::AboutUsHandler>();
  UiFactory::Text(w, "Story", {{0.5f, 0}, {0, 200}, {1200, 80}}, Strings::Get("about.story"), 38,
                  MenuStyle::text);
  const struct {
    const char* name;
    std::string label;
    // The setting feeds the caption and op feeds the click. Nothing here ties the two together, so
    // change them as a pair.
    const char* setting;
    UiIcon icon;
    void (game::AboutUsHandler::*op)();
  } links[] = {{"Fb", Strings::Get("about.page1"), "/socialPages/0", UiIcon::Star,
                &game::AboutUsHandler::Fb},
               {"Yt", Strings::Get("about.videos"), "/socialPages/1", UiIcon::Video,
                &game::AboutUsHandler::Yt},
               {"Gplus", Strings::Get("about.page3"), "/socialPages/2", UiIcon::Link,
                &game::AboutUsHandler::Gplus},
               {"Tw", Strings::Get("about.news"), "/socialPages/3", UiIcon::Mail,
                &game::AboutUsHandler::Tw}};
  for (int i = 0; i < 4; ++i) {
    // Copied out of the table because the callback outlives this function, while links does not.
    auto op = links[i].op;
    // The centres fall at -585, -195, 195 and 585, symmetric about the middle. Buttons 340 wide
    // leave gaps of 50, and the 380 wide captions gaps of 10, so a wider caption would soon touch
    // its neighbour.
    const float x = -585.0f + 390 * i;
    MenuStyle::Button(
        w, links[i].name, {{0.5f, 0}, {x, 340}, {340, 100}}, links[i].label, MenuStyle::secondary,
        [about, op] { (about->*op)(); }, 34, links[i].icon);
    // The address is read once, while the panel is built; a setting that changes later does not
    // alter the caption.
    UiFactory::Text(w, std::string(links[i].name) + "Address", {{0.5f, 0}, {x, 420}, {380, 44}},
                    HostOf(ServiceSettings::String(links[i].setting)), 24, MenuStyle::muted);
  }
  MenuStyle::Button(
      w, "MoreApps", {{0.5f, 0}, {-230, 540}, {420, 100}}, Strings::Get("about.moreApps"),
      MenuStyle::secondary, [about] { about->MoreAppsButton(); }, 36, UiIcon::Play);
  MenuStyle::Button(
      w, "PrivacyPolicy", {{0.5f, 0}, {230, 540}, {420, 100}}, Strings::Get("about.privacyPolicy"),
      MenuStyle::secondary, [about] { about->PrivacyPolicy(); }, 32, UiIcon::Lock);
  BackKey::Mark(*MenuStyle::Button(
      w, "Back", {{0.5f, 1}, {0, -90}, {360, 110}}, Strings::Get("common.back"), MenuStyle::quiet,
      [about] { about->BackButtonClicked(); }, 44, UiIcon::Back));
  return panel;
}

// Offers three answers in a row, centred at -340, 0 and 340, each 300 wide with gaps of 40.
GameObject* BuildRateUsDialog(Transform* menu) {
  GameObject* dialog = nullptr;
  Transform* w =
      MenuStyle::Dialog(menu, "RateUsDialog", Strings::Get("rateUs.title"), {1100, 560}, &dialog);
  auto* rate = dialog->AddComponent<game::RateUsHandler>();
  UiFactory::Text(w, "Ask", {{0.5f, 0}, {0, 220}, {950, 120}}, Strings::Get("rateUs.ask"), 38,
                  MenuStyle::text);
  MenuStyle::Button(
      w, "RateNow", {{0.5f, 1}, {-340, -110}, {300, 110}}, Strings::Get("rateUs.rateNow"),
      MenuStyle::accent, [rate] { rate->RateUsClicked(); }, 40, UiIcon::Star);
  // This answer, not "Never", is the one given to BackKey, so leaving by that key does not count
  // as a lasting refusal.
  BackKey::Mark(*MenuStyle::Button(w, "NotNow", {{0.5f, 1}, {0, -110}, {300, 110}},
                                   Strings::Get("rateUs.notNow"), MenuStyle::secondary,
                                   [rate] { rate->NotNowClicked(); }));
  MenuStyle::Button(w, "Never", {{0.5f, 1}, {340, -110}, {300, 110}}, Strings::Get("rateUs.never"),
                    MenuStyle::quiet, [rate] { rate->NeverClicked(); });
  return dialog;
}

}  // namespace

// Children are created from back to front: shades, then title, then buttons. A new element
// therefore goes after whatever it must cover.
GameObject* BuildMainMenu(Transform* canvas) {
  GameObject* menu = UiFactory::Group(canvas, "MainMenu");
  auto* handler = menu->AddComponent<game::MainMenuHandler>();
  Transform* t = &menu->transform();
  // The menu stage (the street and the player's robot) shows through; shades at the top and the
  // bottom keep the title and the buttons legible over it.
  for (auto [name, anchor, pivot, height, top, bottom] :
       {std::tuple{"TopShade", 0.0f, 0.0f, 420.0f, Color{0.02f, 0.03f, 0.07f, 0.85f},
                   Color{0.02f, 0.03f, 0.07f, 0}},
        std::tuple{"BottomShade", 1.0f, 1.0f, 300.0f, Color{0.02f, 0.03f, 0.07f, 0},
                   Color{0.02f, 0.03f, 0.07f, 0.9f}}}) {
    GameObject* shade = UiFactory::Image(t, name, {}, top);
    auto* r = UiFactory::Rect(shade);
    // The anchors span the full width and share one height, so a sizeDelta of 0 across means
    // exactly the screen's width. With pivot 0 the top shade hangs 420 down from the upper edge;
    // with pivot 1 the bottom one rises 300 from the lower edge.
    r->anchorMin = {0, anchor};
    r->anchorMax = {1, anchor};
    r->pivot = {0.5f, pivot};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {0, height};
    Image* im = shade->GetComponent<Image>();
    // Both ends of each gradient have the same red, green and blue and differ in alpha alone, so
    // the shade fades out without a change of tint.
    im->gradient = true;
    im->gradientBottom = bottom;
    im->raycastTarget = false;
  }
  // The same text in translucent black, 6 right of and 6 below the title. It has to be made first
  // to lie behind it.
  UiFactory::Text(t, "TitleShadow", {{0.5f, 0}, {6, 226}, {1500, 200}},
                  Strings::Get("mainMenu.title"), 150, {0, 0, 0, 0.55f});
  UiFactory::Text(t, "Title", {{0.5f, 0}, {0, 220}, {1500, 200}}, Strings::Get("mainMenu.title"),
                  150, MenuStyle::title);
  UiFactory::Text(t, "Tagline", {{0.5f, 0}, {0, 345}, {1400, 70}}, Strings::Get("mainMenu.tagline"),
                  44, MenuStyle::text);
  Button* play = MenuStyle::Button(
      t, "Play", {{0.5f, 0}, {0, 560}, {520, 160}}, Strings::Get("mainMenu.play"),
      MenuStyle::accent, [handler] { handler->PlayButtonClicked(); }, 80, UiIcon::Play);
  MenuStyle::Appear(&play->gameObject(), {0, 60}, 0.05f, 0.9f);

  // The coin balance, top right.
  GameObject* wallet =
      UiFactory::Image(t, "Wallet", {{1, 0}, {-190, 80}, {300, 96}}, MenuStyle::band);
  // A radius of 48 is half the height of 96, which turns the ends into half circles. Change the
  // two together.
  MenuStyle::Round(wallet->GetComponent<Image>(), 48, MenuStyle::band, MenuStyle::windowLow, 16);
  wallet->GetComponent<Image>()->raycastTarget = false;
  MenuStyle::Coin(&wallet->transform(), "Coin", {0, 0.5f}, {52, 0}, 64);
  Text* coins = UiFactory::Text(&wallet->transform(), "Coins", {{0, 0.5f}, {180, 0}, {180, 80}},
                                "0", 56, MenuStyle::gold, TextAnchor::MiddleLeft);
  coins->gameObject().AddComponent<game::CoinBalanceText>();
  coins->gameObject().AddComponent<UiCountUp>();
  // The wallet is a sibling of the screen's other parts, so the balance reads "Canvas/MainMenu/
  // Wallet/Coins".

  GameObject* settingsPanel = BuildSettingsPanel(t);
  // The two settings pages need each other: the options builder takes the finished settings panel,
  // and the settings component then receives the options page.
  GameObject* optionsPanel = BuildSettingsOptions(t, settingsPanel);
  settingsPanel->GetComponent<game::settings>()->optionsPage = optionsPanel;
  GameObject* aboutPanel = BuildAboutPanel(t);
  GameObject* rateUs = BuildRateUsDialog(t);
  // Each onClick is passed by value, so the button keeps its own copy after this local table is
  // gone.
  struct Small {
    const char* name;
    std::string label;
    std::function<void()> onClick;
    UiIcon icon;
  } row[] = {
      {"Settings", Strings::Get("mainMenu.settings"), [handler] { handler->SettingsClicked(); },
       UiIcon::Gear},
      {"About", Strings::Get("mainMenu.about"),
       [handler, aboutPanel] {
         // The handler is told first, then the panel is opened here, because the handler is given
         // no reference to the about panel as it is for settings and rating.
         handler->AboutUsClicked();
         aboutPanel->SetActive(true);
       },
       UiIcon::Info},
      {"LeaderBoard", Strings::Get("mainMenu.leaders"), [handler] { handler->ShowLeaderBoard(); },
       UiIcon::Flag},
      {"Achievements", Strings::Get("mainMenu.awards"), [handler] { handler->ShowAcheivements(); },
       UiIcon::Star},
      {"MoreGames", Strings::Get("mainMenu.moreGames"), [handler] { handler->MoreGames(); },
       UiIcon::Link},
  };
  for (int i = 0; i < 5; ++i) {
    // Five buttons centred from -640 to 640 in steps of 320, each 290 wide, leave gaps of 30. A
    // sixth entry needs a new start, step and loop bound.
    Button* b =
        MenuStyle::Button(t, row[i].name, {{0.5f, 1}, {-640.0f + 320 * i, -110}, {290, 100}},
                          row[i].label, MenuStyle::secondary, row[i].onClick, 32, row[i].icon);
    // The delay grows by 0.04 per button, from 0 to 0.16, so the row comes in from left to right.
    MenuStyle::Appear(&b->gameObject(), {0, 80}, 0.04f * i);
  }
  // The panels cover the buttons made after them.
  for (GameObject* panel : {settingsPanel, optionsPanel, aboutPanel, rateUs}) {
    // Each panel goes to the end in turn, so they also keep this order among themselves, with the
    // rating dialog in front.
    panel->transform().SetAsLastSibling();
    panel->SetActive(false);
  }
  handler->settingsDialogue = settingsPanel;
  handler->rateUsDialogue = rateUs;
  return menu;
}

}  // namespace content
