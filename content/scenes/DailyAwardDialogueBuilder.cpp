/*
 * Builds the daily award dialog and the small component that times its opening. Each time the
 * dialog is enabled, the amount is hidden and the scroll sound played, then 0.6 seconds later the
 * amount appears with the stamp sound. The Claim button goes straight to the handler and does not
 * wait for the stamp.
 */
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "engine/ui/UiCountUp.h"
#include "game/menus/DailyAwardHandler.h"

// "DailyAwardDialogue": the daily award dialog, shown by the flow controller when a reward falls
// due. It unrolls with the scroll sound and stamps the reward a moment later; Claim pays it.
namespace content {
using namespace engine;
namespace {
// OnEnable uses `handler` and `stamp` unchecked, so both have to be set before the dialog is first
// enabled.
class DailyAwardReveal : public Component {
 public:
  game::DailyAwardHandler* handler = nullptr;
  GameObject* stamp = nullptr;

  void OnEnable() override {
    stamp->SetActive(false);
    handler->playScrollSound();
    StartCoroutine(Stamp());
  }

 private:
  Routine Stamp() {
    // Real time, so the stamp still comes when the game's time scale is zero.
    co_await WaitForSecondsRealtime(0.6f);
    stamp->SetActive(true);
    handler->playStampSound();
  }
};
}  // namespace

GameObject* BuildDailyAwardDialogue(Transform* canvas) {
  GameObject* dialog = nullptr;
  Transform* w = MenuStyle::Dialog(canvas, "DailyAwardDialogue", Strings::Get("dailyReward.title"),
                                   {980, 720}, &dialog);
  auto* handler = dialog->AddComponent<game::DailyAwardHandler>();
  UiFactory::Text(w, "Message", {{0.5f, 0}, {0, 170}, {880, 70}},
                  Strings::Get("dailyReward.thanks"), 40, MenuStyle::text);
  // The three coins stand at x = -110, 0 and 110, centred above the amount.
  for (int i = 0; i < 3; ++i)
    MenuStyle::Coin(w, "Coin" + std::to_string(i), {0.5f, 0}, {-110.0f + 110 * i, 300}, 90);
  Text* amount =
      UiFactory::Text(w, "Amount", {{0.5f, 0}, {0, 420}, {600, 100}},
                      Strings::Format("dailyReward.amount",
                                      {{"coins", std::to_string(game::DailyAwardHandler::reward)}}),
                      76, MenuStyle::gold);
  amount->gameObject().AddComponent<UiCountUp>();
  MenuStyle::Button(
      w, "Claim", {{0.5f, 1}, {0, -90}, {380, 120}}, Strings::Get("dailyReward.claim"),
      MenuStyle::accent, [handler] { handler->ClaimAwardClicked(); }, 56);
  auto* reveal = dialog->AddComponent<DailyAwardReveal>();
  reveal->handler = handler;
  reveal->stamp = &amount->gameObject();
  return dialog;
}

}  // namespace content
