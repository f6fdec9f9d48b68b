#pragma once
// Where a finger would press to reach an on-screen control: the window point at the control's
// centre, when a press there is routed to that control and not to something covering it. Scripts
// and the autoplay bot press controls through this, so they obey the same routing as a player.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The spot, or nothing with `error` naming what a press there would reach instead.
std::optional<Vector2> PointerSpotOn(const Component& control, std::string& error);

}  // namespace engine
