#pragma once
// Finds the game's shipped files for this binary ($MECH_RESCUE_DATA, the installed layout
// beside the binary, or a developer build's source tree), hands them to the engine and checks
// every one of them.
#include <ostream>

namespace app {

inline constexpr const char* kContentVariable = "MECH_RESCUE_DATA";

// False, with every reason written to `err`, when the game cannot start with what it found.
bool PrepareShippedContent(std::ostream& err);

}  // namespace app
