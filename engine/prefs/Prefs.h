#pragma once
// Saved progress: int, float and string values by key in one SQLite table of the data folder.
// Every set is durable when it returns (WAL, synchronous=NORMAL, one statement). Reading a key of
// another type, or a missing key, gives the default. A store that cannot be opened or read is
// moved aside (kept for inspection, never deleted) and replaced by a fresh one; a folder that
// cannot be written leaves the game on an in-memory store. Each is reported once in the log.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens (or creates) the store at <dataDir>/prefs.db. An empty dir opens an in-memory store.
  static void Open(const std::string& dataDir);
  static void Close();
  static bool IsOpen();
  static bool InMemory();
  static std::string StorePath();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteAll();

  // Every stored key with its value, in key order (state dumps).
  static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace engine
