/*
 * Checks which addresses are handed to the system's opener and that they arrive untouched. A fake
 * xdg-open on PATH records its arguments in files, so the tests see what a real child process
 * received. Children run on their own, so they are waited for before the records are read or
 * removed. Refused addresses must start no process and leave one log line each.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH; each run writes its arguments, NUL-separated, to a
// file of its own in the record folder.
class StandInXdgOpen {
 public:
  StandInXdgOpen() {
    dir_ = fs::temp_directory_path() / ("mr-xdg-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "calls");
    const fs::path script = dir_ / "bin" / "xdg-open";
    // The shell's process id names the file, so runs do not overwrite each other. NUL is the one
    // byte an argument cannot contain, so spaces and newlines inside an argument stay visible.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" << (dir_ / "calls").string()
                          << "/$$\"\n";
    // Without the execute permission the search along PATH would pass over the script.
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // getenv may return null, which a std::string cannot be built from.
    oldPath_ = path ? path : "";
    setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    UrlOpener::SetLaunchEnabled(true);
  }
  ~StandInXdgOpen() {
    // Waits for running children first, since one that is still writing needs the folder removed
    // below.
    UrlOpener::ReapChildren(true);
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }

  // The argument lists of every run so far.
  std::vector<std::vector<std::string>> Calls() const {
    // Without this wait a record could be missing or half written when it is read.
    UrlOpener::ReapChildren(true);
    std::vector<std::vector<std::string>> calls;
    // Directory order is unspecified, so with several runs the lists may come in any order.
    for (auto& entry : fs::directory_iterator(dir_ / "calls")) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<std::string> args;
      for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
      calls.push_back(args);
    }
    return calls;
  }

 private:
  fs::path dir_;
  std::string oldPath_;
};

TEST(UrlOpener, AnAllowedAddressArrivesAsExactlyOneArgumentEqualToTheInput) {
  const std::string allowed[] = {
      "https://vexa.example.com/privacy-policy.html",
      "http://apps.example.com/details?id=com.vexa.mechrescue&hl=en#top",
      "HTTPS://UPPER.EXAMPLE.COM/",
      "mailto:support@vexa.example.com?subject=Issues%20With%3a%20Robo%20Run&body=Hi",
  };
  for (const std::string& url : allowed) {
    // A new recorder for each address starts with an empty folder, so the count of 1 belongs to
    // this address alone.
    StandInXdgOpen xdg;
    EXPECT_TRUE(UrlOpener::Open(url)) << url;
    const auto calls = xdg.Calls();
    ASSERT_EQ(calls.size(), 1u) << url;
    // Comparing the whole list catches an address split at "&" or "?" as well as one that was
    // decoded or changed in case.
    EXPECT_EQ(calls[0], std::vector<std::string>{url});
  }
}

TEST(UrlOpener, HostileOrForeignAddressesNeverSpawnAnythingAndAreLogged) {
  // The groups are shell syntax, quotes and whitespace, a leading dash that a program could take
  // for an option, schemes other than http, https and mailto, and a missing scheme. The mailto
  // entries carry fields other than subject and body, misplaced separators or no recipient.
  const std::string hostile[] = {
      "https://x.example.com/$(touch /tmp/mr-owned)",
      "https://x.example.com/`id`",
      "https://x.example.com/a;rm -rf ~",
      "https://x.example.com/\"quoted\"",
      "https://x.example.com/'quoted'",
      "https://x.example.com/a b",
      "https://x.example.com/a\nb",
      "https://x.example.com/a|b",
      "-https://x.example.com/",
      "--help",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://x.example.com/",
      "x.example.com",
      "",
      "mailto:support@vexa.example.com?attach=/home/player/.ssh/id_rsa",
      "mailto:support@vexa.example.com?subject=Hi&attach=%2fetc%2fpasswd",
      "mailto:support@vexa.example.com?cc=other@example.com&body=x",
      "mailto:support@vexa.example.com?subject=Hi?attach=x",
      "mailto:support@vexa.example.com&attach=x",
      "mailto:?body=x",
  };
  StandInXdgOpen xdg;
  LogCapture log;
  for (const std::string& url : hostile) {
    EXPECT_FALSE(UrlOpener::Open(url)) << url;
    EXPECT_FALSE(UrlOpener::Refusal(url).empty()) << url;
  }
  // Looked at once after the loop, so a single start by any of the addresses fails the test.
  EXPECT_TRUE(xdg.Calls().empty());
  EXPECT_EQ(log.Count("URL opener: refused"), static_cast<int>(std::size(hostile)));
  EXPECT_FALSE(log.Contains("\n")) << "control characters are escaped in the log";
}

TEST(UrlOpener, WithLaunchingOffAnAllowedAddressIsOnlyLogged) {
  StandInXdgOpen xdg;
  UrlOpener::SetLaunchEnabled(false);
  LogCapture log;
  // Open still reports success, so callers act the same whether launching is on or off.
  EXPECT_TRUE(UrlOpener::Open("https://vexa.example.com/"));
  UrlOpener::SetLaunchEnabled(true);
  EXPECT_TRUE(xdg.Calls().empty());
  EXPECT_TRUE(log.Contains("would open https://vexa.example.com/"));
}

}  // namespace
