#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

// Why the open path is shaped as it is: the store is the player's progress, so a store is moved
// aside only when SQLite itself says the file is not a database or its pages do not check out.
// Everything else (a lock, a full disk, a folder or side file that cannot be written) leaves the
// file as it is: its values are read, the run goes on with them in memory, and they are written
// back once the file takes writes again. A file that opens but refuses writes is replaced by a
// writable copy, the original kept beside it.
namespace engine {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

struct Row {
  std::string key;
  int type;
  Prefs::Value value;
};

constexpr int kOpenAttempts = 3;
constexpr int kOpenBusyMs = 1000;
constexpr int kWriteBackBusyMs = 50;
constexpr auto kWriteBackInterval = std::chrono::seconds(5);

// One connection with its prepared statements; a store is opened at most once at a time.
struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  std::string path;
  bool memory = false;
  bool writeFailureReported = false;
  // An in-memory copy of the store at backingPath, written back when it can be.
  std::string backingPath;
  Clock::time_point nextWriteBack{};
  int transactionDepth = 0;
  bool transactionOpen = false;
  std::vector<Row> transactionWrites;  // so a copy can take over a transaction cut short

  ~Store() {
    sqlite3_finalize(get);
    sqlite3_finalize(set);
    if (db) sqlite3_close(db);
  }
};
std::unique_ptr<Store> store;
std::string notice;

enum class Trouble { kNone, kDamaged, kReadOnly, kPassing };

struct Opened {
  std::unique_ptr<Store> store;
  std::string notice;
  Trouble trouble = Trouble::kNone;
  std::string error;
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Trouble Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Trouble::kDamaged;
    case SQLITE_READONLY:
      return Trouble::kReadOnly;
    default:
      return Trouble::kPassing;
  }
}

Opened Fail(sqlite3* db, int code) {
  Opened o;
  o.trouble = Classify(code);
  o.error = db ? sqlite3_errmsg(db) : "out of memory";
  return o;
}

// Runs a one-row statement; the first column's text, or nothing with `code` set on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* st = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  std::optional<std::string> out;
  if (code == SQLITE_OK) {
    code = sqlite3_step(st);
    if (code == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      code = SQLITE_OK;
    } else {
      code = sqlite3_extended_errcode(db);
    }
  }
  sqlite3_finalize(st);
  return out;
}

bool Present(const std::string& path) {
  return fs::symlink_status(path).type() != fs::file_type::not_found;
}
bool PresentButNoFile(const std::string& path) {
  std::error_code ec;
  return Present(path) && !fs::is_regular_file(fs::status(path, ec));
}

Opened Refuse(Trouble trouble, const std::string& error) {
  Opened o;
  o.trouble = trouble;
  o.error = error;
  return o;
}

