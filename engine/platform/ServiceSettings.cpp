/*
 * Holds one JSON object for the whole process and reads typed values out of it by JSON pointer.
 * Load builds it from the built-in file with the data directory's services.json laid over it,
 * while Set replaces it outright. The getters go through Find and return the fallback when a value
 * is absent or has another type, so callers need no error handling.
 */
#include "engine/platform/ServiceSettings.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

nlohmann::json& Settings() {
  static nlohmann::json settings = nlohmann::json::object();
  return settings;
}

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& path,
                                         std::string* error = nullptr) {
  // Logs the reason and copies it to the caller if asked, then yields the empty result, so each
  // failure is a single return.
  auto fail = [&](std::string why) {
    Log::Warning("Service settings: " + why + "; ignored");
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::ifstream in(path);
  if (!in) return fail(path.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns exceptions off: bad text gives a discarded value, which is tested
  // next.
  auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    return fail(path.string() + ": is not a JSON object");
  return parsed;
}

// The result points into the shared settings, so it is good only until the next Load or Set. A
// malformed pointer, such as one without its leading slash, throws inside and comes back as null.
const nlohmann::json* Find(std::string_view pointer) {
  try {
    nlohmann::json::json_pointer p{std::string(pointer)};
    if (!Settings().contains(p)) return nullptr;
    return &Settings().at(p);
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
}

}  // namespace

void ServiceSettings::Load(const std::string& builtInFile, const std::string& dataDir) {
  namespace fs = std::filesystem;
  nlohmann::json merged = nlohmann::json::object();
  if (auto builtIn = ReadObject(builtInFile)) merged = std::move(*builtIn);
  if (!dataDir.empty()) {
    const fs::path own = fs::path(dataDir) / "services.json";
    std::error_code ec;
    // The patch merges nested objects key by key: {"a":{"x":1,"y":2}} patched with {"a":{"y":3}}
    // keeps x and changes y. A null removes its key, and arrays are replaced whole.
    if (fs::exists(own, ec))
      if (auto mine = ReadObject(own)) merged.merge_patch(*mine);
  }
  Settings() = std::move(merged);
}

std::string ServiceSettings::Check(const std::string& file) {
  std::string error;
  // Only the error text is wanted; it stays empty when the file holds a JSON object. The current
  // settings are not touched.
  ReadObject(file, &error);
  return error;
}

void ServiceSettings::Set(nlohmann::json settings) {
  Settings() = std::move(settings);
}

std::string ServiceSettings::String(std::string_view pointer, std::string_view fallback) {
  const nlohmann::json* v = Find(pointer);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double ServiceSettings::Number(std::string_view pointer, double fallback) {
  const nlohmann::json* v = Find(pointer);
  // Integers and fractions both count as numbers, but a quoted "5" gives the fallback.
  return v && v->is_number() ? v->get<double>() : fallback;
}

double ServiceSettings::Number(std::string_view pointer, double fallback, double lo, double hi) {
  const double value = Number(pointer, fallback);
  // The fallback passes the same test: with a range of 1 to 10, a fallback of 20 comes back as 10
  // with a warning.
  if (value >= lo && value <= hi) return value;
  const double kept = value < lo ? lo : hi;
  Log::Warning("Service settings: " + std::string(pointer) + " = " + std::to_string(value) +
               " is outside " + std::to_string(lo) + " to " + std::to_string(hi) + "; using " +
               std::to_string(kept));
  return kept;
}

bool ServiceSettings::Bool(std::string_view pointer, bool fallback) {
  const nlohmann::json* v = Find(pointer);
  // Only a JSON true or false is accepted; 1 or "true" gives the fallback.
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
