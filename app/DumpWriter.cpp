#include "app/DumpWriter.h"

#include <filesystem>
#include <fstream>

#include "app/dump/GameSections.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameCap.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GamePlayManager.h"

namespace app {
using namespace engine;
using nlohmann::json;

json BuildDump() {
  json d;
  d["time"] = Time::unscaledTime();
  d["gameTime"] = Time::timeDouble();
  d["frame"] = Time::frameCount();
  d["timeScale"] = Time::timeScale();
  d["frameCap"] = FrameCap::Get();  // what a window would hold the frame rate to
  d["scene"] = SceneManager::ActiveSceneName();
  d["language"] = Strings::language();
  d["textScale"] = TextScale::Get();
  d["run"] = RunSection();
  d["robot"] = RobotSection();
  d["events"] = EventsSection();
  d["records"] = RecordsSection();
  // Once there has been a level, its sections stay in every later dump: afterwards they show
  // what it left behind.
  if (SceneManager::LoadCount("GamePlay") > 0) d["combat"] = CombatSection();
  if (game::GamePlayManager::EverEnabled()) d["gameplay"] = GameplaySection();
  if (nlohmann::json hud = HudSection(); !hud.is_null()) d["hud"] = std::move(hud);
  d["playing"] = json::array();

  json prefs = json::object();
  // A plain pair, not a structured binding: clang 14 cannot capture those in a lambda.
  for (auto& entry : Prefs::All())
    std::visit([&](auto& v) { prefs[entry.first] = v; }, entry.second);
  d["prefs"] = prefs;

  json active = json::array(), texts = json::object(), fills = json::object();
  if (Scene* scene = SceneManager::ActiveScene()) {
    for (size_t i = 0; i < scene->ObjectCount(); ++i) {
      GameObject* o = scene->ObjectAt(i);
      if (!o->activeInHierarchy()) continue;
      std::string path = o->Path();
      active.push_back(path);
      if (auto* t = o->GetComponent<Text>(); t && t->enabled() && !texts.contains(path))
        texts[path] = t->text;
      if (auto* im = o->GetComponent<Image>();
          im && im->enabled() && im->filled && !fills.contains(path))
        fills[path] = im->fillAmount;
    }
  }
  d["active"] = active;
  d["texts"] = texts;
  d["fills"] = fills;
  Button* focus = UiSystem::Focus();
  d["focus"] = focus ? json(focus->gameObject().Path()) : json(nullptr);
  json sections = StateDump::Collect();
  for (auto& [name, section] : sections.items()) d[name] = section;
  return d;
}

std::string NumberedDumpPath(const std::string& file, int n) {
  std::filesystem::path p(file);
  std::string stem = p.stem().string() + "." + std::to_string(n) + p.extension().string();
  return (p.parent_path() / stem).string();
}

bool WriteDump(const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Saved keys and texts are bytes from a file that may be damaged: whatever is not UTF-8 is
  // written as U+FFFD, so the dump is valid JSON always.
  if (out) out << BuildDump().dump(2, ' ', false, json::error_handler_t::replace) << "\n";
  if (!out) {
    Log::Error("State dump could not be written to " + file);
    return false;
  }
  return true;
}

}  // namespace app
