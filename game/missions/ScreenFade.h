#pragma once
// The fade to black of the trio hand-over and the tutorial's resets, in two halves so each
// caller does its own work in the dark. `temp` is the caller's working colour of the overlay:
// its r, g, b give the colour and its a follows the opacity step by step. A step of 0 or less
// never ends (a content fault).
#include "engine/ui/Image.h"
#include "game/Prelude.h"

namespace game {

// Shows the overlay transparent, waits 0.5 s, then raises its opacity by `step` every `delay`
// seconds until it is above 0.9.
Routine FadeToBlack(Image* overlay, Color* temp, float step, float delay);

// Lowers the opacity by `step` every `delay` seconds until it is below 0.01, then hides the
// overlay.
Routine FadeFromBlack(Image* overlay, Color* temp, float step, float delay);

}  // namespace game
