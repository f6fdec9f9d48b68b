/*
 * Turns the JSON level list into records whose place names are resolved to poses from the city
 * plan. Load checks the document's shape, then passes each entry to ReadRecord, which pulls the
 * fields through a RecordReader and, if they all read well, applies the cross-field rules of
 * CheckPlayable. Problems are collected as messages instead of thrown, so one run can report many
 * of them. A record with a problem is dropped and its numbered empty placeholder stays in the
 * table.
 */
#include "content/city/LevelTable.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Levels above this one are robot battles, judged by their wave sizes and not by a kill count.
constexpr int kLastOrdinaryLevel = 16;

// Reads the fields of one record, collecting a message per bad field.
class RecordReader {
 public:
  // Keeps references to the record, the plan and the error list, so all three must outlive the
  // reader.
  RecordReader(const json& record, std::string where, const CityPlan& plan,
               std::vector<std::string>& errors)
      : record_(record), where_(std::move(where)), plan_(plan), errors_(errors) {}

  bool failed() const { return failed_; }

  // Records the problem and lets reading go on. The failed flag is never reset, so one bad field
  // is enough to reject the record.
  void Fail(const std::string& key, const std::string& message) {
    errors_.push_back(where_ + ": field \"" + key + "\" " + message);
    failed_ = true;
  }

