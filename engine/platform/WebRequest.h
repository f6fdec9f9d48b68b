#pragma once
// A simple GET of a text page over libcurl. The transfer runs on a worker thread; its result is
// handed to the main thread by DeliverCompleted (called at the start of every frame by the
// PlatformSystem), so isDone() and the completion callback only ever change on the main thread.
// Only http and https are spoken, for the request and for every redirect (at most maxRedirects);
// TLS peers are verified; the body is capped at maxBodyBytes. Every failure has an error text.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WebRequestOptions {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;  // the whole transfer, body included
  size_t maxBodyBytes = 64 * 1024;
  long maxRedirects = 5;
};

class WebRequest {
 public:
  using Callback = std::function<void(const WebRequest&)>;

  // Starts the transfer at once and returns without waiting for it.
  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options,
                                         Callback onComplete = {});
  // The same with the run's default options (set from the service settings).
  static std::shared_ptr<WebRequest> Get(std::string url) {
    return Get(std::move(url), Defaults());
  }
  static WebRequestOptions& Defaults();

  // Main thread: hands finished transfers to their requests and runs their callbacks.
  static void DeliverCompleted();
  // Aborts every running transfer and waits for its thread (app quit, test teardown). Aborted
  // requests complete with the error "request cancelled" on the next DeliverCompleted.
  static void CancelAll();
  static int InFlight();  // transfers started and not yet delivered

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  bool succeeded() const { return done_ && error_.empty(); }
  const std::string& error() const { return error_; }  // empty unless it failed
  const std::string& text() const { return text_; }    // the body of a successful response
  long status() const { return status_; }              // the HTTP status, 0 when none came

  struct Transfer;

 private:
  std::string url_;
  Callback onComplete_;
  bool done_ = false;
  std::string error_;
  std::string text_;
  long status_ = 0;
};

}  // namespace engine
