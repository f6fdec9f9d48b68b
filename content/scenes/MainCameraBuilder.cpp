#include "content/robot/RobotData.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RadialBlur.h"
#include "game/robot/ShakeCamera.h"

// "MainCamera", tagged "MainCamera": the gameplay follow camera. The robot's HeroCamera moves
// this object; the lens (camera, boost blur, switched off) and the shake sit on its child
// "ShakeCam", so a shake never fights the follow.
namespace content {
using namespace engine;

GameObject* BuildMainCamera() {
  GameObject* rig = GameObject::Create("MainCamera");
  rig->SetTag("MainCamera");
  rig->transform().SetPosition({0, 12, -18});

  GameObject* lens = GameObject::Create("ShakeCam", &rig->transform());
  auto* camera = lens->AddComponent<Camera>();
  EditorValues{RobotData::Section("camera")}("fieldOfView", camera->fieldOfView);
  camera->farClipPlane = 900;
  lens->AddComponent<RadialBlur>()->SetEnabled(false);  // the boost switches it on
  auto* shake = lens->AddComponent<game::ShakeCamera>();
  EditorValues v{RobotData::Section("ShakeCamera")};
  v("shakePosition", shake->shakePosition);
  v("shakeRotation", shake->shakeRotation);
  v("shakeIntensity", shake->shakeIntensity);
  v("shakeDecay", shake->shakeDecay);
  return rig;
}

}  // namespace content
