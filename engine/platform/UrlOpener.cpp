#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

bool gLaunch = true;
std::vector<pid_t> gChildren;

// Characters an address may hold: letters, digits and the URL punctuation that no shell or
// option parser gives a meaning to. Anything else must arrive percent-escaped.
bool IsUrlCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::strchr("-._~:/?#[]@!&*+,=%()", c) != nullptr && c != '\0';
}

std::string Printable(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 32 || c == 127) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string LowerPrefix(std::string_view s, size_t n) {
  std::string out(s.substr(0, n));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string UrlOpener::Refusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.front() == '-') return "the address starts with '-'";
  for (unsigned char c : url)
    if (!IsUrlCharacter(c)) return "the address holds a character that must be escaped";
  if (LowerPrefix(url, 7) == "http://" || LowerPrefix(url, 8) == "https://") return {};
  if (LowerPrefix(url, 7) == "mailto:") return {};
  return "only http, https and mailto addresses are opened";
}

bool UrlOpener::Open(std::string_view url) {
  ReapChildren();
  if (std::string why = Refusal(url); !why.empty()) {
    Log::Warning("URL opener: refused \"" + Printable(url) + "\": " + why);
    return false;
  }
  if (!gLaunch) {
    Log::Info("URL opener: would open " + std::string(url));
    return true;
  }
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning("URL opener: could not start xdg-open: " + std::string(std::strerror(rc)));
    return false;
  }
  gChildren.push_back(pid);
  Log::Info("URL opener: opened " + address);
  return true;
}

void UrlOpener::SetLaunchEnabled(bool enabled) {
  gLaunch = enabled;
}

void UrlOpener::ReapChildren(bool wait) {
  std::erase_if(gChildren, [wait](pid_t pid) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r != 0;  // exited, or not ours any more
  });
}

}  // namespace engine
