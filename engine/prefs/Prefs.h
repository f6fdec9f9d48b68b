#pragma once
// Saved progress: int, float and string values by key in one SQLite table of the data folder.
// Every set is durable when it returns (WAL, synchronous=NORMAL, one statement); the sets inside
// a Transaction are durable together. Reading a key of another type, or a missing key, gives
// the default.
//
// Opening tells three kinds of trouble apart, each reported once in the log:
// - a damaged store (not a database, integrity check failed) is moved aside under a new name
//   (kept, never deleted) and replaced by a fresh one;
// - a store that opens read-only (a newer file format, a read-only file, a directory in place of
//   its shared-memory file) is replaced by a writable copy holding every value;
// - a passing problem (locked by another process, disk full, a folder that cannot be written)
//   is retried for a moment; then the run goes on with an in-memory copy of the values, written
//   back to the store as soon as it can be written again.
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
  // Writes an in-memory copy back first when it can.
  static void Close();
  // Writes everything set so far into the store file itself and syncs it (when the app goes to
  // the background: a phone may then end it or lose power); an in-memory copy is written back
  // to its store. False when that cannot be done now.
  static bool Save();
  static bool IsOpen();
  // True while the values live only in memory (no data folder, or waiting to be written back).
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

  // A sentence for the player about what the last Open had to do (a store replaced, values kept
  // in memory), once; empty when there is nothing to tell.
  static std::string TakeNotice();

  // Every stored key with its value, in key order (state dumps). Keys and texts are bytes as
  // stored, not necessarily UTF-8.
  static std::vector<std::pair<std::string, Value>> All();

  // The sets made while one lives are saved as one: after a crash either all of them or none
  // are in the store. Nests; the outermost one commits.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };
};

}  // namespace engine
