#pragma once
// Builds and writes the state dump: time, gameTime, frame, timeScale, scene, run, prefs, active,
// texts, fills, focus, the game's sections (app/dump) and those the engine's modules registered.
#include <string>

#include <nlohmann/json.hpp>

namespace app {

nlohmann::json BuildDump();
// The n-th dump of a script goes to FILE with ".n" before its extension (d.json -> d.1.json).
std::string NumberedDumpPath(const std::string& file, int n);
// False, with a log line, when the file cannot be written.
bool WriteDump(const std::string& file);

}  // namespace app
