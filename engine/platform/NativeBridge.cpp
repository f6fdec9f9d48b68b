/*
 * Keeps registrations in the order they were made and searches from the back, so the newest match
 * runs; unregistering that one brings an earlier one of the same name back into use.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
  int id;
  std::string className;
  std::string method;
  NativeBridge::Method body;
};
std::vector<Entry> gEntries;
// Ids start at 1 and count up, which leaves 0 free to mean no registration.
int gNextId = 1;

}  // namespace

int NativeBridge::Register(std::string className, std::string method, Method body) {
  const int id = gNextId++;
  gEntries.push_back({id, std::move(className), std::move(method), std::move(body)});
  return id;
}

void NativeBridge::Unregister(int id) {
  std::erase_if(gEntries, [id](const Entry& e) { return e.id == id; });
}

bool NativeBridge::CallStatic(std::string_view className, std::string_view method,
                              const std::vector<std::string>& args) {
  // The test comes before the decrement, so the unsigned index cannot wrap: two entries are
  // visited as 1, then 0.
  for (size_t i = gEntries.size(); i-- > 0;) {
    if (gEntries[i].className == className && gEntries[i].method == method) {
      Method body = gEntries[i].body;  // the body may unregister itself
      body(args);
      return true;
    }
  }
  Log::Warning("Native bridge: no method " + std::string(method) + " of " + std::string(className));
  return false;
}

}  // namespace engine
