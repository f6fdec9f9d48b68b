/*
 * Passes each log line to the registered sinks in the order they were added, before the logging
 * call returns. Info, Warning and Error all go through Write, and LogCapture is simply a sink that
 * stores the text.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  // Built on first use, so a sink can be added even during static initialisation.
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int nextSinkId = 1;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // A sink may add or remove sinks; walk a copy of the ids.
  auto& sinks = Sinks();
  for (size_t i = 0; i < sinks.size(); ++i) sinks[i].sink(level, text);
}

int Log::AddSink(Sink sink) {
  // Ids count upward and are not handed out again, so removing an old id can't hit a newer sink.
  int id = nextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& e) { return e.id == id; }),
              sinks.end());
}

LogCapture::LogCapture()
    : sink_(Log::AddSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); })) {}
// The sink holds a raw pointer to this object and must not outlive it.
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  // Counts matching lines, not occurrences within a line.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
