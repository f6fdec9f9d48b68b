/*
 * Runs web requests against a local server that answers well, badly, slowly or not at all, and
 * checks the text or error each one ends with. Transfers go on beside the game, and their results
 * are delivered by the frame loop, so a test starts requests and then ticks frames until they are
 * done. ServeRoutes holds the server's behaviours and the table in the first test pairs them with
 * outcomes. Later tests cover limits, cancelling and a TLS peer that cannot be verified.
 */
#include "engine/platform/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/engine/platform/ScopedPlatformSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::LocalHttpServer;

// The body limit is 65536 bytes, the number the size errors name. The total of 1.5 s is what ends
// the slow routes, and five redirects separate /hop5 from /hop6.
constexpr WebRequestOptions kQuick{/*connectTimeoutMs=*/1000, /*totalTimeoutMs=*/1500,
                                   /*maxBodyBytes=*/64 * 1024, /*maxRedirects=*/5};

// Sleeps `ms`, or less when the server shuts down; false then.
bool PauseUnlessStopped(const std::atomic<bool>& stopping, int ms) {
  // Sleeping in 10 ms slices matters at shutdown, because the server's destructor joins the thread
  // this runs on.
  for (int waited = 0; waited < ms && !stopping; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !stopping;
}

// Sends `bytes` one a second, as a hostile or broken server might.
void Drip(int fd, const std::atomic<bool>& stopping, const std::string& bytes) {
  // Bytes keep arriving, so a limit on idle time alone might never fire; the limit on the whole
  // transfer has to end it.
  for (char c : bytes)
    if (!LocalHttpServer::Send(fd, std::string(1, c)) || !PauseUnlessStopped(stopping, 1000))
      return;
}

// Some routes keep a reference to the server to build addresses. That holds because its destructor
// joins the threads that run them.
void ServeRoutes(LocalHttpServer& server) {
  using S = LocalHttpServer;
  server.On("/ok", [](int fd, auto&) { S::Send(fd, S::Response(200, "plain policy text")); });
  server.On("/missing", [](int fd, auto&) { S::Send(fd, S::Response(404, "not here")); });
  server.On("/broken", [](int fd, auto&) { S::Send(fd, S::Response(500, "oops")); });
  // Accepts the request and sends nothing, so the client can end only by its time limit or by
  // being cancelled.
  server.On("/silent", [](int, auto& stopping) { S::WaitUntilStopped(stopping); });
  // One byte every 50 ms makes about 20 a second, so the promised 1000 would take some 50 s, far
  // beyond the 1.5 s limit.
  server.On("/trickle", [](int fd, auto& stopping) {
    if (!S::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return;
    while (!stopping && S::Send(fd, "x"))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  });
  server.On("/drip-headers", [](int fd, auto& stopping) {
    Drip(fd, stopping, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  });
  // The head comes at once and the 20 body bytes take about 20 s, so the limit has to hold in the
  // middle of a body too.
  server.On("/drip-body", [](int fd, auto& stopping) {
    if (S::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n"))
      Drip(fd, stopping, std::string(20, 'd'));
  });
  // With no Content-Length the client learns the size only by counting what arrives. The loop ends
  // when the client hangs up and Send returns false.
  server.On("/endless", [](int fd, auto& stopping) {
    if (!S::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
    while (!stopping && S::Send(fd, std::string(4096, 'e'))) {
    }
  });
  server.On("/big-chunked", [](int fd, auto&) {
    std::string chunks = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 1000 means 4096 bytes. Twenty of them make 81920, over the
    // limit, with no total announced beforehand.
    for (int i = 0; i < 20; ++i) chunks += "1000\r\n" + std::string(4096, 'c') + "\r\n";
    S::Send(fd, chunks + "0\r\n\r\n");
  });
  // The blank line that ends the head never comes, so the body limit cannot help and the headers
  // need a bound of their own.
  server.On("/endless-headers", [](int fd, auto& stopping) {
    if (!S::Send(fd, "HTTP/1.1 200 OK\r\n")) return;
    for (long i = 0; !stopping; ++i)
      if (!S::Send(fd, "X-Filler-" + std::to_string(i) + ": " + std::string(100, 'h') + "\r\n"))
        return;
  });
  // One very long line takes another path than many short ones, and the table expects a different
  // error for it.
  server.On("/long-header", [](int fd, auto&) {
    S::Send(fd, S::Response(200, "ok", "X-Filler: " + std::string(200000, 'h') + "\r\n"));
  });
  server.On("/short-body", [](int fd, auto&) {
    // Promises 100 bytes and sends 10, which gives the "90 bytes remaining" in the expected error.
    S::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
  });
  // Writes nothing and returns, so Serve closes the connection without an answer.
  server.On("/hang-up", [](int, auto&) {});
  server.On("/not-http", [](int fd, auto&) { S::Send(fd, "SSH-2.0-OpenSSH_9.2\r\n\r\n"); });
  server.On("/to-gopher", [](int fd, auto&) { S::Send(fd, S::Redirect("gopher://127.0.0.1/")); });
  server.On("/to-tls", [&server](int fd, auto&) {
    std::string url = server.Url("/ok");
    // Dropping the first four characters takes "http" off, and "https" goes in front of the rest.
    // Serve then waits for a blank line among the handshake bytes and does not answer, so the
    // handshake runs into the time limit.
    S::Send(fd, S::Redirect("https" + url.substr(4)));  // TLS to a plain-text server
  });
  server.On("/big", [](int fd, auto&) { S::Send(fd, S::Response(200, std::string(70000, 'b'))); });
  // The same 70000 bytes as /big but without a length, so the limit must work both from the header
  // and from the count.
  server.On("/big-unsized", [](int fd, auto&) {
    S::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(70000, 'b'));
  });
  server.On("/exact-limit",
            [](int fd, auto&) { S::Send(fd, S::Response(200, std::string(64 * 1024, 'e'))); });
  server.On("/loop", [&server](int fd, auto&) { S::Send(fd, S::Redirect(server.Url("/loop"))); });
  server.On("/to-ftp", [](int fd, auto&) { S::Send(fd, S::Redirect("ftp://127.0.0.1/x")); });
  server.On("/to-file", [](int fd, auto&) { S::Send(fd, S::Redirect("file:///etc/passwd")); });
  server.On("/no-content", [](int fd, auto&) {
    S::Send(fd, "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
  });
  server.On("/nowhere", [](int fd, auto&) { S::Send(fd, S::Response(302, "")); });
  server.On("/binary", [](int fd, auto&) {
    // The explicit length keeps the leading zero byte, at which a plain literal would end. Nine
    // counts the eight bytes written out and the literal's closing NUL.
    S::Send(fd, S::Response(200, std::string("\x00\xff\xfe\x01PNG\x89", 9)));
  });
  // /hopN takes N redirects to reach /ok: /hop2 goes to /hop1 and that to /ok. With five allowed,
  // /hop5 still arrives and /hop6 is one too many.
  for (int hop = 1; hop <= 6; ++hop) {
    const std::string next = hop == 1 ? "/ok" : "/hop" + std::to_string(hop - 1);
    // The next address is captured by value, since the loop variable is gone by the time the route
    // runs.
    server.On("/hop" + std::to_string(hop),
              [&server, next](int fd, auto&) { S::Send(fd, S::Redirect(server.Url(next))); });
  }
}

// Ticks frames (with a short real pause each) until every request is done; returns the count.
int FramesUntilDone(testing_support::TestWorld& world,
                    const std::vector<std::shared_ptr<WebRequest>>& requests) {
  auto allDone = [&] {
    for (auto& r : requests)
      if (!r->isDone()) return false;
    return true;
  };
  int frames = 0;
  // A request that never finishes ends the loop after 20 s instead of hanging the run, so callers
  // check isDone themselves afterwards.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
    world.Frame();
    ++frames;
    // Frames advance the game's clock and not the real one, while the transfers need real time to
    // make progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return frames;
}

struct FetchCase {
  const char* path;
  // A view with its own length can hold the zero bytes of the binary case, which a C string would
  // cut short.
  std::string_view expectedText;  // for a success
  const char* errorFragment;      // for a failure (null for a success)
};

TEST(WebRequest, EveryOutcomeEndsWithTheRightTextWhileFramesKeepRunning) {
  // Many of the fragments are curl's own wording, so a curl that words an error differently would
  // fail here although the request ended correctly.
  const FetchCase cases[] = {
      {"/ok", "plain policy text", nullptr},
      {"/missing", {}, "HTTP error 404"},
      {"/broken", {}, "HTTP error 500"},
      {"/silent", {}, "timed out"},
      {"/trickle", {}, "timed out"},
      {"/drip-headers", {}, "timed out"},
      {"/drip-body", {}, "timed out"},
      {"/endless", {}, "larger than 65536 bytes"},
      {"/big-chunked", {}, "larger than 65536 bytes"},
      {"/endless-headers", {}, "Too large response headers"},
      {"/long-header", {}, "Out of memory"},
      {"/short-body", {}, "transfer closed with 90 bytes remaining"},
      {"/hang-up", {}, "Empty reply from server"},
      {"/not-http", {}, "HTTP/0.9 when not allowed"},
      {"/to-gopher", {}, "Protocol \"gopher\" not supported"},
      {"/to-tls", {}, "SSL connection timeout"},
      {"/big", {}, "larger than 65536 bytes"},
      {"/big-unsized", {}, "larger than 65536 bytes"},
      {"/loop", {}, "redirects"},
      {"/to-ftp", {}, "Protocol \"ftp\" not supported"},
      {"/to-file", {}, "Protocol \"file\" not supported"},
      {"/no-content", {}, "no content (HTTP 204)"},
      {"/nowhere", {}, "redirect without a location (HTTP 302)"},
      {"/binary", std::string_view("\x00\xff\xfe\x01PNG\x89", 9), nullptr},
      {"/hop5", "plain policy text", nullptr},
      {"/hop6", {}, "redirects"},
  };
  // Declared first so that it is destroyed last: the platform system cancels leftover requests
  // before the server joins its connection threads.
  LocalHttpServer server;
  ServeRoutes(server);
  testing_support::ScopedPlatformSystem platform;
  testing_support::TestWorld world;

  std::vector<std::shared_ptr<WebRequest>> requests;
  // All requests start together, so the slow ones wait side by side and do not add up.
  for (const FetchCase& c : cases) requests.push_back(WebRequest::Get(server.Url(c.path), kQuick));
  // Even a fast answer must not show yet, because no frame has run since the requests began.
  for (auto& r : requests) EXPECT_FALSE(r->isDone()) << "delivered only by the frame loop";

  const auto start = std::chrono::steady_clock::now();
  const int frames = FramesUntilDone(world, requests);
  // Frames are about 2 ms apart and the slow routes last 1.5 s, so hundreds are normal; a loop
  // blocked by a transfer would manage only a few.
  EXPECT_GT(frames, 30) << "the loop kept ticking while the slow requests ran";
  // Far beyond the 1.5 s limit, so only a transfer that ignores it can get there.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const FetchCase& c = cases[i];
    const WebRequest& r = *requests[i];
    ASSERT_TRUE(r.isDone()) << c.path;
    if (!c.errorFragment) {
      EXPECT_TRUE(r.succeeded()) << c.path << ": " << r.error();
      EXPECT_EQ(r.text(), c.expectedText) << c.path;
    } else {
      EXPECT_FALSE(r.succeeded()) << c.path;
      EXPECT_NE(r.error().find(c.errorFragment), std::string::npos)
          << c.path << " gave \"" << r.error() << "\"";
      // A failed request must not hand out the part of a body that had already arrived.
      EXPECT_TRUE(r.text().empty()) << c.path;
    }
  }
}

TEST(WebRequest, TimeLimitsOfZeroOrLessStillEndAHungTransfer) {
  LocalHttpServer server;
  ServeRoutes(server);
  testing_support::ScopedPlatformSystem platform;
  testing_support::TestWorld world;
  std::vector<std::shared_ptr<WebRequest>> requests;
  // Zero and a negative value are both used as the connect and the total limit. The route never
  // answers, so the requests finish only if such values are replaced by a finite limit.
  for (long limit : {0L, -5L})
    requests.push_back(WebRequest::Get(server.Url("/silent"), {limit, limit, 64 * 1024, 5}));
  FramesUntilDone(world, requests);
  for (auto& r : requests) {
    ASSERT_TRUE(r->isDone()) << "curl would wait for ever on a limit of 0";
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
  }
}

TEST(WebRequest, ABodyOfExactlyTheLimitIsAccepted) {
  LocalHttpServer server;
  ServeRoutes(server);
  testing_support::ScopedPlatformSystem platform;
  testing_support::TestWorld world;
  // 65536 bytes against a limit of 65536: the limit is inclusive, while the 70000 bytes of /big
  // are refused.
  auto r = WebRequest::Get(server.Url("/exact-limit"), kQuick);
  FramesUntilDone(world, {r});
  EXPECT_TRUE(r->succeeded()) << r->error();
  EXPECT_EQ(r->text().size(), 64u * 1024u);
}

TEST(WebRequest, OtherSchemesAndUnreachableHostsFailWithAnErrorText) {
  testing_support::ScopedPlatformSystem platform;
  testing_support::TestWorld world;
  std::vector<std::shared_ptr<WebRequest>> requests = {
      WebRequest::Get("file:///etc/passwd", kQuick), WebRequest::Get("ftp://127.0.0.1/", kQuick),
      WebRequest::Get("not a url", kQuick),
      WebRequest::Get("http://127.0.0.1:1/", kQuick),  // nothing listens on port 1
  };
  FramesUntilDone(world, requests);
  for (auto& r : requests) {
    EXPECT_FALSE(r->succeeded()) << r->url();
    EXPECT_FALSE(r->error().empty()) << r->url();
  }
  // The file address is turned down with the game's own text, which shows that the scheme check
  // gave the error and not a failed transfer.
  EXPECT_EQ(requests[0]->error(), "only http and https addresses can be requested");
}

TEST(WebRequest, TheCallbackRunsOnceOnTheMainThreadAndCancelAllEndsStalledTransfers) {
  LocalHttpServer server;
  ServeRoutes(server);
  testing_support::ScopedPlatformSystem platform;
  testing_support::TestWorld world;
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  WebRequestOptions patient = kQuick;
  // A limit of 60 s keeps the time-out from ending the request first, so only CancelAll can finish
  // it here.
  patient.totalTimeoutMs = 60000;
  auto stalled = WebRequest::Get(server.Url("/silent"), patient, [&](const WebRequest& r) {
    ++calls;
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_EQ(r.error(), "request cancelled");
  });
  world.Frames(3);
  EXPECT_FALSE(stalled->isDone());
  WebRequest::CancelAll();
  // The cancelled request is given frames in which to deliver its callback; a second frame would
  // also show a repeated call.
  world.Frames(2);
  EXPECT_TRUE(stalled->isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WebRequest::InFlight(), 0);
}

// An https peer with a self-signed certificate (openssl's test server on the loopback).
TEST(WebRequest, ASelfSignedTlsPeerIsRefused) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "openssl is not installed (scripts/packages.txt lists it)";
  testing_support::TempDir dir;
  const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  // -nodes leaves the key unencrypted, so the server does not stop to ask for a passphrase. The
  // quotes keep a folder name with spaces in one piece.
  ASSERT_EQ(std::system(("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                         "-nodes -keyout '" +
                         key + "' -out '" + cert + "' -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1")
                            .c_str()),
            0);
  // A free loopback port: bound, read back and released for the server.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  // Besides giving the port, this leaves the full address in addr, which the connection attempts
  // below use again.
  getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  const int port = ntohs(addr.sin_port);
  close(probe);
  const pid_t server = fork();
  if (server == 0) {
    const std::string accept = "127.0.0.1:" + std::to_string(port);
    // A variadic call does not convert a bare null to a pointer, so the end of the list is cast to
    // char*.
    execlp("openssl", "openssl", "s_server", "-quiet", "-accept", accept.c_str(), "-cert",
           cert.c_str(), "-key", key.c_str(), "-www", static_cast<char*>(nullptr));
    // Reached only if exec failed. _exit skips the exit handlers and buffers copied from the
    // parent, so the child does not act as a second test program.
    _exit(127);
  }
  // A destructor does the stopping, because a failed ASSERT returns early. waitpid then collects
  // the ended child, so no zombie stays behind.
  struct Stop {
    pid_t pid;
    ~Stop() {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } stop{server};
  bool listening = false;
  // Up to 300 tries with 10 ms between them give the server about 3 s to start. Each try uses a
  // new socket, as one whose connect failed cannot be relied on for another.
  for (int i = 0; i < 300 && !listening; ++i) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    listening = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    if (!listening) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(listening) << "openssl s_server did not start";

  testing_support::ScopedPlatformSystem platform;
  testing_support::TestWorld world;
  auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/", kQuick);
  FramesUntilDone(world, {r});
  ASSERT_TRUE(r->isDone());
  EXPECT_FALSE(r->succeeded());
  // Looking for "certificate" tells a refused peer from a connection that failed for some other
  // reason.
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
  EXPECT_TRUE(r->text().empty());
}

}  // namespace
