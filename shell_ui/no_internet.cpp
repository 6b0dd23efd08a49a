#include "shell_ui/no_internet.h"

#include "core/loading_start_manager.h"
#include "engine/base/log.h"
#include "engine/time/time.h"
#include "platform/platform.h"
#include "shell_ui/decor.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_canvas.h"

namespace Pelquin::UI {

void PopupNoInternet::OnCreate() { btnOpenSetting->clicked.Add(*this, &PopupNoInternet::OpenWiFiSettings); }

void PopupNoInternet::CheckInternet() {
  // The splash lies over the notice, and would never fade with time stopped.
  if (LoadingStartManager::IsSplashUp()) return;
  timeCheckInternet += Time::UnscaledDelta();
  if (timeCheckInternet < timeToCheckInternet) return;
  timeCheckInternet = 0;

  Object& notice = Owner().Child(0);
  const bool isOnline = Platform::Get().device->IsReachable();
  // Online, time is only started again if it was stopped here: a pause menu or the level list keeps its own.
  if (!isOnline || notice.IsActiveSelf()) Time::SetScale(isOnline ? 1 : 0);
  notice.SetActive(!isOnline);
  timeToCheckInternet = isOnline ? interval : 1;
}

void PopupNoInternet::OpenWiFiSettings() {
  Platform::Get().links->OpenNetworkSettings();
  Log::Info("Opening Wi-Fi settings...");
}

PopupNoInternet& AddNoInternet(Object& canvas) {
  Object& root = canvas.Add("PopupNoInternet").Stretch();
  auto& watcher = root.With<PopupNoInternet>();
  Object& panel = AddPopupPanel(AddScreen(root, "notice"), "OFFLINE", {860, 800});
  panel.Add("picture")
      .At(0, 150)
      .With<Image>("screens/no_signal")
      .Owner()
      .With<Idle>(Idle::Motion{.sway = 5});
  panel.Add("txtMessage")
      .At(0, -50)
      .Size(740, 150)
      .With<Label>("Connect to the internet\nto keep playing.", Plain(60));
  watcher.btnOpenSetting =
      TextButton(panel.Add("btnOpenSetting").At(0, -256), "WI-FI SETTINGS", Hue::Blue, {640, 150});
  return watcher;
}

}  // namespace Pelquin::UI
