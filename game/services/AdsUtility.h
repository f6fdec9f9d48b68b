#pragma once
// Static facade for the ad service and the native utility. Its log is the diagnostic log of all
// service code.
#include <string_view>

namespace game {

class AdsUtility {
 public:
  static void log(std::string_view message);
};

}  // namespace game
