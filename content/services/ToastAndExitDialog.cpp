// The maker's native utility on the desktop: a modal exit dialog (Quit, Cancel, which the back key
// presses) and a toast strip at the bottom of the screen that lets touches through.
#include "content/scenes/MenuStyle.h"
#include "content/services/ServicesUi.h"
#include "engine/core/Strings.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiFactory.h"
#include "game/services/AdsUtility.h"

namespace content {
using namespace engine;

void BuildToastAndExitDialog(Transform* canvas) {
  GameObject* holder = UiFactory::Group(canvas, "NativeUtility");
  auto* dialogs = holder->AddComponent<NativeDialogs>();
  dialogs->className = game::AdsUtility::fullClassName;

  GameObject* exitDialog = nullptr;
  Transform* box =
      MenuStyle::Dialog(&holder->transform(), "ExitDialog", Strings::Get("exitDialog.title"),
                        {900, 460}, &exitDialog, "Box");
  UiFactory::Text(box, "Message", {{0.5f, 0}, {0, 200}, {820, 100}}, Strings::Get("exitDialog.ask"),
                  48, MenuStyle::text);
  MenuStyle::Button(box, "QuitButton", {{0.5f, 1}, {-200, -90}, {320, 110}},
                    Strings::Get("exitDialog.quit"), MenuStyle::danger,
                    [dialogs] { dialogs->QuitClicked(); });
  BackKey::Mark(*MenuStyle::Button(box, "CancelButton", {{0.5f, 1}, {200, -90}, {320, 110}},
                                   Strings::Get("exitDialog.cancel"), MenuStyle::quiet,
                                   [dialogs] { dialogs->CancelClicked(); }));
  dialogs->exitDialog = exitDialog;

  GameObject* toast =
      UiFactory::Image(&holder->transform(), "Toast", {{0.5f, 1}, {0, -120}, {1100, 110}},
                       {0.1f, 0.1f, 0.1f, 0.85f});
  MenuStyle::Round(toast->GetComponent<Image>(), 55, {0.12f, 0.14f, 0.2f, 0.92f},
                   {0.06f, 0.07f, 0.1f, 0.92f}, 24);
  MenuStyle::Appear(toast, {0, 60});
  dialogs->toastText =
      UiFactory::Text(&toast->transform(), "Text", {{0.5f, 0.5f}, {0, 0}, {1060, 100}}, "", 40);
  // A message, not a dialog: taps on the buttons under it go through.
  toast->GetComponent<Image>()->raycastTarget = false;
  dialogs->toast = toast;
  exitDialog->SetActive(false);
  toast->SetActive(false);
  // What opening the saved progress had to do, told once at the first screen.
  if (std::string notice = Prefs::TakeNotice(); !notice.empty())
    dialogs->ShowToast(Strings::InLanguage(notice), 5);
}

}  // namespace content
