#pragma once
// Plays a Script against the running game: commands run between frames until a `wait`.
#include <functional>
#include <string>

#include "app/Script.h"

namespace app {

class ScriptRunner {
 public:
  enum class Status { Waiting, Finished, Quit, Error };

  // `onDump` is called for every `dump` command.
  ScriptRunner(Script script, std::function<void()> onDump);

  // Runs every command due at `playSeconds` (unscaled seconds of play so far).
  Status Advance(double playSeconds);
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= script_.commands.size(); }

 private:
  bool Execute(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& problem);

  Script script_;
  std::function<void()> onDump_;
  size_t next_ = 0;
  double resumeAt_ = 0;
  std::string error_;
};

}  // namespace app
