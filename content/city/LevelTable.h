#pragma once
// The 21 level records (levels 0 to 20) read from a JSON file whose places name anchors of
// the city plan ("bank.steps", "crossing.0.-50"). The file is the only source of the records:
// every problem is reported (file, level and field named), a record that could not be read is
// left empty, and a table with errors is not played (the game refuses to start with one).
#include <string>
#include <vector>

#include "content/city/CityPlan.h"
#include "content/city/LevelRecord.h"

namespace content {

class LevelTable {
 public:
  static constexpr int kLevelCount = 21;

  // Reads `path`; the errors are also written to the engine's log.
  static LevelTable Load(const std::string& path, const CityPlan& plan = CityPlan::Default());
  // The shipped levels.json against the default city, read once per process.
  static const LevelTable& Shipped();

  std::vector<LevelRecord> levels;  // always kLevelCount records, index = level number
  std::vector<std::string> errors;  // empty when the file was read in full

  bool ok() const { return errors.empty(); }
  const LevelRecord& At(int level) const;  // clamped to the table
};

}  // namespace content
