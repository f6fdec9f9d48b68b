/*
 * Reads a script into checked commands and matches object paths against patterns. Load takes in
 * the whole file and hands it to Parse, which cuts it into lines, strips comments, splits words
 * and checks each command by its verb. The first bad line stops the parse, so a script with an
 * error in its last line runs none of its commands. ScriptRunner relies on these checks: it
 * indexes `args` and casts `number` without testing them again.
 */
#include "app/Script.h"

#include "engine/core/PrintableText.h"
#include "engine/input/Gamepad.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace app {
namespace {

// Splits at any whitespace, which includes '\r', so files with Windows line ends read the same.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

// Finite numbers only: from_chars also reads "nan" and "inf", which no command can use (a wait
// that never ends, a robot at NaN).
bool ParseNumber(const std::string& s, double& out) {
  // The whole word has to be used up: "1.5s" stops at the 's' and is refused.
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// A script word quoted in an error message.
std::string Quoted(const std::string& word) {
  return "'" + engine::PrintableText(word) + "'";
}

}  // namespace

bool PathGlobMatch(std::string_view p, std::string_view s) {
  // Iterative wildcard match with one backtrack point.
  size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (pi < p.size() && p[pi] == s[si]) {
      ++pi, ++si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

std::optional<Script> Script::Parse(std::string_view text, const std::string& name,
                                    std::string& error) {
  Script script;
  script.file = name;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
    // Going one past the end is what stops the loop after a last line without a newline; with
    // `pos` at the size itself it would turn once more.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // The cut is made before the words are split, so a '#' inside a path or a string value starts
    // a comment as well.
    if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    auto words = Split(raw);
    if (words.empty()) continue;

    auto fail = [&](const std::string& problem) {
      error = name + ":" + std::to_string(lineNo) + ": " + problem;
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = lineNo;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    const auto argc = c.args.size();
    // Checks the argument count and fills `error` itself, so callers only have to return; it must
    // come before any use of `c.args`.
    auto want = [&](size_t n, const char* usage) -> bool {
      if (argc == n) return true;
      error = name + ":" + std::to_string(lineNo) + ": " + Quoted(c.verb) + " takes " + usage;
      return false;
    };
    const std::string& v = c.verb;
    if (v == "wait") {
      if (!want(1, "a number of seconds")) return std::nullopt;
      if (!ParseNumber(c.args[0], c.number) || c.number < 0)
        return fail(Quoted(c.args[0]) + " is not a finite number of seconds");
    } else if (v == "click" || v == "down" || v == "up") {
      if (!want(1, "a path")) return std::nullopt;
    } else if (v == "axis" || v == "slider") {
      if (!want(2, v == "axis" ? "an axis name and a value" : "a path and a value"))
        return std::nullopt;
      if (!ParseNumber(c.args[1], c.number))
        return fail(Quoted(c.args[1]) + " is not a finite number");
    } else if (v == "key") {
      if (!want(2, "a key name and down, up or tap")) return std::nullopt;
      if (c.args[1] != "down" && c.args[1] != "up" && c.args[1] != "tap")
        return fail("key action must be down, up or tap, not " + Quoted(c.args[1]));
    } else if (v == "pad") {
      if (!want(2, "an axis and a value, or a button and down, up or tap")) return std::nullopt;
      const std::string& what = c.args[0];
      // Axis names are tried before button names, in the same order as when the command is run, so
      // both places read a name alike.
      if (engine::Gamepad::AxisNamed(what)) {
        if (!ParseNumber(c.args[1], c.number) || c.number < -1 || c.number > 1)
          return fail("pad axis value must be a number from -1 to 1, not " + Quoted(c.args[1]));
      } else if (engine::Gamepad::ButtonNamed(what)) {
        if (c.args[1] != "down" && c.args[1] != "up" && c.args[1] != "tap")
          return fail("pad button action must be down, up or tap, not " + Quoted(c.args[1]));
      } else {
        return fail(Quoted(what) + " is no pad axis or button");
      }
    } else if (v == "back" || v == "dump" || v == "quit") {
      if (!want(0, "no arguments")) return std::nullopt;
    } else if (v == "pref") {
      if (argc < 3) return fail("'pref' takes a key, a type (int, float or string) and a value");
      const std::string& type = c.args[1];
      // A string value is the rest of the line, spaces included.
      if (type == "string") {
        std::string value = c.args[2];
        for (size_t i = 3; i < argc; ++i) value += " " + c.args[i];
        // Leaves three arguments whatever the number of words: key, type and the joined value,
        // which the runner takes from args[2].
        c.args.resize(2);
        c.args.push_back(value);
      } else if (type == "int" || type == "float") {
        if (argc != 3) return fail("'pref' takes a key, a type and one value");
        double n;
        if (!ParseNumber(c.args[2], n)) return fail(Quoted(c.args[2]) + " is not a finite number");
        // Range first: casting a number outside the target type is undefined.
        if (type == "int" && (n < std::numeric_limits<int>::min() ||
                              n > std::numeric_limits<int>::max() || n != std::trunc(n)))
          return fail(Quoted(c.args[2]) + " is not an integer that fits a saved int");
        if (type == "float" && std::fabs(n) > std::numeric_limits<float>::max())
          return fail(Quoted(c.args[2]) + " does not fit a saved float");
        c.number = n;
      } else {
        return fail("pref type must be int, float or string, not " + Quoted(type));
      }
    } else {
      return fail("unknown command " + Quoted(v));
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace app
