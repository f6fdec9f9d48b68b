#include "engine/platform/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// What the worker fills in; the main thread copies it into the request once `finished` is set.
struct WebRequest::Transfer {
  std::shared_ptr<WebRequest> request;
  std::string url;
  WebRequestOptions options;
  std::string body;
  bool bodyTooLarge = false;
  std::string error;
  long status = 0;
  std::thread worker;
  std::atomic<bool> finished{false};
};

namespace {
constexpr long kMinTimeoutMs = 100;
constexpr long kMaxTimeoutMs = 120000;

std::mutex gMutex;
std::atomic<bool> gAbort{false};

// Requests still running when the process ends (no quit hook ran: a test, an early exit) are
// stopped and joined; a joinable thread destroyed at exit would terminate the process.
struct TransferList : std::vector<std::unique_ptr<WebRequest::Transfer>> {
  ~TransferList() {
    gAbort = true;
    for (auto& t : *this)
      if (t->worker.joinable()) t->worker.join();
  }
};
TransferList gTransfers;  // guarded by gMutex

// The web library is opened by the first transfer, on its worker, rather than linked: it brings
// two dozen libraries (TLS, Kerberos, LDAP, SSH...) whose loading cost every start about 10 ms,
// and a player offline never needs them.
struct Curl {
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  std::string error;  // why it cannot be used; empty when it can
};
constexpr const char* kCurlLibrary = "libcurl.so.4";

template <typename F>
bool Bind(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

Curl OpenCurl() {
  Curl c;
  void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);  // kept open for the process
  if (!library) {
    const char* why = dlerror();
    c.error = std::string("the web library ") + kCurlLibrary + " could not be opened" +
              (why ? std::string(": ") + why : std::string());
    return c;
  }
  CURLcode (*globalInit)(long) = nullptr;
  if (!Bind(library, "curl_global_init", globalInit) ||
      !Bind(library, "curl_easy_init", c.easyInit) ||
      !Bind(library, "curl_easy_setopt", c.easySetopt) ||
      !Bind(library, "curl_easy_perform", c.easyPerform) ||
      !Bind(library, "curl_easy_getinfo", c.easyGetinfo) ||
      !Bind(library, "curl_easy_strerror", c.easyStrerror) ||
      !Bind(library, "curl_easy_cleanup", c.easyCleanup)) {
    c.error = std::string("the web library ") + kCurlLibrary + " lacks a function it needs";
    return c;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    c.error = std::string("the web library ") + kCurlLibrary + " could not start";
  return c;
}

// Opened once, by whichever transfer comes first; the others wait for it.
const Curl& Library() {
  static const Curl curl = OpenCurl();
  return curl;
}

bool IsHttpUrl(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  return lower(url.substr(0, 7)) == "http://" || lower(url.substr(0, 8)) == "https://";
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebRequest::Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->options.maxBodyBytes) {
    t->bodyTooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return gAbort.load() ? 1 : 0;
}

void Run(WebRequest::Transfer* t) {
  const Curl& lib = Library();
  if (!lib.error.empty()) {
    t->error = lib.error;
    return;
  }
  CURL* curl = lib.easyInit();
  if (!curl) {
    t->error = "could not start a web request";
    return;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  lib.easySetopt(curl, CURLOPT_URL, t->url.c_str());
  lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, t->options.maxRedirects);
  // 0 or less would mean no limit (or curl's five minutes) to curl: keep every transfer bounded.
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   std::clamp(t->options.connectTimeoutMs, kMinTimeoutMs, kMaxTimeoutMs));
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS,
                   std::clamp(t->options.totalTimeoutMs, kMinTimeoutMs, kMaxTimeoutMs));
  lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(t->options.maxBodyBytes));
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, t);
  lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);

  const CURLcode code = lib.easyPerform(curl);
  lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &t->status);
  const std::string limit = std::to_string(t->options.maxBodyBytes);
  if (code == CURLE_OK) {
    // Only a 2xx answer with a body is a text: a 204 has none, and a 3xx here is a redirect
    // that gave no location to follow.
    if (t->status >= 400)
      t->error = "HTTP error " + std::to_string(t->status);
    else if (t->status >= 300)
      t->error = "redirect without a location (HTTP " + std::to_string(t->status) + ")";
    else if (t->status == 204 || t->status == 205)
      t->error = "no content (HTTP " + std::to_string(t->status) + ")";
    else if (t->status < 200)
      t->error = "unexpected HTTP status " + std::to_string(t->status);
  } else if (t->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    t->error = "response body larger than " + limit + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    t->error = "request cancelled";
  } else {
    t->error = errorBuffer[0] ? errorBuffer : lib.easyStrerror(code);
  }
  if (!t->error.empty()) t->body.clear();
  lib.easyCleanup(curl);
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options,
                                            Callback onComplete) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = url;
  request->onComplete_ = std::move(onComplete);

  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->url = std::move(url);
  transfer->options = options;
  Transfer* t = transfer.get();
  if (!IsHttpUrl(t->url)) {
    // Refused before any thread starts; still delivered on the next frame like any result.
    t->error = "only http and https addresses can be requested";
    t->finished = true;
  } else {
    gAbort = false;
    t->worker = std::thread([t] {
      Run(t);
      t->finished = true;
    });
  }
  std::lock_guard lock(gMutex);
  gTransfers.push_back(std::move(transfer));
  return request;
}

void WebRequest::DeliverCompleted() {
  std::vector<std::unique_ptr<Transfer>> done;
  {
    std::lock_guard lock(gMutex);
    for (auto it = gTransfers.begin(); it != gTransfers.end();) {
      if ((*it)->finished) {
        done.push_back(std::move(*it));
        it = gTransfers.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& t : done) {
    if (t->worker.joinable()) t->worker.join();
    WebRequest& r = *t->request;
    r.error_ = std::move(t->error);
    r.text_ = std::move(t->body);
    r.status_ = t->status;
    r.done_ = true;
    if (r.onComplete_) r.onComplete_(r);
  }
}

void WebRequest::CancelAll() {
  gAbort = true;
  std::vector<Transfer*> running;
  {
    std::lock_guard lock(gMutex);
    for (auto& t : gTransfers) running.push_back(t.get());
  }
  // Joining outside the lock: a worker never takes it, but Get may on another frame.
  for (Transfer* t : running)
    if (t->worker.joinable()) t->worker.join();
  gAbort = false;
}

WebRequestOptions& WebRequest::Defaults() {
  static WebRequestOptions defaults;
  return defaults;
}

int WebRequest::InFlight() {
  std::lock_guard lock(gMutex);
  return static_cast<int>(gTransfers.size());
}

}  // namespace engine
