// Layout and draw-list build of an in-game HUD of about 80 widgets (joystick, touch pad, a dozen
// labelled buttons, four bars, counters, a map and closed dialogs), plus a press's hit test.
// The allocation counter shows what a steady frame allocates (the goal is nothing).
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
using namespace engine;

// Gives the new object its RectTransform at once, so callers can fetch that component straight
// away and override the placement, as the Stretch calls in BuildHud do.
GameObject* Element(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  auto* o = GameObject::Create(name, &parent->transform());
  o->AddComponent<RectTransform>()->Set(anchor, position, size);
  return o;
}

// Two widgets per call: the button with its image, and a text child centred on it.
GameObject* LabelledButton(GameObject* parent, const std::string& name, Vector2 anchor,
                           Vector2 position) {
  GameObject* b = Element(parent, name, anchor, position, {180, 180});
  b->AddComponent<Image>()->sprite = "button";
  b->AddComponent<Button>();
  GameObject* label = Element(b, "Text", {0.5f, 0.5f}, {0, 0}, {180, 60});
  label->AddComponent<Text>()->text = name + " label";  // longer than the small-string buffer
  return b;
}

// Builds 80 widgets: 55 active ones and five closed dialogs of five widgets each (panel, two
// buttons, two labels). A change to these counts changes what the benchmarks measure, so figures
// from before and after it can't be compared.
void BuildHud(Scene&) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>()->Stretch();
  canvas->AddComponent<Canvas>();
  GameObject* pad = Element(canvas, "TouchPad", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
  // Replaces the fixed 1920x1080 placement given to Element, so the pad follows the canvas at
  // other window sizes.
  pad->GetComponent<RectTransform>()->Stretch();
  pad->AddComponent<Image>()->color = {1, 1, 1, 0};
  pad->AddComponent<DragArea>();
  GameObject* base = Element(canvas, "JoystickBase", {0, 1}, {250, -250}, {300, 300});
  base->AddComponent<Image>()->sprite = "joystick_base";
  auto* stick = base->AddComponent<Joystick>();
  GameObject* knob = Element(base, "Knob", {0.5f, 0.5f}, {0, 0}, {120, 120});
  knob->AddComponent<Image>()->sprite = "joystick_knob";
  // The stick needs both rectangles, and the knob is created after the Joystick component, so they
  // are wired here at the end.
  stick->background = base->GetComponent<RectTransform>();
  stick->handle = knob->GetComponent<RectTransform>();

  const char* buttons[] = {"Fly",   "Fire", "Equip", "Rocket", "Boost", "PickUp",
                           "Pause", "Map",  "Cam",   "Jump",   "Dance", "Horn"};
  int i = 0;
  for (const char* name : buttons) {
    // Four columns and three rows counted from the corner at anchor (1, 1): PickUp has i = 5, so
    // column 1 and row 1, at (-350, -350). A step of 200 leaves 20 between buttons of 180.
    LabelledButton(canvas, name, {1, 1}, {-150.f - 200 * (i % 4), -150.f - 200 * (i / 4)});
    ++i;
  }
  const char* bars[] = {"Health", "Timer", "Stamina", "Boost"};
  // The index is shared with the button loop and must start again at 0, or the first bar would
  // land at y = 660 instead of 60.
  i = 0;
  for (const char* name : bars) {
    GameObject* back =
        Element(canvas, std::string(name) + "Bar", {0, 0}, {300, 60.f + 50 * i}, {500, 36});
    back->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    GameObject* fill = Element(back, "Filler", {0.5f, 0.5f}, {0, 0}, {490, 28});
    fill->GetComponent<RectTransform>()->Stretch(4);
    auto* im = fill->AddComponent<Image>();
    im->filled = true;
    im->fillAmount = 0.7f;
    // Leaves the filler out of hit tests; it only shows a value.
    im->raycastTarget = false;
    GameObject* icon = Element(back, "Icon", {0, 0.5f}, {-30, 0}, {40, 40});
    icon->AddComponent<Image>()->sprite = "icon";
    ++i;
  }
  GameObject* counter = Element(canvas, "CriminalCount", {0.5f, 0}, {0, 60}, {400, 80});
  counter->AddComponent<Text>()->text = "3 / 10";
  GameObject* map = Element(canvas, "Map", {1, 0}, {-200, 200}, {340, 340});
  map->AddComponent<Image>()->sprite = "minimap";
  for (int m = 0; m < 12; ++m) {  // blips
    // The blips step 25 to the right while their height repeats every five: blip 7 sits at (25,
    // 20).
    Element(map, "Blip", {0.5f, 0.5f}, {-150.f + 25 * m, 10.f * (m % 5)}, {16, 16})
        ->AddComponent<Image>()
        ->color = {1, 0, 0, 1};
  }
  Element(canvas, "Glow", {0.5f, 0.5f}, {0, 0}, {1920, 1080})->AddComponent<Image>()->color = {
      1, 0, 0, 0.3f};
  // Closed dialogs: skipped by layout, but they are in the tree.
  const char* dialogs[] = {"Objective", "Pause", "LevelComplete", "LevelFail", "TutorialEnd"};
  for (const char* name : dialogs) {
    GameObject* d = Element(canvas, name, {0.5f, 0.5f}, {0, 0}, {1000, 700});
    d->AddComponent<Image>();
    LabelledButton(d, "Ok", {0.5f, 1}, {0, -100});
    LabelledButton(d, "Home", {0, 1}, {200, -100});
    // Switched off last, once both buttons hang below the dialog, so one call closes the whole
    // subtree.
    d->SetActive(false);
  }
}

