#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"

class Animator;
class Drawable;

namespace BlockPuzzle {

// Every screen is opened and closed through these, which keep the stack and play its PopupAnimation.
namespace ExtentionMethods {
void Activate(Object& screen);
void Deactivate(Object& screen);
}  // namespace ExtentionMethods

// Knows the puzzle's screens and which is on top, for the back key. A screen goes by its object's name.
class StackManager : public Singleton<StackManager> {
 public:
  static constexpr std::string_view kScreenFolder = "Prefabs/UIScreens/";  // of the templates' addresses

  Ref<Object> mainMenu;
  Ref<Object> selectModeScreen;
  Ref<Object> settingsScreen;
  Ref<Object> selectLanguageScreen;
  Ref<Object> pauseSceen;
  Ref<Object> recueScreen;
  Ref<Object> gameOverScreen;
  Ref<Object> quitConfirmGameScreen;
  Ref<Object> gamePlayScreen;  // made for each game

  void Push(const std::string& name);
  void Pop(const std::string& name) { std::erase(screenStack, name); }
  std::string Peek() const { return screenStack.empty() ? "" : screenStack.back(); }

  void ActivateGamePlay();
  void DeactivateGamePlay();
  // Makes the screen from its template, and opens it.
  Object& SpawnUIScreen(std::string_view name);

  void OnStart() override { ExtentionMethods::Activate(mainMenu); }
  void OnFrame() override;

 private:
  void GoBack(const std::string& top);

  std::vector<std::string> screenStack;
};

// Pops a screen's window in and out, over a layer that darkens what is behind.
class PopupAnimation : public Component {
 public:
  bool AnimateOnLoad = true;
  bool AnimateOnDestroy = true;
  bool UseBackgroundFadeEffect = true;
  Ref<Drawable> BlackLayImage;
  Ref<Object> WindowContent;

  void Open();
  void Close();  // and then hides the screen

  void OnCreate() override;

 private:
  Ref<Animator> PopupAnimator;
  Ref<Animator> BlackLayFadeAnimator;
};

// Gives the screen a PopupAnimation, and its two parts the animators that it drives.
PopupAnimation& AddPopupAnimation(Object& screen, Drawable& darkLayer, Object& window);

}  // namespace BlockPuzzle
