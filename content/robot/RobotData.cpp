/*
 * Loads the robot's JSON once and turns it into animator controllers plus a tree of editor values.
 * Get parses the file and hands the document to FromJson, which builds the clips first, fits them
 * to the joints' rest poses, then lets each controller look its clips up by name. What is left of
 * the document becomes the values, from which Section picks one object for an EditorValues reader.
 * Readers leave a field alone when its entry is missing or of the wrong type, so defaults must be
 * set beforehand.
 */
#include "content/robot/RobotData.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"

namespace content {
using namespace engine;

// The two turned rests are -90 and +90 degrees about the same axis, so they cancel out; change one
// and the other must follow. CompleteClip finds the tracks by these names.
const std::vector<std::pair<std::string, Quaternion>>& RobotJoints() {
  // The pelvis is turned so that its own Y axis is the robot's right: the flight tilt, which
  // turns the root bone about its Y, then pitches the body forwards. The hips turn back.
  static const std::vector<std::pair<std::string, Quaternion>> joints{
      {"Pelvis", Quat::AngleAxis(-90, Vec3::forward)},
      {"Hips", Quat::AngleAxis(90, Vec3::forward)},
      {"Spine", Quat::identity},
      {"head", Quat::identity},
      {"LeftArm", Quat::identity},
      {"LeftForeArm", Quat::identity},
      {"LeftHand", Quat::identity},
      {"RightArm", Quat::identity},
      {"RightForeArm", Quat::identity},
      {"RightHand", Quat::identity},
      {"LeftUpLeg", Quat::identity},
      {"LeftLeg", Quat::identity},
      {"LeftFoot", Quat::identity},
      {"RightUpLeg", Quat::identity},
      {"RightLeg", Quat::identity},
      {"RightFoot", Quat::identity},
  };
  return joints;
}

namespace {

// Gives every joint a rotation channel: the clip's own keys are written in the joint's rest
// frame (so the pelvis keeps its turn), and joints it leaves alone hold their rest.
void CompleteClip(AnimationClip& clip) {
  for (const auto& [joint, rest] : RobotJoints()) {
    JointTrack& t = clip.Track(joint);
    // One key at time 0 is enough to hold the rest for the whole clip.
    if (t.rotation.empty()) {
      t.rotation.times.push_back(0);
      t.rotation.values.push_back(rest);
    } else if (rest != Quat::identity) {
      // Must run once per clip: a second pass would put the pelvis at -180 degrees instead of -90.
      for (Quaternion& q : t.rotation.values) q = rest * q;
    }
  }
}

}  // namespace

RobotData RobotData::FromJson(const nlohmann::json& document) {
  RobotData data;
  // A failure returns a fresh object, so no half-filled controllers come back beside an error.
  auto fail = [&](std::string why) {
    RobotData bad;
    bad.error = std::move(why);
    return bad;
  };
  if (!document.is_object()) return fail("the robot data is not a JSON object");
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
  if (!document.contains("clips") || !document["clips"].is_array())
    return fail("the robot data has no \"clips\" list");
  for (const nlohmann::json& jc : document["clips"]) {
    std::string error;
    std::shared_ptr<AnimationClip> clip = AnimationClip::FromJson(jc, &error);
    if (!clip) return fail("robot clip: " + error);
    CompleteClip(*clip);
    // The key is read before the assignment takes the pointer over. A later clip of the same name
    // replaces the earlier one.
    clips[clip->name] = std::move(clip);
  }
  const nlohmann::json parameters = document.value("parameters", nlohmann::json::array());
  const nlohmann::json controllers = document.value("controllers", nlohmann::json::object());
  // Called while a controller is being read, so the clip map has to be complete by then. An
  // unknown name gives null.
  auto resolve = [&](std::string_view name) -> std::shared_ptr<const AnimationClip> {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
  };
  auto read = [&](const char* name, std::shared_ptr<const AnimatorController>& out) {
    // contains is false for anything but an object, so a "controllers" entry of another type fails
    // here too.
    if (!controllers.contains(name))
      return std::string("the robot data has no controller \"") + name + "\"";
    // Every controller gets the same parameter list; the name and the layers are its own.
    const nlohmann::json doc{
        {"name", name}, {"parameters", parameters}, {"layers", controllers[name]}};
    std::string error;
    out = AnimatorController::FromJson(doc, resolve, &error);
    return out ? std::string() : std::string("robot controller \"") + name + "\": " + error;
  };
  Controllers& c = data.controllers;
  for (auto [name, slot] :
       {std::pair{"baseC", &c.baseC}, std::pair{"climb", &c.climb}, std::pair{"swim", &c.swim},
        std::pair{"fly", &c.fly}, std::pair{"baseCWithPersonInHand", &c.baseCWithPersonInHand},
        std::pair{"flyWithPersonInHand", &c.flyWithPersonInHand}}) {
    std::string error = read(name, *slot);
    if (!error.empty()) return fail(error);
  }
  data.values = document;
  data.values.erase("clips");
  data.values.erase("controllers");
  data.values.erase("parameters");
  return data;
}

// Values that do not fit the field keep its default, like values of the wrong type: converting
// them would wrap or be undefined.
void EditorValues::operator()(const char* key, float& out) const {
  if (!j.contains(key) || !j[key].is_number()) return;
  // For example, 1e300 fits a double but not a float, so the field stays as it was.
  const double d = j[key].get<double>();
  if (std::fabs(d) <= std::numeric_limits<float>::max()) out = static_cast<float>(d);
}
void EditorValues::operator()(const char* key, int& out) const {
  if (!j.contains(key) || !j[key].is_number_integer()) return;
  // Checked before the signed read: 18446744073709551615 would turn into -1 there and pass the
  // range test below.
  if (j[key].is_number_unsigned() &&
      j[key].get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
    return;
  const long long n = j[key].get<long long>();
  if (n >= INT_MIN && n <= INT_MAX) out = static_cast<int>(n);
}
void EditorValues::operator()(const char* key, bool& out) const {
  if (j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
}
void EditorValues::Mask(const char* key, int& out) const {
  if (!j.contains(key) || !j[key].is_array()) return;
  // Starts with all 32 layers and clears the listed ones: [2, 5] gives 0xFFFFFFDB, an empty list
  // keeps every layer. Entries such as -1 or 32 are skipped, as the shift needs 0 to 31.
  out = ~0;
  for (const nlohmann::json& l : j[key])
    if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32)
      out &= ~(1 << l.get<int>());
}
Vector3 EditorValues::Vec(const char* key, Vector3 fallback) const {
  if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return fallback;
  for (const nlohmann::json& e : j[key])
    if (!e.is_number()) return fallback;
  Vector3 v;
  for (int i = 0; i < 3; ++i) {
    const double d = j[key][static_cast<size_t>(i)].get<double>();
    // The negated form rejects NaN as well. One bad component drops the whole vector, so the
    // result never mixes file and fallback values.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return fallback;
    v[i] = static_cast<float>(d);
  }
  return v;
}

const nlohmann::json& RobotData::Section(const char* name) {
  // Static because callers get a reference and EditorValues stores one; a local object would be
  // gone by the time it is read.
  static const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& v = Get().values;
  return v.is_object() && v.contains(name) && v[name].is_object() ? v[name] : empty;
}

const RobotData& RobotData::Get() {
  static const RobotData data = [] {
    const std::string path = ContentLocation::DataFile("robot.json").string();
    std::ifstream in(path);
    RobotData d;
    if (!in) {
      d.error = path + ": cannot be opened";
    } else {
      // The last argument turns exceptions off, so broken text comes back as a discarded value.
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      // This replaces all of d, its error included, so the path is put in front only afterwards.
      d = doc.is_discarded() ? RobotData{} : FromJson(doc);
      if (doc.is_discarded())
        d.error = path + ": is not valid JSON";
      else if (!d.error.empty())
        d.error = path + ": " + d.error;
    }
    if (!d.error.empty()) Log::Error(d.error);
    return d;
  }();
  return data;
}

}  // namespace content