// Opens the file and proves it is a usable store: pages check out, table present, and a write
// can begin. A directory, FIFO or device in place of the store or a side file is never opened
// (a FIFO would block the read).
Opened TryOpen(const std::string& path, int busyMs) {
  if (path != ":memory:") {
    if (PresentButNoFile(path)) return Refuse(Trouble::kDamaged, "it is not a file");
    if (PresentButNoFile(path + "-wal"))
      return Refuse(Trouble::kPassing, "its write-ahead log " + path + "-wal is not a file");
    if (PresentButNoFile(path + "-shm"))
      return Refuse(Trouble::kReadOnly, "its shared-memory file " + path + "-shm is not a file");
  }
  auto s = std::make_unique<Store>();
  s->path = path;
  s->memory = path == ":memory:";
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (int rc = sqlite3_open_v2(path.c_str(), &s->db, flags, nullptr); rc != SQLITE_OK)
    return Fail(s->db, rc);
  sqlite3_busy_timeout(s->db, busyMs);
  int code = SQLITE_OK;
  // quick_check reads every page, so a damaged file is found now rather than mid-play.
  auto check = QueryText(s->db, "PRAGMA quick_check", code);
  if (!check) return Fail(s->db, code);
  if (*check != "ok") return Refuse(Trouble::kDamaged, "integrity check failed: " + *check);
  if (!s->memory) {
    auto mode = QueryText(s->db, "PRAGMA journal_mode=WAL", code);
    if (!mode) return Fail(s->db, code);
    if (*mode != "wal") return Refuse(Trouble::kReadOnly, "it stays in journal mode " + *mode);
  }
  Exec(s->db, "PRAGMA synchronous=NORMAL");
  if (!Exec(s->db,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
            "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID"))
    return Fail(s->db, sqlite3_extended_errcode(s->db));
  if (sqlite3_prepare_v2(s->db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &s->get,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(
          s->db,
          "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
          -1, &s->set, nullptr) != SQLITE_OK)
    return Fail(s->db, sqlite3_extended_errcode(s->db));
  if (!s->memory) {
    // A store that only reads (newer file format, read-only file or side file) is found here
    // rather than by the first save of the run.
    if (sqlite3_db_readonly(s->db, "main") == 1)
      return Refuse(Trouble::kReadOnly, "it opens read-only");
    if (!Exec(s->db, "BEGIN IMMEDIATE")) return Fail(s->db, sqlite3_extended_errcode(s->db));
    const bool wrote = Exec(s->db, "INSERT OR REPLACE INTO prefs VALUES ('', 0, 0)");
    const int rc = sqlite3_extended_errcode(s->db);
    Exec(s->db, "ROLLBACK");
    if (!wrote) return Fail(s->db, rc);
  }
  Opened o;
  o.store = std::move(s);
  return o;
}

std::string Timestamp() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// A name beside `path` that nothing uses yet: path + tag + time (+ a count).
std::string FreeName(const std::string& path, const std::string& tag) {
  std::string target = path + tag + Timestamp();
  for (int n = 1; Present(target); ++n) target = path + tag + Timestamp() + "-" + std::to_string(n);
  return target;
}

// Moves a damaged store and its side files aside under one new name; never deletes them.
std::string MoveAside(const std::string& path) {
  const std::string target = FreeName(path, ".corrupt-");
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return {};
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code e2;
    if (Present(path + side)) fs::rename(path + side, target + side, e2);
  }
  return target;
}

std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789abcdef";
      out += '%';
      out += hex[(c >> 4) & 0xf];
      out += hex[c & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<Row> ReadRows(sqlite3* db, bool& ok) {
  std::vector<Row> rows;
  sqlite3_stmt* st = nullptr;
  ok = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &st,
                          nullptr) == SQLITE_OK;
  int rc = SQLITE_ROW;
  while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    // A damaged table can hold a NULL key or a value of another type: read what is there.
    const unsigned char* k = sqlite3_column_text(st, 0);
    std::string key(k ? reinterpret_cast<const char*>(k) : "",
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_int(st, 1);
    if (type == kInt) {
      rows.push_back({key, kInt, sqlite3_column_int(st, 2)});
    } else if (type == kFloat) {
      rows.push_back({key, kFloat, static_cast<float>(sqlite3_column_double(st, 2))});
    } else {
      const unsigned char* t = sqlite3_column_text(st, 2);
      rows.push_back({key, kString,
                      std::string(t ? reinterpret_cast<const char*>(t) : "",
                                  static_cast<size_t>(sqlite3_column_bytes(st, 2)))});
    }
  }
  if (ok && rc != SQLITE_DONE) ok = false;
  sqlite3_finalize(st);
  return rows;
}

// The values of a store that cannot be opened for writing: read-only with its WAL, or as an
// unchanging file when even that fails (a directory in place of a side file).
std::optional<std::vector<Row>> ReadValues(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(path, ec))) return std::nullopt;
  const bool sideFilesUsable = !PresentButNoFile(path + "-wal") && !PresentButNoFile(path + "-shm");
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    if (!sideFilesUsable && std::string_view(mode) == "?mode=ro") continue;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + UriPath(path) + mode;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
      sqlite3_busy_timeout(db, 200);
      bool ok = false;
      auto rows = ReadRows(db, ok);
      sqlite3_close(db);
      if (ok) return rows;
    } else {
      sqlite3_close(db);
    }
  }
  return std::nullopt;
}

bool Insert(Store& s, const Row& r) {
  sqlite3_stmt* st = s.set;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, r.type);
  if (auto* i = std::get_if<int>(&r.value)) sqlite3_bind_int(st, 3, *i);
  if (auto* f = std::get_if<float>(&r.value)) sqlite3_bind_double(st, 3, *f);
  if (auto* t = std::get_if<std::string>(&r.value))
    sqlite3_bind_text(st, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE;
}

