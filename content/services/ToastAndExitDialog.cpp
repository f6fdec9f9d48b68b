// The maker's native utility on the desktop: a modal exit dialog (Quit, Cancel) and a toast
// strip at the bottom of the screen that lets touches through.
#include "content/services/ServicesUi.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiFactory.h"
#include "game/services/AdsUtility.h"

namespace content {
using namespace engine;

void BuildToastAndExitDialog(Transform* canvas) {
  GameObject* holder = UiFactory::Group(canvas, "NativeUtility");
  auto* dialogs = holder->AddComponent<NativeDialogs>();
  dialogs->className = game::AdsUtility::fullClassName;

  GameObject* exitDialog = UiFactory::Panel(&holder->transform(), "ExitDialog", {0, 0, 0, 0.6f});
  Transform* box = &UiFactory::Image(&exitDialog->transform(), "Box",
                                     {{0.5f, 0.5f}, {0, 0}, {900, 460}}, {0.15f, 0.15f, 0.2f, 1})
                        ->transform();
  UiFactory::Text(box, "Message", {{0.5f, 0}, {0, 130}, {820, 160}}, "Do you really want to quit?",
                  52);
  UiFactory::Button(box, "QuitButton", {{0.5f, 1}, {-200, -90}, {320, 110}}, "Quit",
                    {0.7f, 0.2f, 0.2f, 1}, [dialogs] { dialogs->QuitClicked(); });
  UiFactory::Button(box, "CancelButton", {{0.5f, 1}, {200, -90}, {320, 110}}, "Cancel",
                    {0.35f, 0.35f, 0.4f, 1}, [dialogs] { dialogs->CancelClicked(); });
  dialogs->exitDialog = exitDialog;

  GameObject* toast =
      UiFactory::Image(&holder->transform(), "Toast", {{0.5f, 1}, {0, -120}, {1100, 110}},
                       {0.1f, 0.1f, 0.1f, 0.85f});
  dialogs->toastText =
      UiFactory::Text(&toast->transform(), "Text", {{0.5f, 0.5f}, {0, 0}, {1060, 100}}, "", 40);
  // A message, not a dialog: taps on the buttons under it go through.
  toast->GetComponent<Image>()->raycastTarget = false;
  dialogs->toast = toast;
  exitDialog->SetActive(false);
  toast->SetActive(false);
  // What opening the saved progress had to do, told once at the first screen.
  if (std::string notice = Prefs::TakeNotice(); !notice.empty()) dialogs->ShowToast(notice, 5);
}

}  // namespace content
