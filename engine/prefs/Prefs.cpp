#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// One connection with its prepared statements; a store is opened at most once at a time.
struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  std::string path;
  bool memory = false;
  bool writeFailureReported = false;

  ~Store() {
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    if (db) sqlite3_close(db);
  }
};
std::unique_ptr<Store> store;

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens the file and proves it is a usable store: schema readable, table present, writable.
std::unique_ptr<Store> TryOpen(const std::string& path, std::string& error) {
  auto s = std::make_unique<Store>();
  s->path = path;
  s->memory = path == ":memory:";
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &s->db, flags, nullptr) != SQLITE_OK) {
    error = s->db ? sqlite3_errmsg(s->db) : "out of memory";
    return nullptr;
  }
  sqlite3_busy_timeout(s->db, 2000);
  // quick_check reads every page, so a damaged file is found now rather than mid-play.
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(s->db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) {
    error = sqlite3_errmsg(s->db);
    if (error == "not an error") error = "integrity check failed";
    return nullptr;
  }
  if (!s->memory && !Exec(s->db, "PRAGMA journal_mode=WAL")) {
    error = sqlite3_errmsg(s->db);
    return nullptr;
  }
  Exec(s->db, "PRAGMA synchronous=NORMAL");
  if (!Exec(s->db,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
            "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID")) {
    error = sqlite3_errmsg(s->db);
    return nullptr;
  }
  if (sqlite3_prepare_v2(s->db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &s->get,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(s->db,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         -1, &s->set, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(s->db);
    return nullptr;
  }
  return s;
}

std::string Timestamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Moves a damaged store and its side files aside under one new name; never deletes them.
std::string MoveAside(const std::string& path) {
  std::string target = path + ".corrupt-" + Timestamp();
  for (int n = 1; fs::exists(target); ++n) target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return {};
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code e2;
    if (fs::exists(path + side)) fs::rename(path + side, target + side, e2);
  }
  return target;
}

void OpenInMemory() {
  std::string error;
  store = TryOpen(":memory:", error);
}

// Binds the key; the statement must be reset by the caller.
bool Lookup(std::string_view key, int& type) {
  if (!store) return false;
  sqlite3_stmt* st = store->get;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(st) != SQLITE_ROW) return false;
  type = sqlite3_column_int(st, 0);
  return true;
}

void Write(std::string_view key, int type, const Prefs::Value& v) {
  if (!store) OpenInMemory();
  if (!store) return;
  sqlite3_stmt* st = store->set;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, type);
  if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
  if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, *f);
  if (auto* s = std::get_if<std::string>(&v))
    sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE && !store->writeFailureReported) {
    store->writeFailureReported = true;
    Log::Error("Saved progress could not be written to " + store->path + ": " +
               sqlite3_errmsg(store->db));
  }
}

}  // namespace

void Prefs::Open(const std::string& dataDir) {
  store.reset();
  if (dataDir.empty()) {
    OpenInMemory();
    return;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::string path = (fs::path(dataDir) / "prefs.db").string();
  std::string error;
  if (!ec) store = TryOpen(path, error);
  else error = ec.message();
  if (store) return;

  if (!ec && fs::exists(path)) {
    std::string aside = MoveAside(path);
    if (!aside.empty()) {
      std::string again;
      store = TryOpen(path, again);
      if (store) {
        Log::Error("Saved progress at " + path + " could not be read (" + error + "); it was kept as " +
                   aside + " and a fresh store was started");
        return;
      }
      error = again;
    }
  }
  Log::Error("Saved progress cannot be stored in " + dataDir + " (" + error +
             "); progress of this run is kept in memory only");
  OpenInMemory();
}

void Prefs::Close() { store.reset(); }
bool Prefs::IsOpen() { return store != nullptr; }
bool Prefs::InMemory() { return store && store->memory; }
std::string Prefs::StorePath() { return store ? store->path : std::string{}; }

int Prefs::GetInt(std::string_view key, int def) {
  int type;
  int out = def;
  if (Lookup(key, type) && type == kInt) out = sqlite3_column_int(store->get, 1);
  if (store) sqlite3_reset(store->get);
  return out;
}

float Prefs::GetFloat(std::string_view key, float def) {
  int type;
  float out = def;
  if (Lookup(key, type) && type == kFloat) out = static_cast<float>(sqlite3_column_double(store->get, 1));
  if (store) sqlite3_reset(store->get);
  return out;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  int type;
  std::string out(def);
  if (Lookup(key, type) && type == kString) {
    const unsigned char* t = sqlite3_column_text(store->get, 1);
    out.assign(t ? reinterpret_cast<const char*>(t) : "",
               static_cast<size_t>(sqlite3_column_bytes(store->get, 1)));
  }
  if (store) sqlite3_reset(store->get);
  return out;
}

void Prefs::SetInt(std::string_view key, int value) { Write(key, kInt, value); }
void Prefs::SetFloat(std::string_view key, float value) { Write(key, kFloat, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  Write(key, kString, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
  int type;
  bool found = Lookup(key, type);
  if (store) sqlite3_reset(store->get);
  return found;
}

void Prefs::DeleteAll() {
  if (store) Exec(store->db, "DELETE FROM prefs");
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::All() {
  std::vector<std::pair<std::string, Value>> out;
  if (!store) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(store->db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &st,
                         nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    int type = sqlite3_column_int(st, 1);
    if (type == kInt) out.emplace_back(key, sqlite3_column_int(st, 2));
    else if (type == kFloat) out.emplace_back(key, static_cast<float>(sqlite3_column_double(st, 2)));
    else {
      const unsigned char* t = sqlite3_column_text(st, 2);
      out.emplace_back(key, std::string(t ? reinterpret_cast<const char*>(t) : ""));
    }
  }
  sqlite3_finalize(st);
  return out;
}

}  // namespace engine
