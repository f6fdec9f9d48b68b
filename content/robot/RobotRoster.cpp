/*
 * Turns the robot price list from JSON into typed offers, checking each value on the way.
 * Shipped() keeps the one result of Load(), which parses the file and hands the document to
 * FromJson(), where the Read overload is picked by the type of the field being filled. Problems
 * are collected as messages rather than thrown, so one run can report several bad values. The
 * result is all or nothing: with any error the list of robots is empty.
 */
#include "content/robot/RobotRoster.h"

#include <fstream>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"
#include "game/menus/RobotSelectionHandler.h"

namespace content {
using nlohmann::json;

namespace {

// A missing key, a value of another type and an empty string all give the same error, and `out`
// keeps its default.
void Read(const json& o, const char* key, std::string& out, const std::string& where,
          std::vector<std::string>& errors) {
  if (o.contains(key) && o[key].is_string() && !o[key].get<std::string>().empty())
    out = o[key].get<std::string>();
  else
    errors.push_back(where + ": \"" + key + "\" must be a name");
}

void Read(const json& o, const char* key, int& out, const std::string& where,
          std::vector<std::string>& errors) {
  // The range is tested on a long long, before narrowing: 4294967297 is refused here, where an int
  // could have wrapped to 1. A price written as 5.0 is refused too, as it is not an integer in
  // JSON.
  if (o.contains(key) && o[key].is_number_integer() && o[key].get<long long>() >= 0 &&
      o[key].get<long long>() <= 1000000)
    out = o[key].get<int>();
  else
    errors.push_back(where + ": \"" + key + "\" must be a whole number of coins, 0 to 1000000");
}

void Read(const json& o, const char* key, float& out, const std::string& where,
          std::vector<std::string>& errors) {
  // Whole numbers count as well, so 0 and 1 need no decimal point.
  if (o.contains(key) && o[key].is_number() && o[key].get<double>() >= 0 &&
      o[key].get<double>() <= 1)
    out = o[key].get<float>();
  else
    errors.push_back(where + ": \"" + key + "\" must be a number from 0 to 1");
}

}  // namespace

RobotRoster RobotRoster::FromJson(const json& document, size_t count, const std::string& where) {
  RobotRoster roster;
  if (!document.is_object() || !document.contains("robots") || !document["robots"].is_array()) {
    roster.errors.push_back(where + ": has no \"robots\" list");
    return roster;
  }
  const json& list = document["robots"];
  if (list.size() != count) {
    roster.errors.push_back(where + ": lists " + std::to_string(list.size()) + " robots, the " +
                            "selection shows " + std::to_string(count));
    return roster;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + ": robot " + std::to_string(i);
    if (!list[i].is_object()) {
      roster.errors.push_back(at + " is not an object");
      // Carries on so that the remaining robots are checked too; the gap this leaves in the
      // numbering never gets out, as the error empties the list below.
      continue;
    }
    RobotOffer r;
    Read(list[i], "name", r.name, at, roster.errors);
    Read(list[i], "price", r.price, at, roster.errors);
    Read(list[i], "stamina", r.stamina, at, roster.errors);
    Read(list[i], "health", r.health, at, roster.errors);
    Read(list[i], "energy", r.energy, at, roster.errors);
    Read(list[i], "power", r.power, at, roster.errors);
    roster.robots.push_back(std::move(r));
  }
  if (!roster.errors.empty()) roster.robots.clear();
  return roster;
}

RobotRoster RobotRoster::Load(const std::string& path, size_t count) {
  std::ifstream in(path);
  // The false turns exceptions off: malformed text gives a discarded value, which is tested below.
  const json doc = in ? json::parse(in, nullptr, false) : json();
  RobotRoster roster;
  if (!in)
    roster.errors.push_back(path + ": cannot be read");
  else if (doc.is_discarded())
    roster.errors.push_back(path + ": is not valid JSON");
  else
    roster = FromJson(doc, count, path);
  for (const std::string& e : roster.errors) engine::Log::Error(e);
  return roster;
}

const RobotRoster& RobotRoster::Shipped() {
  static const RobotRoster roster = Load(engine::ContentLocation::DataFile("robots.json").string(),
                                         game::RobotSelectionHandler::RobotCount);
  return roster;
}

}  // namespace content
