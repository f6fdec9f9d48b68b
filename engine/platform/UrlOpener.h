#pragma once
// Opens web pages, store pages and "mailto:" addresses with the desktop's handler (xdg-open),
// started directly with an argument vector, never through a shell. Only http, https and mailto
// addresses made of URL characters are passed on, a mailto with no fields but subject and body;
// anything else is refused with a log line.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
 public:
  // Empty when the address may be opened, otherwise why not.
  static std::string Refusal(std::string_view url);
  // True when the handler was started (or, with launching off, would have been).
  static bool Open(std::string_view url);

  // Headless runs check and log addresses but start nothing.
  static void SetLaunchEnabled(bool enabled);

  // Collects handlers that have exited; with `wait`, waits for every one (tests).
  static void ReapChildren(bool wait = false);
};

}  // namespace engine
