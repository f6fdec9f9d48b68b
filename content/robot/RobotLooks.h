#pragma once
// The robots' paint: one look per robot 0-4 (the robot selection's choice), the warning look of
// the low-health blink and the enemy robots' look, as texture names for a body material's main
// texture. Each is the figure atlas (FigureAtlas.h) in a colour scheme, generated on first use.
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace content {

const std::vector<std::string>& RobotLookTextures();  // five names, by robot number
const std::string& RobotWarningTexture();
// The enemy robots' paint: gunmetal with red hazard bands, on the same atlas layout.
const std::string& EnemyRobotTexture();
// The body material every robot part that shows the look shares; its main texture is swapped.
// One for the process, so a swap shows on every robot built from the template.
const engine::MaterialRef& RobotBodyMaterial();
void RegisterRobotLooks();

}  // namespace content
