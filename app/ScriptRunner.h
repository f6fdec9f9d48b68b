#pragma once
// Plays a Script against the running game: commands run between frames until a `wait`.
// `click`, `down` and `up` press the centre of the control through the UI's pointer routing, as a
// finger would (script pointers are 100 and up); a control covered there by another element is a
// script error naming the cover. `slider` sets the value directly.
#include <functional>
#include <map>
#include <string>

#include "app/Script.h"
#include "engine/core/Math.h"

namespace app {

class ScriptRunner {
 public:
  enum class Status { Waiting, Finished, Quit, Error };

  // `onDump` is called for every `dump` command.
  ScriptRunner(Script script, std::function<void()> onDump);

  // Runs every command due at `playSeconds` (unscaled seconds of play so far).
  Status Advance(double playSeconds);
  // Whether Advance(playSeconds) would reach a `dump`, a `quit` or the script's end (after
  // which the run may end and write its dump), without running anything.
  bool EndsOrDumpsBy(double playSeconds) const;
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= script_.commands.size(); }

 private:
  bool Execute(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& problem);

  struct HeldPointer {
    int id;
    engine::Vector2 windowSpot;
  };
  static constexpr int kClickPointer = 100;

  Script script_;
  std::function<void()> onDump_;
  size_t next_ = 0;
  double resumeAt_ = 0;
  std::string error_;
  std::map<std::string, HeldPointer> held_;  // by the pattern of its `down`
  int nextPointer_ = kClickPointer + 1;
};

}  // namespace app
