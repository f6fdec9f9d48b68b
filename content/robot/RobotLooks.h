#pragma once
// The robot's paint: one look per robot 0-4 (the robot selection's choice) and the warning
// look of the low-health blink, as texture names for the body material's main texture. The
// textures are plated panels with a colour scheme, generated on first use.
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace content {

const std::vector<std::string>& RobotLookTextures();  // five names, by robot number
const std::string& RobotWarningTexture();
// The body material every robot part that shows the look shares; its main texture is swapped.
// One for the process, so a swap shows on every robot built from the template.
const engine::MaterialRef& RobotBodyMaterial();
void RegisterRobotLooks();

}  // namespace content
