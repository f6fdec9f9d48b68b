#pragma once
// The procedural bodies of the enemies on the jointed figure (HumanFigure.h): a soldier (helmet,
// plate carrier, a rifle in the hands) and an enemy robot (the same joints in gunmetal armour with
// red lights and an arm cannon), with their named clips "idle", "walk", "run", "shoot" (raise,
// aim, fire's recoil), "hit" and "death" on an Animation of the root.
#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
}

namespace content {

enum class FighterLook { Soldier, Robot };

struct FighterModel {
  engine::MeshRenderer* muzzleFlash = nullptr;  // hidden until a shot
};

// Builds the joints and meshes under a "Model" child of `root`, `scale` times a 2 m tall person,
// and adds the clips to an Animation on the root.
FighterModel BuildFighterModel(engine::GameObject& root, FighterLook look, float scale);

}  // namespace content
