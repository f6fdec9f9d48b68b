#include "game/services/AdsUtility.h"

#include "engine/core/Log.h"

namespace game {

void AdsUtility::log(std::string_view message) {
  engine::Log::Info(message);
}

}  // namespace game