bool InsertAll(Store& s, const std::vector<Row>& rows) {
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return false;
  for (const Row& r : rows)
    if (!Insert(s, r)) {
      Exec(s.db, "ROLLBACK");
      return false;
    }
  if (Exec(s.db, "COMMIT")) return true;
  Exec(s.db, "ROLLBACK");
  return false;
}

// Replaces a store that only reads by a writable copy of `rows`. The original file and its side
// files are kept beside it under a new name.
bool ReplaceWithCopy(const std::string& path, const std::vector<Row>& rows) {
  const std::string copy = path + ".copy";
  std::error_code ec;
  fs::remove(copy, ec);
  {
    Opened fresh = TryOpen(copy, kWriteBackBusyMs);
    if (!fresh.store || !InsertAll(*fresh.store, rows)) {
      fresh.store.reset();
      for (const char* side : {"", "-wal", "-shm"}) fs::remove(copy + side, ec);
      return false;
    }
    Exec(fresh.store->db, "PRAGMA wal_checkpoint(TRUNCATE)");
  }
  const std::string kept = FreeName(path, ".replaced-");
  for (const char* side : {"-wal", "-shm"})
    if (Present(path + side)) {
      fs::rename(path + side, kept + side, ec);
      if (ec) return false;
    }
  fs::rename(path, kept, ec);
  if (ec) return false;
  fs::rename(copy, path, ec);
  for (const char* side : {"-wal", "-shm"}) fs::remove(copy + side, ec);
  return !fs::exists(copy);
}

std::unique_ptr<Store> InMemoryCopy(const std::vector<Row>& rows) {
  Opened o = TryOpen(":memory:", 0);
  if (o.store) InsertAll(*o.store, rows);
  return std::move(o.store);
}

void StartInMemoryCopy(const std::string& path, const std::vector<Row>& rows,
                       const std::string& why) {
  store = InMemoryCopy(rows);
  if (!store) return;
  store->backingPath = path;
  store->nextWriteBack = Clock::now() + kWriteBackInterval;
  notice =
      "Your progress cannot be saved right now. Nothing is lost: it is kept and saved as soon "
      "as it can be.";
  Log::Error("Saved progress at " + path + " cannot be written now (" + why + "); this run keeps " +
             std::to_string(rows.size()) +
             " saved values in memory and writes them back when the store can be written");
}

// A write to the file failed mid-run: go on with a copy in memory that holds the failed write
// and the open transaction's writes too.
void FallBackToMemory(const Row* failed) {
  const std::string why = sqlite3_errmsg(store->db);
  bool ok = false;
  std::vector<Row> rows = ReadRows(store->db, ok);
  if (!ok) rows = ReadValues(store->path).value_or(std::vector<Row>{});
  std::vector<Row> pending = store->transactionWrites;
  if (failed) pending.push_back(*failed);
  const int depth = store->transactionDepth;
  const std::string path = store->path;
  store.reset();
  StartInMemoryCopy(path, rows, why);
  if (!store) return;
  for (const Row& r : pending) Insert(*store, r);
  store->transactionDepth = depth;
}

void WriteBack(bool now) {
  if (!store || store->backingPath.empty() || store->transactionDepth > 0) return;
  if (!now && Clock::now() < store->nextWriteBack) return;
  store->nextWriteBack = Clock::now() + kWriteBackInterval;
  Opened target = TryOpen(store->backingPath, kWriteBackBusyMs);
  if (!target.store) return;
  bool ok = false;
  const std::vector<Row> rows = ReadRows(store->db, ok);
  if (!ok || !InsertAll(*target.store, rows)) return;
  Log::Info("Saved progress written back to " + store->backingPath + " (" +
            std::to_string(rows.size()) + " values)");
  store = std::move(target.store);
}

void OpenInMemory() {
  store = TryOpen(":memory:", 0).store;
}

#ifdef MR_STORE_FAULTS
// Test builds: MR_STORE_KILL_AFTER_WRITES=n ends the process by SIGKILL right after its n-th
// write, so kill tests can land between the writes of one save.
void FaultPoint() {
  static long writes = 0;
  const char* limit = std::getenv("MR_STORE_KILL_AFTER_WRITES");
  if (limit && ++writes >= std::atol(limit)) std::raise(SIGKILL);
}
#else
void FaultPoint() {}
#endif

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

