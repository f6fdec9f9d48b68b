/*
 * Turns argv into a CommandLine with CLI11. Options with a plain default are bound straight to
 * their fields, while those whose absence matters are read into locals and copied over only when
 * given. The checks attached to options run inside the parse; the window size is checked by hand
 * after it. A failure comes back in `error` and a help request in `help`, so the caller can tell
 * them apart by which one is filled.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {
// A number of seconds: NaN would never compare past any time, so a run would never end.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
      double value = 0;
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0)
        return "must be a finite number of seconds, 0 or more, not '" + text + "'";
      return {};
    },
    "SECONDS");
}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error,
                                            std::string& help) {
  CommandLine c;
  CLI::App cli{"Mech Rescue: steer a big robot through the city, fight and rescue.", "mech-rescue"};
  cli.add_flag("--headless", c.headless, "no window, no sound device, fixed frame time");
  double seconds = 0;
  auto* secondsOpt =
      cli.add_option("--seconds", seconds, "stop after S seconds of play")->check(kSeconds);
  cli.add_option("--script", c.scriptFile, "scripted input, one command a line")
      ->check(CLI::ExistingFile);
  cli.add_option("--dump", c.dumpFile, "write the state dump (JSON) here at the end of the run");
  cli.add_option("--data-dir", c.dataDir, "where saved progress and service files live");
  unsigned long long seed = 0;
  auto* seedOpt = cli.add_option("--seed", seed, "seed of the random generator");
  int level = 0, robot = 0;
  auto* levelOpt = cli.add_option("--level", level, "start straight into play of level N")
                       ->check(CLI::Range(0, 20));
  // A robot without --level is a parse error, since it only means something when a level is
  // started directly.
  auto* robotOpt = cli.add_option("--robot", robot, "robot 0-4 for --level")
                       ->check(CLI::Range(0, 4))
                       ->needs(levelOpt);
  cli.add_option("--screenshot", c.screenshotFile, "(windowed) save a PNG of the frame, then quit");
  cli.add_option("--at", c.screenshotAt, "seconds of play before the screenshot (default 3)")
      ->check(kSeconds);
  cli.add_flag("--autoplay", c.autoplay,
               "a bot plays through the player's inputs, level after level");
  cli.add_flag("--fixed-step", c.fixedStep,
               "(windowed) every frame plays 1/60 s whatever time passed, so a run replays alike "
               "at any frame rate");
  std::string window;
  auto* windowOpt =
      cli.add_option("--window", window, "(windowed) window size in pixels, e.g. 1080x2340");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    help = cli.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    if (error.empty()) error = "bad command line";
    return std::nullopt;
  }
  // The option object tells whether it was given, so `--seconds 0` stays different from no
  // --seconds at all.
  if (*secondsOpt) c.seconds = seconds;
  if (*seedOpt) c.seed = seed;
  if (*levelOpt) c.level = level;
  if (*robotOpt) c.robot = robot;
  if (*windowOpt) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed: "1080x2340" gives 3, "1080" gives 1, and
    // "1080x2340p" gives 4 because `rest` catches the trailing character.
    if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 160 ||
        h < 160 || w > 8192 || h > 8192) {
      error =
          "--window: expected WIDTHxHEIGHT, each from 160 to 8192 pixels, got \"" + window + "\"";
      return std::nullopt;
    }
    c.windowWidth = w, c.windowHeight = h;
  }
  if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
  return c;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset, so the path never starts at the root by
  // accident.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/mech-rescue";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/mech-rescue";
  return "mech-rescue-data";
}

}  // namespace app
