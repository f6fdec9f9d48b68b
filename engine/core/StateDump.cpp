/*
 * Holds named callbacks in one sorted map and, on request, calls each to build a JSON object keyed
 * by section name.
 */
#include "engine/core/StateDump.h"

#include <map>

namespace engine {
namespace {
// A function-local static exists by the first registration, even one made during static
// initialisation.
std::map<std::string, StateDump::Section>& Sections() {
  static std::map<std::string, StateDump::Section> s;
  return s;
}
}  // namespace

void StateDump::RegisterSection(std::string name, Section section) {
  Sections()[std::move(name)] = std::move(section);
}
void StateDump::UnregisterSection(const std::string& name) { Sections().erase(name); }

nlohmann::json StateDump::Collect() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, section] : Sections()) out[name] = section();
  return out;
}

}  // namespace engine
