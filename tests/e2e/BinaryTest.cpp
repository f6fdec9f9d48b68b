// The mech-rescue binary's command line, script and dump contract, run as a real process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::RunBinary;

namespace {
// Starts the program as a child process and judges it only from outside: by its exit code, its
// standard error text and the JSON dumps it leaves. The fixture gives each test its own temporary
// folder, where Write puts scripts and stores for the program to read and Read parses the dumps
// afterwards. The tests cover input that is refused, a script that runs to its end and a run that
// is cut off by a time limit.
struct BinaryTest : testing::Test {
  testing_support::TempDir temp;
  // Must stay declared after temp: members are initialised in declaration order, and this one is
  // read from temp.
  fs::path dir = temp.path();
  fs::path Write(const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a child process can read it as soon as the path is returned.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  nlohmann::json Read(const std::string& name) {
    std::ifstream in(dir / name);
    // A dump that was not written gives the parser no input, so it throws and the test fails here.
    return nlohmann::json::parse(in);
  }
};
}  // namespace

TEST_F(BinaryTest, BadScriptLinesAndUnknownOptionsStopTheRunWithExitCodeTwo) {
  struct Case {
    std::string script;
    std::string message;
  };
  // Each message begins after the script's path, with the line number counted from 1; comment
  // lines count too, so "# comment\nwait soon" fails at ":2:". Numbers are also held to their
  // type: 1e300 is finite but beyond a float, 3e9 beyond a 32-bit int. Two literals need their odd
  // form: "\x07" is split from "Bell" because B and e would be read as further hex digits, and the
  // explicit length 10 keeps the text after the embedded zero byte.
  const Case cases[] = {
      {"wait 1\nfly away\n", ":2: unknown command 'fly'"},
      {"# comment\nwait soon\n", ":2: 'soon' is not a finite number of seconds"},
      {"wait 1\nwait inf\n", ":2: 'inf' is not a finite number of seconds"},
      {"axis Horizontal nan\n", ":1: 'nan' is not a finite number"},
      {"slider *Music* -inf\n", ":1: '-inf' is not a finite number"},
      {"pref musicValue float nan\n", ":1: 'nan' is not a finite number"},
      {"pref musicValue float 1e300\n", ":1: '1e300' does not fit a saved float"},
      {"key W sideways\n", ":1: key action must be down, up or tap"},
      {"pref coins int 1.5\n", ":1: '1.5' is not an integer"},
      {"pref coins int 3e9\n", ":1: '3e9' is not an integer that fits a saved int"},
      {"wait 0\nclick \x1b[2J\x07"
       "Bell\n",
       ":2: no active interactable button matches '\\x1b[2J\\x07Bell'"},
      {std::string("fly\0away\x7f\n", 10), ":1: unknown command 'fly\\x00away\\x7f'"},
      {"click\n", ":1: 'click' takes a path"},
      {"click Nowhere/Button\n", ":1: no active interactable button matches 'Nowhere/Button'"},
      {"axis Horizontal inf\n", ":1: 'inf' is not a finite number"},
      {"wait 1\npad jump down\n", ":2: 'jump' is no pad axis or button"},
      {"pad leftx nan\n", ":1: pad axis value must be a number from -1 to 1, not 'nan'"},
      {"pad righttrigger 1.5\n", ":1: pad axis value must be a number from -1 to 1"},
      {"pad a press\n", ":1: pad button action must be down, up or tap, not 'press'"},
      {"pad start\n", ":1: 'pad' takes an axis and a value, or a button and down, up or tap"},
  };
  for (const Case& c : cases) {
    fs::path script = Write("bad.txt", c.script);
    auto r = RunBinary(
        {"--headless", "--data-dir", (dir / "data").string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.stderrText.find(script.string() + c.message), std::string::npos)
        << c.script << " -> " << r.stderrText;
  }
  auto r = RunBinary({"--headless", "--no-such-option"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("--no-such-option"), std::string::npos);
  // The last two have the right form but a side out of range, and are refused with the same
  // message as the malformed ones.
  for (const char* window : {"1080", "1080x", "x2340", "1080x2340x", "100x2340", "1080x99999"}) {
    auto w = RunBinary({"--headless", "--window", window});
    EXPECT_EQ(w.exitCode, 2) << window;
    EXPECT_NE(w.stderrText.find("--window: expected WIDTHxHEIGHT"), std::string::npos)
        << window << " -> " << w.stderrText;
  }
  // -1 is finite, yet it must be refused with the same words as nan and inf.
  for (const char* option : {"--seconds", "--at"})
    for (const char* value : {"nan", "inf", "-1"}) {
      auto bad = RunBinary({"--headless", option, value});
      EXPECT_EQ(bad.exitCode, 2) << option << " " << value;
      EXPECT_NE(bad.stderrText.find(option), std::string::npos) << bad.stderrText;
      EXPECT_NE(bad.stderrText.find("finite number of seconds"), std::string::npos)
          << bad.stderrText;
    }
}

TEST_F(BinaryTest, AScriptRunsToItsEndWritesNumberedDumpsAndPrefs) {
  fs::path script = Write("s.txt",
                          "pref coins int 120\npref name string Big Robot\nwait 0.5\ndump\n"
                          "axis Horizontal 1\nwait 1\ndump\n");
  auto r = RunBinary({"--headless", "--data-dir", (dir / "data").string(), "--script",
                      script.string(), "--dump", (dir / "d.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // Each dump command puts its number before the extension of the --dump path, while the plain
  // name holds the state at the end of the run.
  auto first = Read("d.1.json");
  auto second = Read("d.2.json");
  auto last = Read("d.json");
  EXPECT_NEAR(first["time"].get<double>(), 0.5, 1e-6);
  EXPECT_NEAR(second["time"].get<double>(), 1.5, 1e-6);
  EXPECT_NEAR(last["time"].get<double>(), 1.5, 1e-6);  // the script's end ends the run
  EXPECT_EQ(first["prefs"]["coins"], 120);
  EXPECT_EQ(first["prefs"]["name"], "Big Robot");
  for (const char* field : {"time", "gameTime", "frame", "timeScale", "scene", "run", "prefs",
                            "active", "texts", "fills", "robot", "playing", "events"})
    EXPECT_TRUE(last.contains(field)) << field;
}

TEST_F(BinaryTest, SecondsBoundTheRunAndLogLinesCarryThePlayTime) {
  // The script alone would last 100 seconds, so a final time of 2.0 can only come from --seconds.
  fs::path script = Write("s.txt", "wait 100\n");
  auto r = RunBinary({"--headless", "--seconds", "2", "--data-dir", (dir / "data").string(),
                      "--script", script.string(), "--dump", (dir / "d.json").string()});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NEAR(Read("d.json")["time"].get<double>(), 2.0, 1e-6);

  // A corrupt store is reported through the log, with the time stamp format.
  fs::create_directories(dir / "bad");
  Write("bad/prefs.db", "garbage garbage garbage garbage");
  auto r2 = RunBinary({"--headless", "--seconds", "0.1", "--data-dir", (dir / "bad").string()});
  EXPECT_EQ(r2.exitCode, 0);
  EXPECT_NE(r2.stderrText.find("[t=0.000] Saved progress at"), std::string::npos) << r2.stderrText;
}
