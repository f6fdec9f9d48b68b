// The URL opener's checks and the feedback mail's escaping on arbitrary bytes: an address that
// passes holds only URL characters and one of the three schemes, a mail no field but subject
// and body; escaping leaves nothing a URL could misread.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/UrlOpener.h"
#include "fuzz/FuzzInput.h"
#include "game/services/AdsUtility.h"

namespace {

bool Holds(std::string_view set, unsigned char c) {
  return set.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void CheckAccepted(std::string_view url) {
  if (url.empty() || url.front() == '-') std::abort();
  for (unsigned char c : url)
    if (c <= ' ' || c >= 127 || Holds("\"'`$;|<>\\{}^", c)) std::abort();
  const std::string lower = Lower(url);
  if (lower.starts_with("http://") || lower.starts_with("https://")) return;
  if (!lower.starts_with("mailto:")) std::abort();
  const size_t query = lower.find('?');
  if (query == std::string::npos) return;
  std::string_view fields = std::string_view(lower).substr(query + 1);
  while (!fields.empty()) {
    const size_t amp = fields.find('&');
    const std::string_view field = fields.substr(0, amp);
    if (!field.starts_with("subject=") && !field.starts_with("body=")) std::abort();
    fields = amp == std::string_view::npos ? std::string_view{} : fields.substr(amp + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (engine::UrlOpener::Refusal(text).empty()) CheckAccepted(text);
  for (unsigned char c : game::AdsUtility::MyEscapeURL(text))
    if (!std::isalnum(c) && !Holds("-._*~()%", c)) std::abort();
  return 0;
}
