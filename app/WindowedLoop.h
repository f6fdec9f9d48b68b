#pragma once
#include "app/CommandLine.h"

namespace app {

// Plays in a window. Returns the process exit code.
int RunWindowed(const CommandLine& cl);

}  // namespace app