  bool Bool(const char* key) {
    const json* v = Get(key);
    if (v && !v->is_boolean()) return Wrong(key, "a boolean"), false;
    return v && v->get<bool>();
  }
  // Both bounds are allowed values. On a problem it returns `lo` as a placeholder, which is
  // harmless because the failed record is not kept.
  int Int(const char* key, int lo, int hi) {
    const json* v = Get(key);
    if (!v) return lo;
    if (!v->is_number_integer()) return Wrong(key, "an integer"), lo;
    // Fetched as a wide integer so that the range is tested before the value is narrowed to int.
    const auto n = v->get<long long>();
    if (n < lo || n > hi) {
      Fail(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
      return lo;
    }
    return static_cast<int>(n);
  }
  // An integer, or null for `none`.
  int OptionalInt(const char* key, int lo, int hi, int none) {
    // JSON null selects `none`, which callers choose outside lo..hi: 0 for sounds 1 to 9, -1 for
    // slots 0 to 9.
    const json* v = Get(key);
    return v && v->is_null() ? none : Int(key, lo, hi);
  }
  float Number(const char* key, float lo, float hi) {
    const json* v = Get(key);
    if (!v) return lo;
    if (!v->is_number()) return Wrong(key, "a number"), lo;
    const float f = v->get<float>();
    // Written as a negated test so that a NaN would fail it too.
    if (!(f >= lo && f <= hi)) {
      Fail(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
      return lo;
    }
    return f;
  }
  std::string Text(const char* key, bool mayBeNull) {
    const json* v = Get(key);
    if (!v || (mayBeNull && v->is_null())) return {};
    if (!v->is_string()) return Wrong(key, mayBeNull ? "a string or null" : "a string"), "";
    return v->get<std::string>();
  }
  // Resolves an anchor name to a pose. The direction comes from "yaw" if given, else from "facing"
  // another anchor, else from the anchor itself. Null gives no place and is an error only where
  // the caller does not allow it.
  std::optional<Pose> Place(const char* key, bool mayBeNull) {
    const json* v = Get(key);
    if (!v || (mayBeNull && v->is_null())) return std::nullopt;
    if (!v->is_object() || !v->contains("at") || !(*v)["at"].is_string()) {
      Wrong(key, std::string("a place {\"at\": anchor}") + (mayBeNull ? " or null" : ""));
      return std::nullopt;
    }
    const std::string at = (*v)["at"].get<std::string>();
    const Pose* anchor = plan_.Anchor(at);
    if (!anchor) return Fail(key, "names an unknown place \"" + at + "\""), std::nullopt;
    // A copy, so changing the yaw leaves the plan's own anchor untouched.
    Pose pose = *anchor;
    if (v->contains("yaw")) {
      if (!(*v)["yaw"].is_number()) return Wrong(key, "a place whose yaw is a number"), pose;
      pose.yaw = (*v)["yaw"].get<float>();
    } else if (v->contains("facing")) {
      const json& f = (*v)["facing"];
      const Pose* target = f.is_string() ? plan_.Anchor(f.get<std::string>()) : nullptr;
      if (!target) return Fail(key, "faces an unknown place"), pose;
      pose.yaw = YawTowards(pose.position, target->position);
    }
    return pose;
  }
  // A list of car numbers, or {"from": n} for car n and every car after it.
  std::vector<int> Cars(const char* key) {
    const json* v = Get(key);
    if (!v) return {};
    const int count = static_cast<int>(plan_.trafficLoops.size());
    std::vector<int> cars;
    if (v->is_object() && v->contains("from") && (*v)["from"].is_number_integer()) {
      // With 6 traffic loops, {"from": 4} gives cars 4 and 5. A negative start counts from 0, and
      // a start past the last car gives an empty list.
      for (int c = std::max((*v)["from"].get<int>(), 0); c < count; ++c) cars.push_back(c);
      return cars;
    }
    if (!v->is_array()) return Wrong(key, "a list of car numbers or {\"from\": n}"), cars;
    for (const json& c : *v) {
      if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() >= count) {
        Fail(key, "must hold car numbers from 0 to " + std::to_string(count - 1));
        // One bad number discards the whole list.
        return {};
      }
      cars.push_back(c.get<int>());
    }
    return cars;
  }

 private:
  // Every field must be present, even one that may be null, so a misspelt key is reported and not
  // silently defaulted. The pointer returned points into the record itself.
  const json* Get(const char* key) {
    auto it = record_.find(key);
    if (it == record_.end()) return Fail(key, "is missing"), nullptr;
    return &*it;
  }
  void Wrong(const std::string& key, const std::string& kind) { Fail(key, "must be " + kind); }

  const json& record_;
  std::string where_;
  const CityPlan& plan_;
  std::vector<std::string>& errors_;
  bool failed_ = false;
};

// The rules a record must keep for its level to be playable.
void CheckPlayable(const LevelRecord& r, const CityPlan& plan, RecordReader& reader) {
  const bool battle = r.level > kLastOrdinaryLevel;
  if ((r.isRescueLevel || r.isDualLevel) && !r.pickingPosition)
    reader.Fail("pickingPosition", "is needed by a rescue level");
  if ((r.isRescueLevel || r.isDualLevel) && !r.finalSpot)
    reader.Fail("finalSpot", "is needed by a rescue level");
  if (!battle && (r.isShootingLevel || r.isDualLevel) && r.criminalCount < 1)
    reader.Fail("criminalCount", "must be at least 1 in a level won by kills");
  if (r.openingHandler == "TriosLevelHandler" && (!r.dropSpot || !r.secondPickingPosition))
    reader.Fail("dropSpot", "and \"secondPickingPosition\" are needed by a trio level");
  if (!plan.FindLandmark(r.site))
    reader.Fail("site", "names an unknown landmark \"" + r.site + "\"");
  // An empty name means no group, which leaves the point count at 0; a level with criminals then
  // fails the last check below.
  const SpawnGroup* group = r.spawnGroup.empty() ? nullptr : plan.FindSpawnGroup(r.spawnGroup);
  if (!r.spawnGroup.empty() && !group)
    reader.Fail("spawnGroup", "names an unknown spawn group \"" + r.spawnGroup + "\"");
  const size_t points = group ? group->points.size() : 0;
  // Waves run up to max - 1, so having at least max points leaves one spare. An arena with 8
  // points accepts a max of 8 (waves of up to 7) and refuses 9.
  if (battle) {
    if (r.minimumEnemiesToSpawn < 1 || r.maximumEnemiesToSpawn <= r.minimumEnemiesToSpawn)
      reader.Fail("enemyWave", "must have 1 <= min < max in a robot battle");
    else if (points < static_cast<size_t>(r.maximumEnemiesToSpawn))
      reader.Fail("spawnGroup", "must have more spawn points than the largest wave");
  } else if (r.criminalCount > 0 && points < static_cast<size_t>(r.criminalCount)) {
    reader.Fail("spawnGroup", "must have a spawn point for every criminal");
  }
}

LevelRecord ReadRecord(const json& j, int index, const std::string& where, const CityPlan& plan,
                       std::vector<std::string>& errors, bool& ok) {
  LevelRecord r;
  // Caught before a reader is made, so a non-object entry gets one message and not a missing-field
  // message for each key.
  if (!j.is_object()) {
    errors.push_back(where + ": must be an object");
    ok = false;
    return r;
  }
  RecordReader in(j, where, plan, errors);
  r.level = in.Int("level", 0, LevelTable::kLevelCount - 1);
  // The position in the list must agree with the record's own number, because At looks records up
  // by index.
  if (!in.failed() && r.level != index) in.Fail("level", "must be " + std::to_string(index));
  r.isShootingLevel = in.Bool("isShootingLevel");
  r.isRescueLevel = in.Bool("isRescueLevel");
  r.isDualLevel = in.Bool("isDualLevel");
  r.objectiveText = in.Text("objectiveText", false);
  // Skipped once something has failed, so a missing text is not also reported as empty.
  if (!in.failed() && r.objectiveText.empty()) in.Fail("objectiveText", "must not be empty");
  if (auto start = in.Place("startPosition", false)) r.startPosition = *start;
  r.pickingPosition = in.Place("pickingPosition", true);
  r.criminalCount = in.Int("criminalCount", 0, 100);
  r.site = in.Text("site", false);
  r.openingHandler = in.Text("openingHandler", false);
  r.handlerName = in.Text("handlerName", true);
  r.heistSound = in.OptionalInt("heistSound", 1, 9, 0);
  if (r.heistSound == 5) in.Fail("heistSound", "there is no cut-scene sound 5");
  r.heistWithOfficers = in.Bool("heistWithOfficers");
  r.personSlot = in.OptionalInt("personSlot", 0, 9, -1);
  r.snapAfterPickUp = in.Bool("snapAfterPickUp");
  r.finalSpot = in.Place("finalSpot", true);
  r.dropSpot = in.Place("dropSpot", true);
  r.secondPickingPosition = in.Place("secondPickingPosition", true);
  r.spawnGroup = in.Text("spawnGroup", true);
  r.carsRemoved = in.Cars("carsRemoved");
  r.pedestriansRemoved = in.Bool("pedestriansRemoved");
  r.timeDecreaseAmount = in.Number("timeDecreaseAmount", 0, 1);
  if (auto wave = j.find("enemyWave"); wave == j.end()) {
    in.Fail("enemyWave", "is missing");
  } else if (!wave->is_null()) {
    // The nested reader has its own failed flag but shares the error list; its failure has to be
    // passed on to the outer reader below, or the record would be accepted.
    RecordReader w(*wave, where + ": enemyWave", plan, errors);
    r.minimumEnemiesToSpawn = w.Int("min", 1, 100);
    // The upper limit is 101 because max itself is excluded: the largest wave is then 100.
    r.maximumEnemiesToSpawn = w.Int("max", 1, 101);
    if (w.failed()) in.Fail("enemyWave", "must be {\"min\": n, \"max\": m} or null");
  }
  // The cross-field rules run only on fully read fields; placeholders left by a failed read would
  // set off misleading follow-up errors.
  if (!in.failed()) CheckPlayable(r, plan, in);
  ok = !in.failed();
  return r;
}

}  // namespace

