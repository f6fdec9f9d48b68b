/*
 * Answers from the override if one is set, otherwise from the system's interface list; a failure
 * to get that list counts as unreachable.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {
std::optional<bool> gOverride;
}

bool Reachability::IsReachable() {
  if (gOverride) return *gOverride;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // An interface may be listed without an address, so the null test must come before the family
    // is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
        !(a->ifa_flags & IFF_RUNNING))
      continue;
    const int family = a->ifa_addr->sa_family;
    // Other families, such as Linux's packet entries, do not show an IP address.
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
  gOverride = reachable;
}

}  // namespace engine
