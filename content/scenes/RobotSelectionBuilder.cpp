/*
 * Builds the robot selection screen and wires it to its RobotSelectionHandler, which receives both
 * the data and the objects it works on. The roster's stats and prices are copied into the
 * handler's per-robot arrays, while the bars, texts, buttons and dialogs are stored in its fields
 * as they are made. Clicks go back to the handler through lambdas that hold its pointer. The
 * purchase question closes the loop: on opening, PurchaseOffer reads the handler's current robot
 * and its cost, so its fields must be filled before that dialog is first shown.
 */
#include <algorithm>
#include <string>

#include "content/robot/RobotRoster.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/UiCountUp.h"
#include "game/menus/ButtonPulse.h"
#include "game/menus/RobotSelectionHandler.h"
#include "game/menus/ShowWhileActive.h"

// "RobotSelection": the robot on show ("Robots/Robot0".."Robot4", one picture per robot), the
// arrows, the stat bars and price, the balance with its coins-video button, Select / Buy, Back,
// and the three purchase dialogs, each inactive until opened.
namespace content {
using namespace engine;
using game::RobotSelectionHandler;

namespace {
// A robot's picture: its name under the robot on show; the picture shows the robot's model on
// the selection camera's stage while it is active (wired once both exist).
GameObject* BuildRobotPicture(Transform* parent, int index, const RobotOffer& robot) {
  GameObject* picture = UiFactory::Group(parent, "Robot" + std::to_string(index));
  Text* name = UiFactory::Text(&picture->transform(), "Name", {{0.5f, 0.5f}, {0, 390}, {520, 84}},
                               robot.name, 56, MenuStyle::title);
  // A dark plate under the name: where the window is narrower the plinth's lit rim runs behind it.
  MenuStyle::Round(name->gameObject().AddComponent<Image>(), 42, {0.03f, 0.04f, 0.07f, 0.7f},
                   {0.03f, 0.04f, 0.07f, 0.85f})
      ->raycastTarget = false;
  picture->AddComponent<game::ShowWhileActive>();
  return picture;
}

// Returns the whole dialog group, dimmer included, not the window inside it. Callers that add
// buttons reach the window with Find("Window"), which relies on MenuStyle::Dialog's default window
// name.
GameObject* PurchaseDialog(Transform* screen, const char* name, const std::string& title,
                           const std::string& message) {
  GameObject* dialog = nullptr;
  Transform* w = MenuStyle::Dialog(screen, name, title, {900, 500}, &dialog);
  UiFactory::Text(w, "Message", {{0.5f, 0}, {0, 210}, {800, 110}}, message, 40, MenuStyle::text);
  dialog->SetActive(false);
  return dialog;
}

// Names the robot on show and its price in the purchase question each time it opens.
class PurchaseOffer : public Component {
 public:
  // These pointers start null and OnEnable uses them unchecked; BuildRobotSelection sets them
  // while the dialog is still inactive.
  RobotSelectionHandler* handler = nullptr;
  RobotSelectionHandler::PerRobot<std::string> names;
  Text* message = nullptr;
  Text* price = nullptr;

