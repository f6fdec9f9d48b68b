#pragma once
// Desktop stand-in of the analytics service: appends each event as one JSON line
// {"time", "name", "parameter": {name: value}} to <dataDir>/analytics.jsonl. With an empty folder
// it keeps nothing on disk. A file that cannot be written is reported once and then skipped.
// The file is rotated at maxBytes: it becomes analytics.1.jsonl (replacing the one before) and a
// new file starts, so at most about twice maxBytes are kept.
#include <cstdint>
#include <string>

#include "engine/platform/analytics/AnalyticsService.h"

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
 public:
  static constexpr uintmax_t kDefaultMaxBytes = 1024 * 1024;

  explicit LocalAnalyticsService(std::string dataDir, uintmax_t maxBytes = kDefaultMaxBytes);
  const std::string& filePath() const { return path_; }

 protected:
  void Deliver(const AnalyticsEvent& event) override;

 private:
  std::string path_;
  uintmax_t maxBytes_;
  bool reported_ = false;
};

}  // namespace engine
