#include "game/missions/HeistSound.h"

#include "game/missions/MissionSound.h"
#include "game/state/GameConstants.h"

namespace game {

int HeistSoundFor(int level) {
  switch (level) {
    case 3:
    case 11:
      return 6;
    case 4:
    case 7:
      return 7;
    default:
      return 9;
  }
}

void SwitchHeistSound(bool check) {
  WithSound([check](SoundManager& s) {
    switch (HeistSoundFor(GameConstants::currentLevel)) {
      case 6:
        s.SetCutScene6(check);
        break;
      case 7:
        s.SetCutScene7(check);
        break;
      default:
        s.SetCutScene9(check);
        break;
    }
  });
}

}  // namespace game
