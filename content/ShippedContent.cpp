/*
 * Gathers the problems of every shipped data source into one list, without stopping at the first,
 * so a single start reports them all. Each source is checked by its own loader; only the
 * cross-checks between files are made here.
 */
#include "content/ShippedContent.h"

#include "content/city/LevelTable.h"
#include "content/combat/CombatSettings.h"
#include "content/robot/RobotData.h"
#include "content/robot/RobotRoster.h"
#include "engine/core/ContentFinder.h"
#include "engine/core/Strings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/render/Font.h"

namespace content {

std::vector<std::string> ShippedContentErrors() {
  std::vector<std::string> errors = LevelTable::Shipped().errors;
  const auto& combat = CombatSettings::Shipped().errors;
  errors.insert(errors.end(), combat.begin(), combat.end());
  // The robot's data reports a single message, empty when there is no problem, where the tables
  // report lists.
  if (const std::string& robot = RobotData::Get().error; !robot.empty()) errors.push_back(robot);
  const auto& roster = RobotRoster::Shipped().errors;
  errors.insert(errors.end(), roster.begin(), roster.end());
  const std::string services =
      engine::ServiceSettings::Check(engine::ContentLocation::DataFile("services.json").string());
  if (!services.empty()) errors.push_back(services);
  const std::string english =
      engine::Strings::Check(engine::ContentLocation::DataFile("strings/en.json").string());
  if (!english.empty()) errors.push_back(english);
  // Translations are compared with English only when English itself passed; otherwise its one
  // fault could come back once per language.
  for (const std::string& language : engine::Strings::Available())
    if (language != "en" && english.empty()) {
      const auto problems = engine::Strings::CheckAgainstEnglish(language);
      errors.insert(errors.end(), problems.begin(), problems.end());
    }
  // Ties two files together: a level may have no objective text, but one that is given must exist
  // among the loaded strings.
  for (const LevelRecord& level : LevelTable::Shipped().levels)
    if (!level.objectiveText.empty() && !engine::Strings::Has(level.objectiveText))
      errors.push_back("levels.json: level " + std::to_string(level.level) + ": objectiveText \"" +
                       level.objectiveText + "\" is not a text of strings/en.json");
  if (!engine::Font::Loaded())
    errors.push_back(engine::Font::File().string() + ": the UI font cannot be loaded");
  return errors;
}

}  // namespace content
