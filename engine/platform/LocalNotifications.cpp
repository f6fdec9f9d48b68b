/*
 * Keeps the pending notifications in one list in memory and rewrites the whole file after each
 * change. Open sets the path and fills the list, so it has to run before Schedule or Cancel if
 * records are to last. Both of those edit the list first and then return the result of Save, so an
 * error about writing still leaves the change in memory. The JSON library finds to_json and
 * from_json by their signatures when a record is stored or read.
 */
#include "engine/platform/LocalNotifications.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string gPath;  // empty: memory only
std::vector<ScheduledNotification> gPending;
std::string gFailure;

int64_t NowUnix() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ServiceResult Save() {
  // With no path there is nothing to write, and the empty result counts as success.
  if (gPath.empty()) return {};
  nlohmann::json list = nlohmann::json::array();
  for (auto& p : gPending) list.push_back({{"due", p.dueUnixSeconds}, {"record", p.record}});
  const std::string temp = gPath + ".tmp";
  const std::string text = list.dump(2);
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return {"cannot write " + temp};
  // The order matters: fflush hands the buffered text to the kernel, then fsync pushes it towards
  // the disk, all before the rename puts the new file in place of the old.
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
                       std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  std::fclose(f);
  std::error_code ec;
  if (written) std::filesystem::rename(temp, gPath, ec);
  // After a failed write or rename the previous file stays as it was, and only the temporary one
  // is removed.
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    return {"cannot replace " + gPath};
  }
  return {};
}

}  // namespace

void to_json(nlohmann::json& j, const NotificationRecord& r) {
  j = {{"id", r.id},
       {"delaySeconds", r.delaySeconds},
       {"title", r.title},
       {"message", r.message},
       {"tickerText", r.tickerText},
       {"sound", r.sound},
       {"vibrate", r.vibrate},
       {"vibrationPatternMs", r.vibrationPatternMs},
       {"light", r.light},
       {"lightOnMs", r.lightOnMs},
       {"lightOffMs", r.lightOffMs},
       {"lightColor", r.lightColor},
       {"smallIcon", r.smallIcon},
       {"smallIconColor", r.smallIconColor},
       {"largeIcon", r.largeIcon},
       {"exactTiming", r.exactTiming},
       {"importance", r.importance},
       {"callbackData", r.callbackData}};
}

void from_json(const nlohmann::json& j, NotificationRecord& r) {
  // A default record supplies the fallbacks, so a file without some field still loads with the
  // struct's own default. A field of the wrong type throws, which Open catches.
  NotificationRecord d;
  r.id = j.value("id", d.id);
  r.delaySeconds = j.value("delaySeconds", d.delaySeconds);
  r.title = j.value("title", d.title);
  r.message = j.value("message", d.message);
  r.tickerText = j.value("tickerText", d.tickerText);
  r.sound = j.value("sound", d.sound);
  r.vibrate = j.value("vibrate", d.vibrate);
  r.vibrationPatternMs = j.value("vibrationPatternMs", d.vibrationPatternMs);
  r.light = j.value("light", d.light);
  r.lightOnMs = j.value("lightOnMs", d.lightOnMs);
  r.lightOffMs = j.value("lightOffMs", d.lightOffMs);
  r.lightColor = j.value("lightColor", d.lightColor);
  r.smallIcon = j.value("smallIcon", d.smallIcon);
  r.smallIconColor = j.value("smallIconColor", d.smallIconColor);
  r.largeIcon = j.value("largeIcon", d.largeIcon);
  r.exactTiming = j.value("exactTiming", d.exactTiming);
  r.importance = j.value("importance", d.importance);
  r.callbackData = j.value("callbackData", d.callbackData);
}

void LocalNotifications::Open(const std::string& dataDir) {
  namespace fs = std::filesystem;
  gPending.clear();
  gPath = dataDir.empty() ? std::string() : (fs::path(dataDir) / "notifications.json").string();
  std::error_code ec;
  if (gPath.empty() || !fs::exists(gPath, ec)) return;
  std::ifstream in(gPath);
  std::stringstream text;
  text << in.rdbuf();
  try {
    // Unlike the fields inside a record, "record" and "due" are required: at() throws when either
    // is missing.
    for (auto& item : nlohmann::json::parse(text.str()))
      gPending.push_back(
          {item.at("record").get<NotificationRecord>(), item.at("due").get<int64_t>()});
  } catch (const nlohmann::json::exception& e) {
    // Drops the items read before the bad one too, so a file loads whole or not at all.
    gPending.clear();
    const std::string aside = gPath + ".unreadable";
    fs::rename(gPath, aside, ec);
    Log::Warning("Notifications: " + gPath + " could not be read (" + e.what() + "); moved to " +
                 aside);
  }
}

ServiceResult LocalNotifications::Cancel(int id) {
  // A forced failure returns before the list is touched, so Pending keeps what it had.
  if (!gFailure.empty()) return {gFailure};
  // An unknown id removes nothing, yet the list is still saved and the call can succeed.
  std::erase_if(gPending, [id](const ScheduledNotification& p) { return p.record.id == id; });
  return Save();
}

ServiceResult LocalNotifications::Schedule(const NotificationRecord& record) {
  if (!gFailure.empty()) return {gFailure};
  if (record.delaySeconds < 0) return {"a notification cannot be due in the past"};
  // One pending notification per id: scheduling again replaces it.
  std::erase_if(gPending, [&](const ScheduledNotification& p) { return p.record.id == record.id; });
  // The due time is an absolute moment, so it holds across a restart: a delay of 60 asked for at
  // 1000 is stored as 1060.
  gPending.push_back({record, NowUnix() + record.delaySeconds});
  return Save();
}

const std::vector<ScheduledNotification>& LocalNotifications::Pending() {
  return gPending;
}

void LocalNotifications::SetFailure(std::string error) {
  gFailure = std::move(error);
}

}  // namespace engine
