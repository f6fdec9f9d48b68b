/*
 * Holds axes and keys by name for the whole process. Axis writes take effect at once, but key
 * events wait in a queue until CommitFrame applies them in the order they came, so the key queries
 * give the same answers throughout a frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine {
namespace {
struct KeyState {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
};
enum class Edge { Down, Up, Tap };
struct State {
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, KeyState, std::less<>> keys;
  std::vector<std::pair<std::string, Edge>> queued;
  // Keys tapped in the last commit, due to go up in the next one.
  std::vector<std::string> releaseNext;
};
std::vector<void (*)()>& ReleaseListeners() {  // outlive Reset: they belong to the process
  static std::vector<void (*)()> listeners;
  return listeners;
}
State& S() {
  static State s;
  return s;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.f : it->second;
}
bool Input::GetKey(std::string_view key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.held;
}
bool Input::GetKeyDown(std::string_view key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.down;
}

bool Input::GetKeyUp(std::string_view key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.up;
}

void Input::SetAxis(std::string_view name, float value) {
  auto it = S().axes.find(name);
  if (it == S().axes.end()) S().axes.emplace(std::string(name), value);
  else it->second = value;
}
void Input::PressKey(std::string_view key) { S().queued.emplace_back(std::string(key), Edge::Down); }
void Input::ReleaseKey(std::string_view key) { S().queued.emplace_back(std::string(key), Edge::Up); }
void Input::TapKey(std::string_view key) { S().queued.emplace_back(std::string(key), Edge::Tap); }

void Input::AddReleaseListener(void (*release)()) {
  auto& l = ReleaseListeners();
  if (release && std::find(l.begin(), l.end(), release) == l.end()) l.push_back(release);
}

void Input::ReleaseAll() {
  // Listeners run first, so an axis they set is still zeroed below. A key they release may be
  // queued twice; the second release finds it up and does nothing.
  for (auto* release : ReleaseListeners()) release();
  State& s = S();
  for (auto& [name, value] : s.axes) value = 0;
  for (auto& [name, k] : s.keys)
    if (k.held) s.queued.emplace_back(name, Edge::Up);
}

void Input::CommitFrame() {
  State& s = S();
  for (auto& [name, k] : s.keys) k.down = k.up = false;
  // Earlier taps are released before the queue is read, because the loop below refills
  // releaseNext: a tap applied in this commit has to stay held until the next one.
  for (auto& name : s.releaseNext) {
    KeyState& k = s.keys[name];
    if (k.held) k.held = false, k.up = true;
  }
  s.releaseNext.clear();
  for (auto& [name, edge] : s.queued) {
    KeyState& k = s.keys[name];
    if (edge == Edge::Up) {
      // A press and a release queued in the same frame leave down and up both true for that frame,
      // with held false.
      if (k.held) k.held = false, k.up = true;
    } else {
      if (!k.held) k.held = true, k.down = true;
      if (edge == Edge::Tap) s.releaseNext.push_back(name);
    }
  }
  s.queued.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
