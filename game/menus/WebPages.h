#pragma once
// Opens the web and store pages of the menus. Their addresses are settings of the build, read
// from the service settings by JSON pointer ("/privacyLink", "/socialPages/0"); an address that
// is missing is logged and nothing opens.
#include <string_view>

namespace game {

class WebPages {
 public:
  WebPages() = delete;

  static void Open(std::string_view settingPointer);
};

}  // namespace game
