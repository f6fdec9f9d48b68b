/*
 * Checks an address against a fixed set of characters and schemes, then starts xdg-open on it as a
 * child process. Open goes through Refusal, which hands mail addresses on to MailtoRefusal; an
 * empty reason lets the address pass. Started processes are remembered in gChildren until
 * ReapChildren collects them, which Open does before anything else.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

extern char** environ;

namespace engine {
namespace {

bool gLaunch = true;
std::vector<pid_t> gChildren;

// Characters an address may hold: letters, digits and the URL punctuation that no shell or
// option parser gives a meaning to. Anything else must arrive percent-escaped.
bool IsUrlCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  // strchr also matches the zero that ends its list, so a zero byte has to be excluded separately.
  return std::strchr("-._~:/?#[]@!&*+,=%()", c) != nullptr && c != '\0';
}

std::string LowerPrefix(std::string_view s, size_t n) {
  // substr cuts n to the text's length, so a short address, or an n of npos, gives the whole text.
  std::string out(s.substr(0, n));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A mail may be addressed and given a subject and a body, nothing else: no attach=, cc= or
// other headers a mail program would act on.
std::string MailtoRefusal(std::string_view rest) {
  const size_t query = rest.find('?');
  const std::string_view to = rest.substr(0, query);
  if (to.empty() || to.find('@') == std::string_view::npos) return "the mail address is missing";
  if (to.find_first_of("&=#") != std::string_view::npos) return "the mail address is malformed";
  if (query == std::string_view::npos) return {};
  std::string_view fields = rest.substr(query + 1);
  while (!fields.empty()) {
    const size_t amp = fields.find('&');
    const std::string_view field = fields.substr(0, amp);
    const std::string name = LowerPrefix(field, field.find('='));
    if (field.find('=') == std::string_view::npos || (name != "subject" && name != "body"))
      return "a mail address may carry only a subject and a body";
    // The search starts at the '=', so a raw '?' or '#' in the value is refused; it has to come as
    // %3F or %23.
    if (field.find_first_of("?#", field.find('=')) != std::string_view::npos)
      return "the mail's fields must be escaped";
    fields = amp == std::string_view::npos ? std::string_view{} : fields.substr(amp + 1);
  }
  return {};
}

}  // namespace

std::string UrlOpener::Refusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  // A leading '-' would reach xdg-open as an option instead of an address.
  if (url.front() == '-') return "the address starts with '-'";
  for (unsigned char c : url)
    if (!IsUrlCharacter(c)) return "the address holds a character that must be escaped";
  if (LowerPrefix(url, 7) == "http://" || LowerPrefix(url, 8) == "https://") return {};
  if (LowerPrefix(url, 7) == "mailto:") return MailtoRefusal(url.substr(7));
  return "only http, https and mailto addresses are opened";
}

bool UrlOpener::Open(std::string_view url) {
  ReapChildren();
  if (std::string why = Refusal(url); !why.empty()) {
    Log::Warning("URL opener: refused \"" + PrintableText(url) + "\": " + why);
    return false;
  }
  if (!gLaunch) {
    Log::Info("URL opener: would open " + std::string(url));
    return true;
  }
  std::string program = "xdg-open";
  // A string_view need not end in a zero and argv wants writable pointers, hence the copies.
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so the text comes from rc, not errno.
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
    // With WNOHANG, 0 means still running and the pid is kept for a later call.
    return r != 0;  // exited, or not ours any more
  });
}

}  // namespace engine
