#include "app/WindowedLoop.h"

#include <iostream>

namespace app {

int RunWindowed(const CommandLine&) {
  std::cerr << "mech-rescue: the windowed game is not available in this build yet.\n"
               "Run it headless instead: mech-rescue --headless --seconds 10\n";
  return 1;
}

}  // namespace app