  void OnEnable() override {
    // The clamp keeps both lookups below inside their arrays: an index of -1 reads robot 0, and
    // one past the end reads the last robot.
    const int robot = std::clamp(handler->currentRobot, 0, RobotSelectionHandler::RobotCount - 1);
    // The message reads "Buy {robot} for", the price with its coin after it.
    message->text = Strings::Format("robotSelection.confirmMessage",
                                    {{"robot", names[static_cast<size_t>(robot)]}});
    price->text = std::to_string(handler->costDetails[static_cast<size_t>(robot)]);
  }
};

// Sets the button to rest at 0.8 of its built size, so callers divide sizes and fonts by 0.8 to
// get the size they want on screen: 420 / 0.8 = 525, and 525 * 0.8 = 420.
GameObject* Pulsing(Button* button) {
  button->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
  // The pulse's rest scale has to equal the scale set above, or the button would rest at a size
  // its callers did not allow for.
  button->gameObject().AddComponent<game::ButtonPulse>()->restScale = 0.8f;
  return &button->gameObject();
}
}  // namespace

GameObject* BuildRobotSelection(Transform* canvas) {
  GameObject* screen = UiFactory::Group(canvas, "RobotSelection");
  auto* h = screen->AddComponent<RobotSelectionHandler>();
  Transform* t = &screen->transform();
  MenuStyle::TitleBand(t,
                       Strings::Get("robotSelection.title"));  // the stage shows through the rest
  // Dragging across the robot on show turns it (the showroom's plinth follows the touch axis).
  GameObject* turn =
      UiFactory::Image(t, "TurnArea", {{0.3f, 0.5f}, {0, 0}, {700, 760}}, {0, 0, 0, 0});
  // With no vertical axis named, only the sideways part of a drag is passed on. The image is fully
  // transparent but keeps its raycastTarget, since it is there to take the touches.
  turn->AddComponent<DragArea>()->verticalAxis.clear();
  GameObject* robots = UiFactory::Group(t, "Robots");
  UiFactory::Rect(robots)->Set({0.3f, 0.5f}, {0, -40}, {800, 800});
  // Names, prices and stats from robots.json; a file that cannot give them stops the start, so
  // the blank offer only stands in while a test builds the screen without the check.
  const std::vector<RobotOffer>& offers = RobotRoster::Shipped().robots;
  for (int i = 0; i < RobotSelectionHandler::RobotCount; ++i) {
    const size_t at = static_cast<size_t>(i);
    // Copies the offer, falling back to a blank one when the roster is shorter than RobotCount, so
    // each handler slot is filled without reading past the list.
    const RobotOffer robot = at < offers.size() ? offers[at] : RobotOffer{};
    h->robotSprites[i] = BuildRobotPicture(&robots->transform(), i, robot);
    h->staminaDetails[i] = robot.stamina;
    h->healthDetails[i] = robot.health;
    h->energyDetails[i] = robot.energy;
    h->powerDetails[i] = robot.power;
    h->costDetails[i] = robot.price;
  }
  h->leftArrow = &MenuStyle::Button(
                      t, "LeftArrow", {{0.3f, 0.5f}, {-400, -40}, {120, 160}}, "",
                      MenuStyle::secondary, [h] { h->ArrowClicked(true); }, 90, UiIcon::Play)
                      ->gameObject();
  // The icon set's Play triangle serves for both arrows, so the left one is turned half round.
  // "Icon" is the child that MenuStyle::Button makes when it is given an icon.
  UiFactory::Rect(&h->leftArrow->transform().Find("Icon")->gameObject())->rotationDegrees = 180;
  h->rightArrow = &MenuStyle::Button(
                       t, "RightArrow", {{0.3f, 0.5f}, {400, -40}, {120, 160}}, "",
                       MenuStyle::secondary, [h] { h->ArrowClicked(false); }, 90, UiIcon::Play)
                       ->gameObject();

  // Stats and price.
  GameObject* details =
      UiFactory::Image(t, "Details", {{0.75f, 0.5f}, {0, -20}, {760, 620}}, MenuStyle::window);
  MenuStyle::Round(details->GetComponent<Image>(), 36, MenuStyle::window, MenuStyle::windowLow, 40);
  MenuStyle::Appear(details, {80, 0});
  Transform* d = &details->transform();
  // `bars`, `stats` and `labels` are matched by index in the loop below. A change of order in one
  // must be made in all three, or a bar would fill under another stat's label.
  Image** bars[] = {&h->stamina, &h->health, &h->energy, &h->power};
  // The objects keep the stats' English names whatever the labels' language.
  const char* stats[] = {"STAMINA", "HEALTH", "ENERGY", "POWER"};
  const std::string labels[] = {
      Strings::Get("robotSelection.stamina"), Strings::Get("robotSelection.health"),
      Strings::Get("robotSelection.energy"), Strings::Get("robotSelection.power")};
  for (int i = 0; i < 4; ++i) {
    // Rows fall at 105, 197, 289 and 381, which leaves the price line at 470 clear; a fifth row
    // would land at 473, on top of it.
    const float y = 105.0f + 92 * i;
    UiFactory::Text(d, std::string(stats[i]) + "Label", {{0, 0}, {160, y}, {260, 60}}, labels[i],
                    40, MenuStyle::text, TextAnchor::MiddleLeft);
    // The track shares the bar's place exactly and is made first, so that the fill lies over it
    // and the unfilled part shows the track.
    Image* track = UiFactory::Image(d, std::string(stats[i]) + "Track",
                                    {{0, 0}, {500, y}, {400, 36}}, {0.07f, 0.08f, 0.12f, 1})
                       ->GetComponent<Image>();
    track->raycastTarget = false;
    MenuStyle::Round(track, 18, {0.04f, 0.05f, 0.08f, 1}, {0.09f, 0.1f, 0.15f, 1});
    *bars[i] = UiFactory::Bar(d, stats[i], {{0, 0}, {500, y}, {400, 36}}, MenuStyle::accent);
    MenuStyle::Round(*bars[i], 18, MenuStyle::Lit(MenuStyle::accent, 1.25f),
                     MenuStyle::Lit(MenuStyle::accent, 0.8f));
  }
  UiFactory::Text(d, "PriceLabel", {{0, 0}, {160, 470}, {260, 70}},
                  Strings::Get("robotSelection.price"), 44, MenuStyle::text,
                  TextAnchor::MiddleLeft);
  MenuStyle::Coin(d, "PriceCoin", {0, 0}, {360, 470}, 54);
  h->cost = UiFactory::Text(d, "Cost", {{0, 0}, {540, 470}, {260, 80}}, "0", 60, MenuStyle::gold,
                            TextAnchor::MiddleLeft);

  // Balance and coins video.
  MenuStyle::Coin(t, "BalanceCoin", {0, 0}, {80, 80}, 60);
  h->totalCoinsText = UiFactory::Text(t, "TotalCoins", {{0, 0}, {250, 80}, {240, 80}}, "0", 60,
                                      MenuStyle::gold, TextAnchor::MiddleLeft);
  h->totalCoinsText->gameObject().AddComponent<UiCountUp>();
  h->watchVideoButton = &MenuStyle::Button(
                             t, "WatchVideo", {{1, 0}, {-170, 80}, {280, 100}}, "+100",
                             MenuStyle::good, [h] { h->watchVideoToGetCoins(); }, 44, UiIcon::Video)
                             ->gameObject();

  // Select or Buy, and Back.
  h->selectButton =
      &MenuStyle::Button(
           t, "Select", {{0.75f, 1}, {0, -150}, {420, 140}}, Strings::Get("robotSelection.select"),
           MenuStyle::accent, [h] { h->SelectClicked(); }, 64, UiIcon::Play)
           ->gameObject();
  // Buy has the same anchor and position as Select and, at its 0.8 rest scale, the same 420 by 140
  // size, so one can replace the other without the layout shifting.
  h->buyButton = Pulsing(MenuStyle::Button(
      t, "Buy", {{0.75f, 1}, {0, -150}, {420 / 0.8f, 140 / 0.8f}},
      Strings::Get("robotSelection.buy"), MenuStyle::good, [h] { h->BuyClicked(); }, 64 / 0.8f,
      UiIcon::Coin));
  // The tag fits the top right corner of the details panel: that panel's right edge is at 380 and
  // its top at -330, and the tag spans 220 to 380 and -330 to -270.
  h->selectedImage = UiFactory::Image(t, "SelectedImage", {{0.75f, 0.5f}, {300, -300}, {160, 60}},
                                      MenuStyle::good);
  MenuStyle::Round(h->selectedImage->GetComponent<Image>(), 30,
                   MenuStyle::Lit(MenuStyle::good, 1.2f), MenuStyle::Lit(MenuStyle::good, 0.8f), 12)
      ->raycastTarget = false;
  UiFactory::Text(&h->selectedImage->transform(), "Owned", {{0.5f, 0.5f}, {0, 0}, {160, 60}},
                  Strings::Get("robotSelection.owned"), 34, MenuStyle::text);
  h->backButton = &MenuStyle::BackButton(t, [h] { h->BackClicked(); })->gameObject();

  // Dialogs.
  h->confirmationDialogue =
      PurchaseDialog(t, "ConfirmationDialogue", Strings::Get("robotSelection.confirmTitle"),
                     Strings::Get("robotSelection.confirmMessage"));
  Transform* cw = h->confirmationDialogue->transform().Find("Window");
  auto* offer = h->confirmationDialogue->AddComponent<PurchaseOffer>();
  offer->handler = h;
  // Stops at the shorter of the two lists; a robot without an offer keeps an empty name.
  for (size_t i = 0; i < offers.size() && i < offer->names.size(); ++i)
    offer->names[i] = offers[i].name;
  offer->message = cw->Find("Message")->gameObject().GetComponent<Text>();
  // Makes the message shorter than PurchaseDialog did, to free room for the price: it now ends at
  // 235, and the price line starts at 240, where the old height reached 265.
  UiFactory::Rect(&offer->message->gameObject())->Set({0.5f, 0}, {0, 200}, {800, 70});
  MenuStyle::Coin(cw, "PriceCoin", {0.5f, 0}, {-90, 280}, 64);
  offer->price = UiFactory::Text(cw, "Price", {{0.5f, 0}, {50, 280}, {200, 80}}, "0", 64,
                                 MenuStyle::gold, TextAnchor::MiddleLeft);
  // Yes is built at 375 by 137.5 and rests at 300 by 110, level with No beside it.
  h->yesButton = Pulsing(MenuStyle::Button(
      cw, "Yes", {{0.5f, 1}, {-200, -100}, {300 / 0.8f, 110 / 0.8f}}, Strings::Get("common.yes"),
      MenuStyle::good, [h] { h->YesClicked(); }, 50 / 0.8f));
  // In this dialog the back key is tied to No rather than Yes, so that it does not stand for
  // agreeing to a purchase.
  h->noButton = &BackKey::Mark(*MenuStyle::Button(cw, "No", {{0.5f, 1}, {200, -100}, {300, 110}},
                                                  Strings::Get("common.no"), MenuStyle::quiet,
                                                  [h] { h->NoClicked(); }))
                     ->gameObject();
  h->purchaseSuccessfulDialogue =
      PurchaseDialog(t, "PurchaseSuccessfulDialogue", Strings::Get("robotSelection.doneTitle"),
                     Strings::Get("robotSelection.doneMessage"));
  // Only this Ok is kept in the handler's okButton. Both Ok buttons call OkButtonClicked, and the
  // argument tells them apart: false from the success dialog, true from the one about too few
  // coins.
  h->okButton = Pulsing(MenuStyle::Button(
      h->purchaseSuccessfulDialogue->transform().Find("Window"), "Ok",
      {{0.5f, 1}, {0, -100}, {300 / 0.8f, 110 / 0.8f}}, Strings::Get("common.ok"),
      MenuStyle::accent, [h] { h->OkButtonClicked(false); }, 50 / 0.8f));
  BackKey::Mark(*h->okButton->GetComponent<Button>());
  h->notEnoughCoinsDialogue =
      PurchaseDialog(t, "NotEnoughCoinsDialogue", Strings::Get("robotSelection.shortTitle"),
                     Strings::Get("robotSelection.shortMessage"));
  BackKey::Mark(*MenuStyle::Button(h->notEnoughCoinsDialogue->transform().Find("Window"), "Ok",
                                   {{0.5f, 1}, {0, -100}, {300, 110}}, Strings::Get("common.ok"),
                                   MenuStyle::accent, [h] { h->OkButtonClicked(true); }));
  return screen;
}

}  // namespace content
