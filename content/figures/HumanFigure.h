#pragma once
// The jointed human figure every person of the game is built on (soldiers, pedestrians, the
// people of the missions) and the frame the enemy robots share: a 1.85 m person, hips 0.95 m up.
// Joints, named for the clips: "Hips" (the body's root), "Torso", "Head", "ArmL"/"ArmR" at the
// shoulders with "ForeArmL"/"ForeArmR" at the elbows, "LegL"/"LegR" at the hips with
// "ShinL"/"ShinR" at the knees. Left and right limbs are built alike, so each pair shares one
// mesh and all figures of one look draw in one call per joint kind.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

constexpr float kFigureHipHeight = 0.95f;

struct FigureJoints {
  engine::Transform *hips = nullptr, *torso = nullptr, *head = nullptr;
  std::array<engine::Transform*, 2> arm{}, foreArm{}, leg{}, shin{};  // left, right
};

// The skeleton under `parent`, its hips at `hips` (the standing figure's feet are then
// kFigureHipHeight below them), every joint at rest. The clips (FigureClips.h) set the hips'
// height, so `hips` should be (0, kFigureHipHeight, 0) where they play.
FigureJoints BuildFigureSkeleton(engine::Transform& parent, const engine::Vector3& hips);

enum class Headgear { Hair, Helmet, Cap };

// What a person wears. `key` names the look's cached meshes: looks with one key must be equal.
struct HumanLook {
  std::string key;
  engine::Color shirt, trousers, skin, hair, shoes;
  Headgear headgear = Headgear::Hair;
  engine::Color gear{0.2f, 0.22f, 0.18f, 1};  // helmet, cap and vest
  bool vest = false;                          // a plate carrier with pouches
  bool sleeves = true;                        // long sleeves; bare forearms otherwise
};

enum class HumanPart { Hips, Torso, Arm, ForeArm, Leg, Shin };

// A joint's part of the person in `look`, in the joint's own frame (shared: built once a look).
engine::MeshRef HumanPartMesh(const HumanLook& look, HumanPart part);

// The joints where each part hangs on a figure at rest, from the figure's feet.
engine::Vector3 HumanJointAt(HumanPart part, float side = 1);

// Gives each joint of `joints` its part of the person, in FigureMaterial().
void DressHuman(const FigureJoints& joints, const HumanLook& look);

// The one plain material of the figures; their colours come from the meshes.
const engine::MaterialRef& FigureMaterial();

}  // namespace content
