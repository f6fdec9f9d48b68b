/*
 * Lays out the awards screen once, with one card for each rule in AwardRules::All(), four to a
 * row. BuildCard makes a card's fixed parts and returns the pieces that can change, such as the
 * icon, bar and progress text. These go into the handler's list in rule order, so card i belongs
 * to rule i. The values set here are only starting ones: muted icons, empty bars and zero counts.
 */
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "game/menus/AwardsScreenHandler.h"
#include "game/services/AwardRules.h"

// "AwardsScreen": a full screen over the main menu with one card per award ("Cards/<id>": its
// icon, name, condition, progress bar "Bar" and "Progress" text) and the count unlocked
// ("Summary").
namespace content {
using namespace engine;
namespace {

// The centring of the columns below relies on this: its 1.5 is (4 - 1) / 2, so another number of
// columns needs another offset. Four cards and three gaps of 20 take 4 * 440 + 60 = 1820 across.
constexpr int kColumns = 4;
constexpr Vector2 kCard{440, 140};

// The rule's id is both the card's object name and part of its text keys, so a new rule needs the
// strings "awards.<id>" and "awards.<id>.how".
game::AwardsScreenHandler::Card BuildCard(Transform* cards, const game::AwardRule& rule,
                                          Vector2 centre) {
  game::AwardsScreenHandler::Card card;
  const std::string id(rule.id);
  GameObject* face = UiFactory::Image(cards, id, {{0.5f, 0}, centre, kCard}, MenuStyle::window);
  card.face = MenuStyle::Round(face->GetComponent<Image>(), 24, MenuStyle::window,
                               MenuStyle::windowLow, 16);
  card.face->raycastTarget = false;
  Transform* t = &face->transform();
  card.icon =
      MenuStyle::Icon(t, "Icon", {{0, 0.5f}, {58, -8}, {72, 72}}, rule.icon, MenuStyle::muted)
          ->GetComponent<Image>();
  UiFactory::Text(t, "Name", {{0, 0}, {277, 28}, {330, 40}}, Strings::Get("awards." + id), 28,
                  MenuStyle::text, TextAnchor::MiddleLeft);
  UiFactory::Text(t, "How", {{0, 0}, {272, 78}, {336, 64}}, Strings::Get("awards." + id + ".how"),
                  24, MenuStyle::muted, TextAnchor::MiddleLeft);
  // Has the same rectangle as the bar made next, and so shows where the bar is not filled; move or
  // resize the two together.
  GameObject* track =
      UiFactory::Image(t, "Track", {{0, 1}, {212, -20}, {200, 14}}, MenuStyle::backdropLow);
  MenuStyle::Round(track->GetComponent<Image>(), 7, MenuStyle::backdropLow, MenuStyle::backdrop);
  track->GetComponent<Image>()->raycastTarget = false;
  card.progressBar =
      UiFactory::Bar(t, "Bar", {{0, 1}, {212, -20}, {200, 14}}, MenuStyle::accent, 0);
  MenuStyle::Round(card.progressBar, 7, MenuStyle::Lit(MenuStyle::accent, 1.2f),
                   MenuStyle::Lit(MenuStyle::accent, 0.8f));
  card.progress = UiFactory::Text(t, "Progress", {{1, 1}, {-62, -20}, {116, 30}}, "0/1", 24,
                                  MenuStyle::gold, TextAnchor::MiddleCenter);
  return card;
}

}  // namespace

GameObject* BuildAwardsScreen(Transform* parent) {
  GameObject* screen = UiFactory::Group(parent, "AwardsScreen");
  auto* awards = screen->AddComponent<game::AwardsScreenHandler>();
  Transform* t = &screen->transform();
  MenuStyle::Backdrop(t, Strings::Get("awards.title"));
  MenuStyle::Icon(t, "SummaryStar", {{1, 0}, {-250, 80}, {56, 56}}, UiIcon::Star, MenuStyle::gold);
  awards->summary = UiFactory::Text(t, "Summary", {{1, 0}, {-125, 80}, {170, 70}}, "0 / 20", 44,
                                    MenuStyle::gold, TextAnchor::MiddleLeft);

  GameObject* cards = UiFactory::Group(t, "Cards");
  MenuStyle::Appear(cards, {0, 40});
  const auto rules = game::AwardRules::All();
  for (size_t i = 0; i < rules.size(); ++i) {
    // Rule 5, for example, falls in column 1 of row 1, which puts its centre at x = (1 - 1.5) *
    // 460 = -230 and y = 240 + 150 = 390.
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const Vector2 centre{(static_cast<float>(column) - 1.5f) * (kCard.x + 20),
                         240.0f + static_cast<float>(row) * (kCard.y + 10)};
    awards->cards.push_back(BuildCard(&cards->transform(), rules[i], centre));
  }

  MenuStyle::BackButton(t, [awards] { awards->BackButtonClicked(); });
  return screen;
}

}  // namespace content