void Write(std::string_view key, int type, Prefs::Value v) {
  if (!store) OpenInMemory();
  if (!store) return;
  Row row{std::string(key), type, std::move(v)};
  if (!Insert(*store, row)) {
    if (!store->memory) {
      FallBackToMemory(&row);
    } else if (!store->writeFailureReported) {
      store->writeFailureReported = true;
      Log::Error("Saved progress could not be kept in memory: " +
                 std::string(sqlite3_errmsg(store->db)));
    }
    return;
  }
  if (store->transactionDepth > 0) store->transactionWrites.push_back(row);
  FaultPoint();
  WriteBack(false);
}

}  // namespace

void Prefs::Open(const std::string& dataDir) {
  store.reset();
  if (dataDir.empty()) {
    OpenInMemory();
    return;
  }
  const std::string path = (fs::path(dataDir) / "prefs.db").string();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  Opened o;
  for (int attempt = 1;; ++attempt) {
    o = TryOpen(path, kOpenBusyMs);
    if (o.store) {
      store = std::move(o.store);
      return;
    }
    if (o.trouble != Trouble::kPassing || attempt == kOpenAttempts) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
  }

  if (o.trouble == Trouble::kDamaged) {
    const std::string aside = MoveAside(path);
    if (!aside.empty()) {
      Opened fresh = TryOpen(path, kOpenBusyMs);
      if (fresh.store) {
        store = std::move(fresh.store);
        Log::Error("Saved progress at " + path + " is damaged (" + o.error + "); it was moved to " +
                   aside + " and a fresh store was started");
        return;
      }
      o.error = fresh.error;
    }
    StartInMemoryCopy(path, {}, o.error);
    return;
  }

  const auto rows = ReadValues(path);
  if (o.trouble == Trouble::kReadOnly && rows && ReplaceWithCopy(path, *rows)) {
    Opened copy = TryOpen(path, kOpenBusyMs);
    if (copy.store) {
      store = std::move(copy.store);
      Log::Warning("Saved progress at " + path + " could only be read (" + o.error +
                   "); it was replaced by a writable copy of its " + std::to_string(rows->size()) +
                   " values: nothing is lost");
      notice = "Your saved progress was repaired. Nothing is lost.";
      return;
    }
  }
  StartInMemoryCopy(path, rows.value_or(std::vector<Row>{}), o.error);
}

std::string Prefs::TakeNotice() {
  return std::exchange(notice, std::string());
}

void Prefs::Close() {
  WriteBack(true);
  store.reset();
}
bool Prefs::Save() {
  if (!store) return true;
  if (!store->backingPath.empty()) {
    WriteBack(true);  // an in-memory copy goes back to its store if it can be written now
    return store->backingPath.empty();
  }
  if (store->memory) return true;
  // TRUNCATE writes every committed set into the store file, syncs it and empties the log.
  const bool ok = sqlite3_wal_checkpoint_v2(store->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                            nullptr, nullptr) == SQLITE_OK;
  if (!ok)
    Log::Error("Saved progress could not be saved to " + store->path + ": " +
               sqlite3_errmsg(store->db));
  return ok;
}
bool Prefs::IsOpen() {
  return store != nullptr;
}
bool Prefs::InMemory() {
  return store && store->memory;
}
std::string Prefs::StorePath() {
  if (!store) return {};
  return store->backingPath.empty() ? store->path : store->backingPath;
}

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
  if (Lookup(key, type) && type == kFloat)
    out = static_cast<float>(sqlite3_column_double(store->get, 1));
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

void Prefs::SetInt(std::string_view key, int value) {
  Write(key, kInt, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  Write(key, kFloat, value);
}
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
  bool ok = false;
  for (Row& r : ReadRows(store->db, ok)) out.emplace_back(std::move(r.key), std::move(r.value));
  return out;
}

Prefs::Transaction::Transaction() {
  if (!store) OpenInMemory();
  if (!store || store->transactionDepth++ > 0) return;
  store->transactionWrites.clear();
  store->transactionOpen = Exec(store->db, "BEGIN IMMEDIATE");
}

Prefs::Transaction::~Transaction() {
  if (!store || store->transactionDepth == 0 || --store->transactionDepth > 0) return;
  if (store->transactionOpen && !Exec(store->db, "COMMIT")) {
    Exec(store->db, "ROLLBACK");
    if (!store->memory) FallBackToMemory(nullptr);
  }
  if (!store) return;
  store->transactionOpen = false;
  store->transactionWrites.clear();
  WriteBack(false);
}

}  // namespace engine
