#pragma once
// "Start": the first scene of the app. A splash layer fading out and the hand-over to "GamePlay".
#include "engine/core/Scene.h"

namespace content {

void BuildStartScene(engine::Scene& scene);

}  // namespace content
