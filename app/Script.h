#pragma once
// Scripted input: one command a line, '#' starts a comment.
//   wait S | click PATH | down PATH | up PATH | axis NAME VALUE | key NAME down|up|tap | back
//   slider PATH VALUE | pref KEY int|float|string VALUE | pad AXIS VALUE | pad BUTTON down|up|tap
//   dump | quit   (numbers finite; pad names are SDL's, see engine/input/Gamepad.h)
// PATH is matched against objects' full paths; '*' matches any run of characters, '/' included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  double number = 0;  // wait seconds, axis and slider values
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;

  // Reads and checks every line; on the first bad one returns nothing with
  // "FILE:LINE: problem" in `error`.
  static std::optional<Script> Load(const std::string& path, std::string& error);
  static std::optional<Script> Parse(std::string_view text, const std::string& name,
                                     std::string& error);
};

// True when `path` matches `pattern` as a whole, '*' standing for any run of characters.
bool PathGlobMatch(std::string_view pattern, std::string_view path);

}  // namespace app
