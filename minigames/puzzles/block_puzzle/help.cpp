/*
 * Builds the first-time help and runs it: a popup that explains a mode, and a hand that shows how
 * to drag a shape. The screens are registered as templates, and InGameHelp spawns them by name
 * through the StackManager and keeps the current one in helpObject. A popup that closes reports to
 * GamePlay through HelpPopup::OnDisable. The hand runs as an endless routine in HelpClassic, which
 * lifts the first shape and the countdown above the shade and lowers the countdown again when it
 * is disabled.
 */
#include "minigames/puzzles/block_puzzle/help.h"

#include "engine/engine.h"
#include "engine/render/still.h"
#include "engine/render/still_screens.h"
#include "minigames/puzzles/block_puzzle/game_play.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "minigames/puzzles/block_puzzle/tuning.h"
#include "minigames/puzzles/block_puzzle/widgets.h"

namespace BlockPuzzle {
namespace {

constexpr std::string_view kHandScreen = "Help-Classic";
constexpr float kShade = 0.45f;  // the hint's dimmer's alpha

// An empty name means that the mode has no help screen, which is what HasScreen tests. No mode may
// use the hand's name, since IsExplainingMode tells the two kinds apart by it.
std::string_view ScreenOf(GameMode mode) {
  if (mode == GameMode::TIMED) return "Help-TimeMode";
  if (mode == GameMode::BLAST) return "Help-Bomb-Mode";
  return mode == GameMode::ADVANCE ? "Help-Advance-Mode" : "";
}

Object& AddHandHelp(Object& canvas) {
  Object& screen = canvas.Add("help").Stretch();
  screen.With<Canvas>(Depth::kHelp);
  auto& help = screen.With<HelpClassic>();
  // A picture of the game under it stands in for all that the shade hides, which darkens by its own colour
  // so that it covers the screen while it fades in too.
  help.shade = screen.Add("shade").Stretch().With<Still>(kInk.WithAlpha(0));
  help.shade->isOverPlay = true;
  // The shade stays outside this group, so it can stop at an alpha of 0.45 while the words and the
  // hand go on to 1.
  Object& hint = screen.Add("hint").Stretch();
  help.group = hint.With<Group>();
  // Invisible until Demonstrate has put the hand in its starting place.
  help.group->alpha = 0;
  hint.Add("txtHelp").At(0, 250).With<Label>("Drag a shape\nonto the board!", Outlined(96));
  Object& front = hint.Add("front").Stretch();
  front.With<Canvas>(Depth::kHand);
  help.handImage = front.Add("handImage").SetScale(0.8f).With<Image>("ui/hand").Owner();
  return screen;
}

Object& AddModeHelp(Object& canvas, GameMode mode) {
  const ModeCard& card = TuningOf(canvas).CardOf(mode);
  const Popup popup = AddPopup(canvas, "help", card.title, 1020);
  popup.screen.With<HelpPopup>();

  // A mode with a countdown shows a sample bar at 85, so its emblem moves up from 210 to 255 and
  // shrinks from 1.6 to 1.25 to clear it.
  const bool showsBar = HasTimer(mode);
  Object& emblem = popup.window.Add("emblem").At(0, showsBar ? 255 : 210).SetScale(showsBar ? 1.25f : 1.6f);
  emblem.With<Image>(card.emblem);
  emblem.With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 5});
  if (showsBar) {
    Object& bar = popup.window.Add("timer").At(0, 85);
    auto& timer = bar.With<Timer_Help>();
    timer.imageProgress = ProgressBar(bar, 600);
    timer.SetTime(timer.MaxTimeCounter);
  }
  AddPanelText(popup.window.Add("txtHelp").At(0, -110).Size(740, 290), card.help, 58);
  // The tap merely deactivates the screen; the game hears of it from HelpPopup::OnDisable.
  OnTap(TextButton(popup.window.Add("btnClose").At(0, -370), "GOT IT"),
        [&screen = popup.screen] { ExtentionMethods::Deactivate(screen); });
  return popup.screen;
}

}  // namespace

