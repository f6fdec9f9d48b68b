// What the services cost the frame loop: the platform system's per-frame pass with nothing to
// do and with transfers in flight, and the URL escaping of a feedback mail.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/platform/PlatformSystem.h"
#include "engine/platform/WebRequest.h"
#include "game/services/AdsUtility.h"

namespace {
using namespace engine;

void BM_PlatformFrameIdle(benchmark::State& state) {
  PlatformSystem system;
  for (auto _ : state) system.BeginFrame();
}
BENCHMARK(BM_PlatformFrameIdle);

// Transfers that stay in flight: a listener that never accepts, so connections hang.
void BM_PlatformFrameWithTransfersInFlight(benchmark::State& state) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd, 64);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  WebRequestOptions patient;
  patient.totalTimeoutMs = 600000;
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < state.range(0); ++i) requests.push_back(WebRequest::Get(url, patient));

  PlatformSystem system;
  for (auto _ : state) system.BeginFrame();
  WebRequest::CancelAll();
  WebRequest::DeliverCompleted();
  close(fd);
}
BENCHMARK(BM_PlatformFrameWithTransfersInFlight)->Arg(1)->Arg(16);

void BM_FeedbackMailEscape(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        game::AdsUtility::MyEscapeURL("Issues With: Mech Rescue Platform: Linux"));
}
BENCHMARK(BM_FeedbackMailEscape);

}  // namespace

BENCHMARK_MAIN();