// Held as a function-local static by each HUD benchmark, because the library may call a benchmark
// function several times while it looks for an iteration count. The scene is thus booted once per
// benchmark function, not once per call.
struct Hud {
  Hud() {
    SceneManager::Register("UiBench", BuildHud);
    Runtime::Instance().Boot("UiBench");
  }
};

void BM_HudLayoutAndDrawList(benchmark::State& state) {
  static Hud hud;
  UiDrawList list;
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  // Without this first build, the growth of the list's buffers would count as allocations of the
  // steady frame.
  UiSystem::BuildDrawList(list, w, h);  // warm the buffers
  bench::AllocationsSince allocations;
  for (auto _ : state) {
    UiSystem::BuildDrawList(list, w, h);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  // Averaged over the iterations, so even a single allocation in the whole run shows as a small
  // fraction instead of zero.
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
// The same HUD at 16:9 and at the wider 19.5:9.
BENCHMARK(BM_HudLayoutAndDrawList)->Args({1920, 1080})->Args({2340, 1080});

void BM_HudPressHitTest(benchmark::State& state) {
  static Hud hud;
  UiSystem::SetWindowSize(1920, 1080);
  // An unmeasured press first, so that whatever the first hit test has to set up is not counted.
  UiSystem::Raycast({960, 540});
  bench::AllocationsSince allocations;
  // The point is (1920 - 150, 1080 - 150), the place of the first button, Fly.
  for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Raycast({1770, 930}).control);
  state.counters["allocs/press"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudPressHitTest);

// A fetched policy text of 64 KiB in the consent panel's box, laid out as every frame draws it:
// the first call wraps it, later ones reuse that (range 1) or wrap it again (range 0).
void BM_LongPolicyTextLayout(benchmark::State& state) {
  // The sentence has 47 characters, so the loop stops after 1395 copies at 65565 bytes, just past
  // 64 KiB.
  std::string text;
  while (text.size() < 64 * 1024) text += "We track how you play to make the game better. ";
  const UiRect box{100, 100, 1600, 700};
  std::vector<GlyphQuad> quads;
  const bool cached = state.range(0) == 1;
  for (auto _ : state) {
    // clear() keeps the vector's capacity, so after the first pass the timing is of the layout and
    // not of growing this buffer.
    quads.clear();
    if (cached)
      Font::Layout(text, 30, box, TextAnchor::UpperLeft, quads);
    else
      Font::LayoutUncached(text, 30, box, TextAnchor::UpperLeft, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["glyphs"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_LongPolicyTextLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