void RegisterHelpScreens() {
  const auto address = [](std::string_view name) {
    return fmt::format("{}{}", StackManager::kScreenFolder, name);
  };
  Templates::Register(address(kHandScreen), AddHandHelp);
  for (const GameMode mode : kGameModes) {
    // Without this test a mode that has no screen would be registered under the bare folder
    // prefix.
    if (!InGameHelp::HasScreen(mode)) continue;
    Templates::Register(address(ScreenOf(mode)),
                        [mode](Object& canvas) -> Object& { return AddModeHelp(canvas, mode); });
  }
}

bool InGameHelp::HasScreen(GameMode mode) { return !ScreenOf(mode).empty(); }

bool InGameHelp::IsExplainingMode() const {
  // A closed popup may still be referenced here, hence the test for being active as well as
  // present.
  return helpObject && helpObject->IsActive() && helpObject->name != kHandScreen;
}

// Expects a mode for which HasScreen holds. The countdown is held before the screen appears, and
// nothing here starts it again: that follows from the popup's closing.
void InGameHelp::StartHelp() {
  gamePlay->PauseTimer();
  helpObject = StackManager::Instance()->SpawnUIScreen(ScreenOf(gamePlay->mode));
}

void InGameHelp::ShowBasicHelp() {
  RemoveScreen();
  helpObject = StackManager::Instance()->SpawnUIScreen(kHandScreen);
  // The hand becomes a child of the game's own screen, with its local placement unchanged.
  helpObject->SetParent(Owner(), Object::Keep::Local);
  gamePlay->isHelpOnScreen = true;
}

void InGameHelp::StopHelp() {
  RemoveScreen();
  // Stored here rather than in RemoveScreen, so a game destroyed while the hand is still showing
  // does not count the lesson as learnt.
  Store::SetInt(kBasicHelpKey, 1);
  gamePlay->isHelpOnScreen = false;
}

void InGameHelp::RemoveScreen() {
  if (!helpObject) return;
  // Left on the stack, its name would keep the back key from the game.
  if (const auto screens = StackManager::Instance()) screens->Pop(helpObject->name);
  // The member is emptied before the object is destroyed, so whatever the destruction sets off
  // finds no help screen, and a second call returns at the top.
  std::exchange(helpObject, {})->Destroy();
}

Routine HelpClassic::Demonstrate() {
  co_await Wait{1};
  const GamePlay& game = GamePlay::Instance();
  Object& container = game.spawner->ShapeContainers.at(0);
  const Vec2 firstPosition = Vec2(container.WorldPosition()) + Vec2(0.2f, -0.4f);
  const Vec2 secondPosition = game.Owner().Find("Game-Content")->WorldPosition();
  // The first container may be empty, in which case there is no shape to raise and the hand moves
  // alone.
  if (auto* shape = container.GetBelow<ShapeInfo>()) shape->SetOrder(Depth::kShownShape);
  // The countdown goes on under the hint, and so stands in front of the picture.
  if (game.timeSlider) game.timeSlider->Owner().Get<Canvas>()->order = Depth::kShownShape;

  handImage->SetWorldPosition(firstPosition);
  // The picture is taken after the shape and the countdown have been raised and before the shade
  // begins to darken.
  StillScreens::Take(*this);
  // Not awaited, so the shade darkens during the same half second in which the words and the hand
  // appear.
  Animate(*shade).Fade(kShade, 0.5f);
  co_await Animate(*group).Fade(1, 0.5f);
  // Runs until the routine is stopped from outside. One round takes 3.5 seconds: a second's rest,
  // a second to the board, another rest and half a second back.
  for (;;) {
    co_await Animate(handImage).MoveInWorld(secondPosition, 1).Delay(1).Eased(Ease::InOutQuad);
    co_await Animate(handImage).MoveInWorld(firstPosition, 0.5f).Delay(1);
  }
}

void HelpClassic::OnDisable() {
  StillScreens::Close(*this);
  const auto game = GamePlay::Instance();
  // The same order that AddHeader gives the bar; the two have to be changed together.
  if (game && game->timeSlider) game->timeSlider->Owner().Get<Canvas>()->order = Depth::kShape - 1;
}

void HelpPopup::OnDisable() {
  const auto game = GamePlay::Instance();
  // Destroying the screen disables it too, and that must not be taken for the player closing it.
  if (game && !Owner().IsDoomed()) game->OnHelpPopupClosed();
}

}  // namespace BlockPuzzle
