#pragma once

#include <functional>
#include <string>

#include "core/singleton.h"

class Button;
class Label;

namespace Pelquin::UI {

// A one-line message with a close button.
class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
 public:
  static constexpr SingletonAttribute kSingleton{"Popup/PopupDialogCanvas", true};

  Ref<Label> text;
  Ref<Button> btnClose;

  bool IsShow() const { return isShow; }
  void Show(std::string message);
  void Hide();

  void OnAwake() override;

 private:
  bool isShow = false;
};

// Blocks the screen while something outside the game is awaited.
class WaitingCanvas : public Singleton<WaitingCanvas> {
 public:
  static constexpr SingletonAttribute kSingleton{"Popup/WaitingCanvas", true};

  bool IsShow() const { return isShow; }
  // Hides itself after `timeout` seconds, and then calls `timeoutAction`. The message is not shown.
  void Show(std::string_view message = {}, std::function<void()> timeoutAction = {}, float timeout = 15);
  void Hide();

  void OnAwake() override;

 private:
  bool isShow = false;
  Task timeOutDisposable;
};

// Their templates.
Object& AddPopupDialog(Object& parent);
Object& AddWaitingCanvas(Object& parent);

}  // namespace Pelquin::UI