LevelTable LevelTable::Load(const std::string& path, const CityPlan& plan) {
  LevelTable table;
  // Filled before anything can go wrong, so each early return below still hands back a full table
  // that At can index.
  for (int i = 0; i < kLevelCount; ++i) table.levels.emplace_back().level = i;
  auto report = [&](std::string message) {
    // Logged first, because the next line moves the message away.
    engine::Log::Error(message);
    table.errors.push_back(std::move(message));
  };

  std::ifstream file(path);
  if (!file) {
    report(path + ": cannot be opened");
    return table;
  }
  // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested next.
  const json doc = json::parse(file, nullptr, false);
  if (doc.is_discarded()) {
    report(path + ": is not valid JSON");
    return table;
  }
  const auto list = doc.is_object() ? doc.find("levels") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    report(path + ": field \"levels\" must be a list of level records");
    return table;
  }
  if (list->size() != static_cast<size_t>(kLevelCount)) {
    report(path + ": field \"levels\" must hold " + std::to_string(kLevelCount) +
           " records (levels 0 to 20), found " + std::to_string(list->size()));
    return table;
  }
  for (int i = 0; i < kLevelCount; ++i) {
    // Each record gets its own error list and flag, so a bad one does not stop the others from
    // being read.
    std::vector<std::string> errors;
    bool ok = false;
    LevelRecord r = ReadRecord((*list)[static_cast<size_t>(i)], i,
                               path + ": level " + std::to_string(i), plan, errors, ok);
    if (ok) table.levels[static_cast<size_t>(i)] = std::move(r);
    for (std::string& e : errors) report(std::move(e));
  }
  return table;
}

const LevelTable& LevelTable::Shipped() {
  // Loaded on the first call and kept for the life of the process, so references to it stay valid
  // and later changes to the file are not seen.
  static const LevelTable table = Load(engine::ContentLocation::DataFile("levels.json").string());
  return table;
}

// At(-1) gives level 0 and At(25) gives level 20. The table must come from Load, which fills the
// records.
const LevelRecord& LevelTable::At(int level) const {
  return levels[static_cast<size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

}  // namespace content
