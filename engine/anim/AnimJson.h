/*
 * Small typed readers over parsed JSON that report bad input by throwing. The readers that take a
 * key and a fallback treat a missing field as normal but a field of the wrong type as an error, so
 * a mistyped value is never silently replaced. Require is for fields that must be there, and the
 * vector and rotation readers check the array's length before reading its elements.
 */
#pragma once
// Readers shared by the clip and controller loaders: they throw AnimJsonError with a message
// naming the field, which the loaders turn into their error result.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::animjson {

struct AnimJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fail(const std::string& what) {
  throw AnimJsonError(what);
}

// Returns a reference into j, so j must outlive the result.
inline const nlohmann::json& Require(const nlohmann::json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) Fail(std::string("missing \"") + key + "\"");
  return j.at(key);
}

// A key that is present but null fails too, as null is not a string. If j is not an object, the
// key counts as missing.
inline std::string String(const nlohmann::json& j, const char* key, std::string fallback = {}) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_string()) Fail(std::string("\"") + key + "\" must be a string");
  return j.at(key).get<std::string>();
}

inline float Number(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_number()) Fail(std::string("\"") + key + "\" must be a number");
  return j.at(key).get<float>();
}

inline bool Bool(const nlohmann::json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
  return j.at(key).get<bool>();
}

inline float NumberAt(const nlohmann::json& a, size_t i, const char* what) {
  if (!a.at(i).is_number()) Fail(std::string("\"") + what + "\" must hold numbers");
  return a.at(i).get<float>();
}

inline Vector3 Vec3Of(const nlohmann::json& a, const char* what) {
  if (!a.is_array() || a.size() != 3) Fail(std::string("\"") + what + "\" must be [x, y, z]");
  return {NumberAt(a, 0, what), NumberAt(a, 1, what), NumberAt(a, 2, what)};
}

// The file's order is x, y, z, w but the constructor takes w first, hence index 3 before 0. The
// result has length 1: [0, 0, 0, 2] gives w = 1. A length near zero has no direction to keep and
// is refused.
inline Quaternion QuatOf(const nlohmann::json& a, const char* what) {
  if (!a.is_array() || a.size() != 4) Fail(std::string("\"") + what + "\" must be [x, y, z, w]");
  Quaternion q{NumberAt(a, 3, what), NumberAt(a, 0, what), NumberAt(a, 1, what),
               NumberAt(a, 2, what)};
  float len = glm::length(q);
  if (!(len > 1e-6f)) Fail(std::string("\"") + what + "\" is not a rotation");
  return q / len;
}

inline const nlohmann::json& ArrayOr(const nlohmann::json& j, const char* key) {
  // Static, so the reference returned for a missing key stays valid after the call.
  static const nlohmann::json empty = nlohmann::json::array();
  if (!j.contains(key)) return empty;
  if (!j.at(key).is_array()) Fail(std::string("\"") + key + "\" must be an array");
  return j.at(key);
}

}  // namespace engine::animjson
