/*
 * Connects two bridge methods to a dialog and a toast in the scene. The calls can also be made
 * directly, and missing scene objects are skipped. Update counts the toast down and hides it.
 */
#include "engine/platform/NativeDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Text.h"

namespace engine {

void NativeDialogs::OnEnable() {
  // Both callbacks capture this, so OnDisable has to unregister them before the component goes
  // away.
  exitId_ = NativeBridge::Register(className, "showExitDialog",
                                   [this](const std::vector<std::string>&) { ShowExitDialog(); });
  toastId_ =
      NativeBridge::Register(className, "showToast", [this](const std::vector<std::string>& args) {
        ShowToast(args.empty() ? std::string() : args.front());
      });
  if (exitDialog) exitDialog->SetActive(false);
  if (toast) toast->SetActive(toastLeft_ > 0);  // a toast asked for before the scene started
}

void NativeDialogs::OnDisable() {
  NativeBridge::Unregister(exitId_);
  NativeBridge::Unregister(toastId_);
  exitId_ = toastId_ = 0;
}

void NativeDialogs::Update() {
  if (toastLeft_ <= 0) return;
  // Unscaled time keeps the toast running out while the time scale is 0.
  toastLeft_ -= Time::unscaledDeltaTime();
  if (toastLeft_ <= 0 && toast) toast->SetActive(false);
}

void NativeDialogs::ShowExitDialog() {
  if (exitDialog) exitDialog->SetActive(true);
}

void NativeDialogs::ShowToast(const std::string& text) {
  ShowToast(text, toastSeconds);
}

void NativeDialogs::ShowToast(const std::string& text, float seconds) {
  if (toastText) toastText->text = text;
  if (toast) toast->SetActive(true);
  // A new toast replaces the text and restarts the countdown instead of queueing: with 0.5 s left,
  // a 2 s toast sets it back to 2.
  toastLeft_ = seconds;
}

void NativeDialogs::QuitClicked() {
  Log::Info("Exit dialog: quitting");
  // The dialog is hidden first, as the quit is only requested here.
  if (exitDialog) exitDialog->SetActive(false);
  Runtime::Instance().RequestQuit();
}

void NativeDialogs::CancelClicked() {
  if (exitDialog) exitDialog->SetActive(false);
}

}  // namespace engine
