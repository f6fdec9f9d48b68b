#pragma once
#include "app/CommandLine.h"

namespace app {

// Fixed frame time of headless runs, so they repeat exactly.
inline constexpr double kHeadlessFrameTime = 1.0 / 60.0;

// Runs the game without a window. Returns the process exit code: 0, or 2 for a script error.
int RunHeadless(const CommandLine& cl);

}  // namespace app
