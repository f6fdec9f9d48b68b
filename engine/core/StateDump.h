#pragma once
// The state dump: a JSON picture of the running game for tests and tools. Engine modules
// register named sections of their own; the app adds the game's and writes the whole at the end
// of a run or on a script's `dump`.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;
  static void RegisterSection(std::string name, Section section);  // replaces one of that name
  static void UnregisterSection(const std::string& name);
  static nlohmann::json Collect();  // every section, by name
};

}  // namespace engine
