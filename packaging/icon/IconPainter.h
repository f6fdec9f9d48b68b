#pragma once
// The game's emblem, painted procedurally: a mech head with a glowing visor on a blue rounded
// square. Every size is painted from the same shapes (4×4 samples a pixel), so the small sizes
// stay crisp instead of being shrunk from a large one.
#include <cstdint>
#include <vector>

namespace packaging {

// RGBA rows, top first, `size` × `size` pixels; transparent outside the rounded square.
std::vector<uint8_t> PaintIcon(int size);

}  // namespace packaging
