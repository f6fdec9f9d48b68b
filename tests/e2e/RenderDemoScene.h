#pragma once
// A small street scene that shows every renderer feature (sky, fog, sun and shadows, procedural
// textures, static and instanced meshes, particles, UI quads, fills and text), for the windowed
// screenshot tests, with a lamp brighter than white in the middle of the picture (bloom). With
// MR_RENDER_DEMO=blur the camera shows the radial blur; with MR_RENDER_DEMO=nearfade two posts
// stand just in front of it, one thinned out near the camera and one not; with citypost (or
// citypost-solid, the props kept whole) it shows the real city through one of its lamp posts.
#include "engine/core/Scene.h"
#include "engine/ui/UiDrawList.h"

namespace e2e {

void BuildRenderDemo(engine::Scene& scene);
// A HUD-like overlay drawn from a hand-made draw list.
void BuildDemoUi(engine::UiDrawList& out, int width, int height);

}  // namespace e2e
