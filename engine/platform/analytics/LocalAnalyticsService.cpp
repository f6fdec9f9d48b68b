/*
 * Writes each delivered event as a line of JSON, opening the file anew every time, so a rotation
 * never moves a file that is still open here.
 */
#include "engine/platform/analytics/LocalAnalyticsService.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

LocalAnalyticsService::LocalAnalyticsService(std::string dataDir, uintmax_t maxBytes)
    : maxBytes_(maxBytes) {
  if (!dataDir.empty()) path_ = (std::filesystem::path(dataDir) / "analytics.jsonl").string();
}

void LocalAnalyticsService::Deliver(const AnalyticsEvent& event) {
  if (path_.empty()) return;
  // An event "level" with parameter "id" = 3 gives "parameter": {"id": 3}; without a parameter
  // name it stays null.
  nlohmann::json line{{"time", event.time}, {"name", event.name}, {"parameter", nullptr}};
  if (!event.parameterName.empty()) {
    if (auto* i = std::get_if<int>(&event.parameter))
      line["parameter"] = {{event.parameterName, *i}};
    if (auto* s = std::get_if<std::string>(&event.parameter))
      line["parameter"] = {{event.parameterName, *s}};
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  // The size is checked before the append, so the last line may carry the file past the limit. A
  // missing file sets ec and skips the rotation.
  if (const auto size = std::filesystem::file_size(path_, ec); !ec && size >= maxBytes_) {
    std::filesystem::path older(path_);
    older.replace_extension(".1.jsonl");
    std::filesystem::rename(path_, older, ec);
  }
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  if (!out && !reported_) {
    // Only the warning is limited to once; later events still try the file.
    reported_ = true;
    Log::Warning("Analytics events cannot be written to " + path_ +
                 "; they are kept in memory only");
  }
}

}  // namespace engine
