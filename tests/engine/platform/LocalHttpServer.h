/*
 * Serves scripted answers over real sockets. The acceptor thread hands each connection to Serve,
 * which reads the request head, looks up the path and lets the route write raw bytes, or answers
 * 404. The stopping flag is shared by the loops and the routes, and the waits are cut into short
 * polls so that shutdown is noticed quickly.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web-request tests: each route writes whatever
// bytes it likes to the connection (a normal answer, a stall, a trickle, a redirect). Every
// connection gets its own thread; the destructor stops and joins them all.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
 public:
  // Writes the answer to `fd`; `stopping` turns true when the server shuts down.
  using Route = std::function<void(int fd, const std::atomic<bool>& stopping)>;

  LocalHttpServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; getsockname
    // reads the choice back for Url.
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 64);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the listening socket at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  // The acceptor is joined first, since it is the one that grows the connection list; after that
  // the list can be walked. A route that ignores the stopping flag would hold up the second join.
  ~LocalHttpServer() {
    stopping_ = true;
    acceptor_.join();
    for (auto& t : connections_) t.join();
    close(listen_);
  }

  void On(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
  // into a false result, where SIGPIPE would end the test process.
  static bool Send(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // Each extra header must bring its own line ending, because the blank line that closes the head
  // follows directly.
  static std::string Response(int status, const std::string& body,
                              const std::string& extraHeaders = {}) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
  }
  static std::string Redirect(const std::string& location) {
    return Response(302, "", "Location: " + location + "\r\n");
  }
  static void WaitUntilStopped(const std::atomic<bool>& stopping) {
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  void AcceptLoop() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      // The 20 ms limit lets the loop look at the flag again; a bare accept could block for ever.
      if (poll(&p, 1, 20) <= 0) continue;
      int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      connections_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /ok HTTP/1.1" the first space is at 3, so the path starts at 4 and runs 3
    // characters to the space at 7. If nothing was received, npos + 1 wraps to 0 and the path is
    // empty.
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    // The route is copied out so that the lock is free while it runs, which may last until
    // shutdown.
    Route route;
    {
      std::lock_guard lock(mutex_);
      auto it = routes_.find(path);
      if (it != routes_.end()) route = it->second;
    }
    if (route)
      route(fd, stopping_);
    else
      Send(fd, Response(404, "no such page"));
    shutdown(fd, SHUT_RDWR);
    close(fd);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor thread adds to it
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
};

}  // namespace testing_support
