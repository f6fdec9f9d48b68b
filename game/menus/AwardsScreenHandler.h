#pragma once
// The awards screen, opened from the main menu's AWARDS button: one card per award with its
// name, its condition and a progress bar, lit when unlocked; read from the game service each
// time it opens. Back (or the back key, through the main menu) closes it.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class AwardsScreenHandler : public Component {
 public:
  struct Card {
    Image* face = nullptr;  // the card; lit when unlocked
    Image* icon = nullptr;
    Image* progressBar = nullptr;  // filled by steps / goal
    Text* progress = nullptr;      // "steps/goal", or the word for unlocked
  };
  std::vector<Card> cards;  // in the order of AwardRules::All()
  Text* summary = nullptr;  // "n / 20"

  void OnEnable() override;

  void BackButtonClicked();
};

}  // namespace game
