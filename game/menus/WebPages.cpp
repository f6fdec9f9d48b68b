/*
 * Looks the address up in the service settings on each call and hands it to the platform's URL
 * opener, unless it is empty.
 */
#include "game/menus/WebPages.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/UrlOpener.h"

namespace game {

void WebPages::Open(std::string_view settingPointer) {
  const std::string address = engine::ServiceSettings::String(settingPointer);
  if (address.empty()) {
    engine::Log::Info("No address is set for " + std::string(settingPointer));
    return;
  }
  engine::UrlOpener::Open(address);
}

}  // namespace game
