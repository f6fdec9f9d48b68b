/*
 * Keeps one shared, mutable options object, built with defaults on first use.
 */
#include "engine/core/LaunchOptions.h"

namespace engine {
LaunchOptions& LaunchOptions::Current() {
  static LaunchOptions options;
  return options;
}
}  // namespace engine
