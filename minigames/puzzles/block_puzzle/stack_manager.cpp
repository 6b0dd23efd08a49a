/*
 * Opens and closes the puzzle's screens and keeps their names in a stack, whose last entry decides
 * what the back key does. Deactivate pops the name at once, though the screen may stay visible
 * until its closing animation ends. A PopupAnimation drives one Animator on the window and one on
 * the dark layer, both set up by AddPopupAnimation.
 */
#include "minigames/puzzles/block_puzzle/stack_manager.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"

namespace BlockPuzzle {
namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;

}  // namespace

void ExtentionMethods::Activate(Object& screen) {
  screen.BringToFront().SetActive(true);
  if (auto* animation = screen.Get<PopupAnimation>()) animation->Open();
  StackManager::Instance()->Push(screen.name);
}

void ExtentionMethods::Deactivate(Object& screen) {
  StackManager::Instance()->Pop(screen.name);
  if (auto* animation = screen.Get<PopupAnimation>()) return animation->Close();
  screen.SetActive(false);
}

void StackManager::Push(const std::string& name) {
  // A name is held once at most, so activating an open screen again leaves its place in the stack
  // as it was.
  if (!std::ranges::count(screenStack, name)) screenStack.push_back(name);
}

void StackManager::ActivateGamePlay() {
  if (!gamePlayScreen) gamePlayScreen = SpawnUIScreen("GamePlay");
}

void StackManager::DeactivateGamePlay() {
  if (gamePlayScreen) gamePlayScreen->Destroy();
}

Object& StackManager::SpawnUIScreen(std::string_view name) {
  const std::string address = fmt::format("{}{}", kScreenFolder, name);
  const GameController& controller = GameController::Instance();
  const Ref<Object> screen =
      Templates::Spawn(address, name == "GamePlay" ? controller.UICanvas : controller.popupCanvas);
  // Must come before Activate, which pushes the name. GoBack looks for exactly "GamePlay".
  screen->name = name;
  ExtentionMethods::Activate(screen);
  return screen;
}

void StackManager::OnFrame() {
  if (Input::KeyPressed(Key::Back) && InputManager::Instance()->canInput() && !screenStack.empty())
    GoBack(Peek());
}

// The main menu and the game stay open and get another screen on top, while the screens in the
// list close. `top` refers to the copy that Peek returned, so popping names here doesn't disturb
// it.
void StackManager::GoBack(const std::string& top) {
  Log::Info("{}", top);
  for (Object& screen : {selectModeScreen, settingsScreen, selectLanguageScreen, quitConfirmGameScreen,
                         gameOverScreen, pauseSceen}) {
    if (screen.name == top) ExtentionMethods::Deactivate(screen);
  }
  if (top == mainMenu->name) ExtentionMethods::Activate(quitConfirmGameScreen);
  if (top == gameOverScreen->name) ExtentionMethods::Activate(mainMenu);
  if (top == "GamePlay") ExtentionMethods::Activate(pauseSceen);
}

void PopupAnimation::OnCreate() {
  if (BlackLayImage) BlackLayFadeAnimator = BlackLayImage->Owner().Get<Animator>();
  if (WindowContent) PopupAnimator = WindowContent->Get<Animator>();
  // A missing animator turns its effects off, so Open and Close can use the animators unchecked.
  if (!BlackLayFadeAnimator) UseBackgroundFadeEffect = false;
  if (!PopupAnimator) AnimateOnLoad = AnimateOnDestroy = false;
}

void PopupAnimation::Open() {
  // Drops the hiding that an earlier Close may have left pending. Otherwise a screen reopened
  // within 0.2 seconds would vanish.
  CancelCalls();
  if (UseBackgroundFadeEffect) BlackLayFadeAnimator->Play("FadeIn");
  if (!AnimateOnLoad) return;
  PopupAnimator->Play("Shut");
  // Deferred so that "Shut" can bring the scale to 0 before the opening starts.
  After(0, [this] { PopupAnimator->SetTrigger("Open"); });
}

void PopupAnimation::Close() {
  if (!AnimateOnDestroy) return SetActive(false);
  PopupAnimator->SetTrigger("Close");
  if (UseBackgroundFadeEffect) BlackLayFadeAnimator->SetTrigger("FadeOut");
  // Waits as long as "Closing" lasts, so the window has shrunk before the screen is hidden.
  After(kCloseSeconds, [this] { SetActive(false); });
}

PopupAnimation& AddPopupAnimation(Object& screen, Drawable& darkLayer, Object& window) {
  window.With<Animator>()
      .AddState({"Shut", 0, [&window](float) { window.SetScale(0); }})
      .AddState({"Opening", kOpenSeconds, [&window](float t) { window.SetScale(Eased(Ease::OutBack, t)); }})
      .AddState(
          {"Closing", kCloseSeconds, [&window](float t) { window.SetScale(1 - Eased(Ease::InBack, t)); }})
      .AddRule("* -> Opening if Open")
      .AddRule("* -> Closing if Close");

  // Read once, because the fades overwrite it. With an alpha of 0.6, halfway through "FadeIn" the
  // layer has 0.3.
  const float dark = darkLayer.color.a;
  darkLayer.Owner()
      .With<Animator>()
      .AddState({"FadeIn", kCloseSeconds, [&darkLayer, dark](float t) { darkLayer.color.a = dark * t; }})
      .AddState(
          {"Fading", kCloseSeconds, [&darkLayer, dark](float t) { darkLayer.color.a = dark * (1 - t); }})
      .AddRule("* -> Fading if FadeOut");

  auto& animation = screen.With<PopupAnimation>();
  animation.BlackLayImage = darkLayer;
  animation.WindowContent = window;
  return animation;
}

}  // namespace BlockPuzzle
