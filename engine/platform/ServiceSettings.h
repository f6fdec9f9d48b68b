#pragma once
// The settings of the outside services (web addresses, store pages, the support address, the
// ad stand-in's behaviour): one JSON file shipped with the game, and the player's copy of it in
// the data folder, which overrides it key by key. Values are read by JSON pointer
// ("/adStandIn/videoSeconds"); a missing or mistyped value gives the caller's fallback.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ServiceSettings {
 public:
  // Reads `builtInFile`, then, when it exists, the player's <dataDir>/services.json, whose keys
  // win (so it holds only what the player changes, and later builds' other values still
  // apply). A file that cannot be read or parsed is reported in the log and left untouched;
  // the values of the other one are used.
  static void Load(const std::string& builtInFile, const std::string& dataDir);
  // Why `file` cannot serve as settings (unreadable, not a JSON object); empty when it can.
  static std::string Check(const std::string& file);
  static void Set(nlohmann::json settings);  // tests

  static std::string String(std::string_view pointer, std::string_view fallback = {});
  static double Number(std::string_view pointer, double fallback);
  // A number kept within [lo, hi]: a value outside is brought to the nearer end, with a log
  // line, so no setting can remove a limit or overflow a conversion.
  static double Number(std::string_view pointer, double fallback, double lo, double hi);
  static bool Bool(std::string_view pointer, bool fallback);
};

}  // namespace engine
