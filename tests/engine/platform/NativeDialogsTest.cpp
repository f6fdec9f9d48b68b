/*
 * Tests calls from game code to named native methods, and the toast and exit dialog that answer
 * them. The dialog component registers its methods with the bridge under a class name, so a test
 * calls the bridge and then looks at the scene objects. The registrations are shared by the whole
 * process, which is why their removal is tested too.
 */
#include "engine/platform/NativeDialogs.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

constexpr const char* kClass = "com.example.Utils";

struct DialogScene {
  NativeDialogs* dialogs = nullptr;
  // Kept after the pointer, whose null default would otherwise be set after the lambda had stored
  // the component.
  TestWorld world{[this](Scene& s) {
    GameObject* holder = s.CreateObject("NativeUtility");
    dialogs = holder->AddComponent<NativeDialogs>();
    dialogs->className = kClass;
    dialogs->exitDialog = GameObject::Create("ExitDialog", &holder->transform());
    dialogs->toast = GameObject::Create("Toast", &holder->transform());
    dialogs->toastText = dialogs->toast->AddComponent<Text>();
  }};
};

TEST(NativeDialogs, ShowToastShowsTheTextForAboutTwoSecondsOfRealTime) {
  DialogScene scene;
  EXPECT_TRUE(NativeBridge::CallStatic(kClass, "showToast", {"Hello there"}));
  EXPECT_TRUE(scene.dialogs->toast->activeSelf());
  EXPECT_EQ(scene.dialogs->toastText->text, "Hello there");
  Time::SetTimeScale(0);  // a paused game does not hold the toast up
  // 1.9 s and then 0.2 s more put one check on each side of the two-second limit.
  scene.world.Seconds(1.9);
  EXPECT_TRUE(scene.dialogs->toast->activeSelf());
  scene.world.Seconds(0.2);
  EXPECT_FALSE(scene.dialogs->toast->activeSelf());
}

TEST(NativeDialogs, ExitDialogCancelClosesItAndQuitEndsTheAppThroughTheQuitPath) {
  DialogScene scene;
  EXPECT_TRUE(NativeBridge::CallStatic(kClass, "showExitDialog"));
  EXPECT_TRUE(scene.dialogs->exitDialog->activeSelf());
  scene.dialogs->CancelClicked();
  EXPECT_FALSE(scene.dialogs->exitDialog->activeSelf());
  // Closing the dialog must not leave a quit request behind, or the check after QuitClicked would
  // prove nothing.
  EXPECT_FALSE(Runtime::Instance().quitRequested());

  NativeBridge::CallStatic(kClass, "showExitDialog");
  scene.dialogs->QuitClicked();
  EXPECT_TRUE(Runtime::Instance().quitRequested());
}

TEST(NativeBridge, CallsReachOnlyRegisteredMethodsAndStopAtUnregister) {
  LogCapture log;
  std::vector<std::string> received;
  // The handler writes to a local vector, so it has to be unregistered before the test returns.
  const int id = NativeBridge::Register("a.B", "m", [&](auto& args) { received = args; });
  EXPECT_TRUE(NativeBridge::CallStatic("a.B", "m", {"x", "y"}));
  EXPECT_EQ(received, (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(NativeBridge::CallStatic("a.B", "other"));
  EXPECT_FALSE(NativeBridge::CallStatic("a.C", "m"));
  NativeBridge::Unregister(id);
  EXPECT_FALSE(NativeBridge::CallStatic("a.B", "m"));
  // The three misses are an unknown method, an unknown class and the method that was just
  // unregistered.
  EXPECT_EQ(log.Count("Native bridge: no method"), 3);
}

// The inner scope builds and destroys a whole scene, so the call afterwards finds a method only if
// the component failed to unregister it. Such a leftover would point at a destroyed object.
TEST(NativeDialogs, AFinishedSceneLeavesNoMethodBehind) {
  { DialogScene scene; }
  LogCapture log;
  EXPECT_FALSE(NativeBridge::CallStatic(kClass, "showToast", {"late"}));
}

}  // namespace
