#pragma once
// Desktop stand-in of the analytics service: appends each event as one JSON line
// {"time", "name", "parameter": {name: value}} to <dataDir>/analytics.jsonl. With an empty folder
// it keeps nothing on disk. A file that cannot be written is reported once and then skipped.
#include <string>

#include "engine/platform/analytics/AnalyticsService.h"

namespace engine {

class LocalAnalyticsService : public AnalyticsService {
 public:
  explicit LocalAnalyticsService(std::string dataDir);
  const std::string& filePath() const { return path_; }

 protected:
  void Deliver(const AnalyticsEvent& event) override;

 private:
  std::string path_;
  bool reported_ = false;
};

}  // namespace engine
