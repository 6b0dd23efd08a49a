/*
 * Assembles the puzzle's scene in code: the managers, the town in the background, the main menu
 * and the popups. BuildScene first registers the templates of the game and help screens, which are
 * spawned later by name, and then builds the lasting screens once and stores them in the
 * StackManager. Buttons capture that manager by reference and look up their target at the tap, so
 * a screen can lead to one that is built after it. The main screen goes on the camera's canvas
 * with the town, while the popups get a canvas of their own above the shell's overlay.
 */
#include "minigames/puzzles/block_puzzle/scene.h"

#include "core/level_manager.h"
#include "engine/app/app.h"
#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/audio.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/game_play.h"
#include "minigames/puzzles/block_puzzle/help.h"
#include "minigames/puzzles/block_puzzle/screens.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "minigames/puzzles/block_puzzle/theme.h"
#include "minigames/puzzles/block_puzzle/tuning.h"
#include "minigames/puzzles/block_puzzle/widgets.h"
#include "platform/platform.h"

namespace BlockPuzzle {
namespace {

using ExtentionMethods::Activate;
using ExtentionMethods::Deactivate;

// Pairs a sprite with a theme tag, by which UIImageColor colours it, and returns the object so
// that calls can be chained.
Object& Themed(Object& object, Sprite sprite, std::string tag) {
  object.With<Image>(std::move(sprite));
  return object.With<UIImageColor>(std::move(tag)).Owner();
}

// The game screen finds "sky", "ground/skyline" and "ground/houses" by these names to leave their
// covered parts undrawn, so a new name here needs the same change in HideTown.
void AddTown(Object& canvas) {
  Object& town = canvas.Add("town").Stretch();
  town.With<Canvas>(Depth::kTown);
  // The sky pales towards the horizon in one fill, rather than under a second one over all of it.
  town.Add("sky").Stretch().With<Gradient>(kWhite, kWhite).Owner().With<ThemeGradient>("Sky", "Horizon");
  // A fixed seed gives the same sky each time the scene is built.
  Rng scatter(5);
  for (int i = 0; i < 22; ++i) {
    // Each star has its own strip, a 22nd of the width, so the stars spread without clumping: star
    // 11 lands between 0.5 and about 0.545. The braces also fix the order of the two draws, on
    // which the pattern depends. The divisor has to equal the loop's count.
    Object& star = town.Add("star").Anchor({(i + scatter.Value()) / 22, scatter.Range(0.4f, 0.99f)});
    Themed(star.SetScale(scatter.Range(0.2f, 0.5f)), "ui/sparkle", "Stars");
    star.With<Idle>(
        Idle::Motion{.pulse = 0.35f, .seconds = scatter.Range(2.0f, 4.0f), .phase = scatter.Value()});
  }
  for (const Vec2 anchor : {Vec2(0.1f, 0.82f), Vec2(0.93f, 0.62f), Vec2(0.16f, 0.47f)}) {
    // The anchor's height doubles as the phase, so the three clouds drift out of step.
    Themed(town.Add("cloud").Anchor(anchor), "ui/cloud", "Clouds")
        .With<Idle>(Idle::Motion{.bob = {36, 0}, .seconds = 11, .phase = anchor.y});
  }

  // Raised above the banner's strip at the bottom edge, so the banner does not cover the houses.
  Object& ground = town.Add("ground").Anchor(kBottom).SetY(kBannerHeight + 20);
  Themed(ground.Add("skyline"), "block_town/skyline", "Skyline");
  // Hung from its top edge, the lawn reaches from 30 down to 230 units below the ground line and
  // so fills the strip under the houses.
  Themed(ground.Add("lawn").SetY(-30).Size(1080, 200).Pivot(kTop), Sprite::White(), "Lawn");
  Themed(ground.Add("houses"), "block_town/houses", "Houses");
  Themed(ground.Add("windows"), "block_town/windows", "Windows");
}

void AddTitle(Object& screen) {
  Object& light = screen.Add("light").At(350, 585).SetScale(0.85f);
  light.With<Idle>(Idle::Motion{.sway = 6, .seconds = 5});
  // The sun with its rays and the moon share one spot under different tags, so the theme's colours
  // for Day and Night decide what is seen there.
  Themed(light.Add("rays"), "block_town/sun_rays", "Day").With<Idle>(Idle::Motion{.spin = 10});
  Themed(light.Add("sun"), "block_town/sun", "Day");
  Themed(light.Add("moon"), "block_town/moon", "Night");

  const std::pair<const char*, const char*> cast[] = {
      {"red", "calm"}, {"yellow", "happy"}, {"green", "wow"}, {"blue", "calm"}};
  for (int i = 0; i < Count(cast); ++i) {
    AddMascot(screen, cast[i].first, cast[i].second)
        .At(-315 + 210 * i, 375)
        .With<Idle>(Idle::Motion{.bob = {0, 14}, .sway = 5, .seconds = 2, .phase = i / 4.0f});
  }
  screen.Add("txtTitle").SetY(160).Size(1000, 200).With<Label>("BLOCK PUZZLE", Outlined(150));
}

// Built hidden, like the mode choice. At this point the manager's references to the other screens
// may still be unset, which does no harm because the handlers read them at the tap.
Object& AddMainScreen(Object& canvas, StackManager& screens) {
  Object& screen = canvas.Add("MainScreen").Stretch().Hidden();
  AddTitle(screen);
  AddCoinBalance(screen.Add("coins").Anchor(kTop).SetY(-114));

  Object& play = screen.Add("btnPlay").SetY(-55);
  OnTap(TextButton(play, "PLAY", Hue::Green, {600, 190}, "ui/play"),
        [&screens] { Activate(screens.selectModeScreen); });
  play.With<Idle>(Idle::Motion{.pulse = 0.03f});

  Object& options = screen.Add("OptionPanel").SetY(-275);
  const auto option = [&](std::string name, int slot, Sprite glyph) -> Button& {
    // Slots count from the middle, so -2 to 2 place the five buttons from -360 to 360.
    return RoundButton(options.Add(std::move(name)).SetX(slot * 180), std::move(glyph), Hue::Blue);
  };
  OnTap(option("btnSettings", -2, "ui/settings"), [&screens] { Activate(screens.settingsScreen); });
  OnTap(option("btnRate", -1, "blocks/rate"), [] { GameInfo::Instance()->OpenReview(); });
  OnTap(
      option("btnLanguage", 0, "blocks/language"), [&screens] { Activate(screens.selectLanguageScreen); },
      false);
  OnTap(option("btnMessages", 1, "blocks/messages"), [] {});
  OnTap(option("btnShare", 2, "blocks/share"), [] {});
  return screen;
}

Button& AddModeCard(Object& card, const ModeCard& mode) {
  card.Size(920, 236).With<Image>("ui/card");
  Object& tile = card.Add("tile").At(-316, 8).Size(240, 172);
  tile.With<Image>("ui/rounded").Tint(mode.color);
  tile.Add("emblem").Size(200, 146).With<Image>(mode.emblem, Image::Fit::Contain);
  // Takes the style by value, so the change of alignment stays within the call. At 135 and 590
  // wide, the text runs from -160 to 430: right of the tile, which ends at -196, and inside the
  // card, which ends at 460.
  const auto text = [&](std::string name, float y, std::string words, TextStyle style) {
    style.align = kLeft;
    card.Add(std::move(name)).At(135, y).Size(590, 90).With<Label>(std::move(words), style);
  };
  text("txtTitle", 46, mode.title, Plain(78));
  text("txtBlurb", -34, mode.blurb, Plain(46, Color::Hex(0x7a6a92)));
  // Makes the whole card the button; the caller attaches the tap.
  return Clickable(card);
}

Object& AddSelectMode(Object& canvas) {
  Object& screen = canvas.Add("SelectMode").Stretch().Hidden();
  screen.With<Canvas>(Depth::kPopup);
  AddStillScreen(screen, 0.85f);
  Object& cards = screen.Add("cards");
  auto& select = screen.With<SelectMode>();
  select.cards = cards.With<Group>();

  Ribbon(cards.Add("title").SetY(640), "Choose a mode", 800);
  // Child 0 is the title, so it has to be the first thing added to the cards.
  PopIn(cards.Child(0));
  for (int i = 0; i < Count(kGameModes); ++i) {
    const GameMode mode = kGameModes[i];
    // Cards are 236 high and 246 apart, which leaves a gap of 10: the first is at 420, the second
    // at 174.
    Object& card = cards.Add(fmt::format("btn{}", ModeName(mode))).SetY(420 - 246 * i);
    // The mode is captured by value because it is a local of the loop, whereas the SelectMode
    // component lives on the screen and can be held by reference.
    OnTap(AddModeCard(card, TuningOf(canvas).CardOf(mode)), [&select, mode] { select.OnModeChosen(mode); });
    card.With<TweenPlayer>([i](Tweener it) {
      // With From, the given position is the start and the card's own place the end. Even cards
      // come from the right and odd ones from the left, each taking 0.09 seconds longer than the
      // one before: 0.45, 0.54, 0.63.
      return it.MoveX(i % 2 ? -1100 : 1100, 0.45f + 0.09f * i).From().Eased(Ease::OutBack, 0.8f);
    });
  }
  Object& close = cards.Add("btnClose").At(440, 650).SetScale(0.85f);
  OnTap(RoundButton(close, "ui/close", Hue::Red), [&screen] { Deactivate(screen); });
  PopIn(close);
  return screen;
}

// Gives the popups' main buttons one size. The callers space them 200 apart, which leaves 40
// between buttons 160 high.
Button& WideButton(const Popup& popup, std::string name, float y, std::string text, Hue hue,
                   Sprite glyph = {}) {
  return TextButton(popup.window.Add(std::move(name)).SetY(y), std::move(text), hue, {600, 160},
                    std::move(glyph));
}

Object& AddSettings(Object& canvas, StackManager& screens) {
  const Popup popup = AddPopup(canvas, "Settings", "Settings", 900);
  AddCloseButton(popup);
  AddSwitches(popup.window.Add("switches").SetY(230));
  OnTap(WideButton(popup, "btnLanguage", -70, "Language", Hue::Blue, "blocks/language"), [&screens] {
    // The language screen opens before the settings close, so there is no moment with neither of
    // them open.
    Activate(screens.selectLanguageScreen);
    Deactivate(screens.settingsScreen);
  });
  OnTap(WideButton(popup, "btnRate", -270, "Rate", Hue::Yellow, "blocks/rate"), [] {});
  return popup.screen;
}

Object& AddSelectLanguage(Object& canvas) {
  const Popup popup = AddPopup(canvas, "SelectLanguage", "Language", 460);
  AddCloseButton(popup);
  // With a single language there is nothing to switch, and the choice just closes the screen.
  OnTap(WideButton(popup, "btnEnglish", -30, "English", Hue::Green, "ui/check"),
        [&screen = popup.screen] { Deactivate(screen); });
  return popup.screen;
}

Object& AddPaused(Object& canvas) {
  const Popup popup = AddPopup(canvas, "Paused", "Paused", 1080);
  auto& paused = popup.screen.With<PausedScreen>();
  AddSwitches(popup.window.Add("switches").SetY(325));
  // Resuming is no more than closing the screen, while the other two buttons go through methods of
  // PausedScreen.
  OnTap(WideButton(popup, "btnClose", 30, "Resume", Hue::Green, "ui/play"),
        [&paused] { Deactivate(paused.Owner()); });
  OnTap(WideButton(popup, "btnReset", -170, "Reset", Hue::Yellow, "ui/replay"),
        [&paused] { paused.OnReset(); });
  OnTap(WideButton(popup, "btnHome", -370, "Home", Hue::Blue, "ui/home"), [&paused] { paused.OnHome(); });
  return popup.screen;
}

Object& AddQuitConfirm(Object& canvas, StackManager& screens) {
  const Popup popup = AddPopup(canvas, "Quit-Confirm-Game", "Quit?", 940);
  AddMascot(popup.window, "blue", "sad").SetY(235).With<Idle>(Idle::Motion{.sway = 5});
  AddPanelText(popup.window.Add("txtQuestion").SetY(65), "Close the game?", 62);
  OnTap(WideButton(popup, "btnStay", -110, "Stay", Hue::Green),
        [&screen = popup.screen] { Deactivate(screen); });
  // The quit is delayed by half a second, and the StackManager carries the wait, not the popup.
  OnTap(WideButton(popup, "btnQuit", -310, "Quit", Hue::Red), [&screens] { screens.After(0.5f, App::Quit); });
  return popup.screen;
}

Object& AddRescue(Object& canvas) {
  const Popup popup = AddPopup(canvas, "Rescue", "", 1000);
  auto& rescue = popup.screen.With<Rescue>();
  // The title is built empty, and its label is handed to Rescue to hold the reason. AddPopup names
  // that label, so the lookup depends on "txtTitle".
  rescue.txtRescueReason = popup.window.Find("txtTitle")->Get<Label>();
  AddMascot(popup.window, "yellow", "wow").SetY(250).With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 6});
  rescue.txtOffer = AddPanelText(popup.window.Add("txtOffer").SetY(30).Size(680, 180), "", 62);
  // No tap is attached here: both buttons are handed to Rescue, and what they do is left to that
  // component.
  rescue.btnKeepGoing = WideButton(popup, "btnKeepGoing", -190, "Keep Going", Hue::Green, "ui/play");
  rescue.btnNoThanks = LinkButton(popup.window.Add("btnNoThanks").SetY(-360), "No Thanks");
  return popup.screen;
}

Object& AddGameOver(Object& canvas, StackManager& screens) {
  const Popup popup = AddPopup(canvas, "GameOver", "Game Over", 1080);
  Object& window = popup.window;
  auto& over = popup.screen.With<GameOver>();
  // Added to the screen and not to the window, so the balance stays at the top edge whatever the
  // window's size.
  AddCoinBalance(popup.screen.Add("coins").Anchor(kTop).SetY(-114));
  AddMascot(window, "red", "sad").SetY(310).With<Idle>(Idle::Motion{.sway = 5, .seconds = 2.4f});
  over.txtScore = window.Add("txtScore").SetY(95).Size(720, 200).With<Label>("", Outlined(170, kYellow));
  over.objNewBest = window.Add("objNewBest").At(255, 270).SetAngle(-12);
  over.objNewBest->With<Image>("blocks/burst");
  over.objNewBest->Add("txtNewBest").With<Label>("NEW\nBEST", Outlined(50));
  over.objNewBest->With<Idle>(Idle::Motion{.pulse = 0.07f, .seconds = 0.9f});

  // Builds one line of the results, with icon and caption on the left and an empty value aligned
  // right, and returns the value's label so that GameOver can fill it in.
  const auto row = [&](float y, Sprite icon, std::string caption, std::string name) -> Label& {
    window.Add("icon").At(-265, y).Size(84, 84).With<Image>(std::move(icon), Image::Fit::Contain);
    AddPanelText(window.Add("caption").At(-200, y), std::move(caption), 60).style.align = kLeft;
    Label& value = AddPanelText(window.Add(std::move(name)).At(305, y), "", 68);
    value.style.align = kRight;
    return value;
  };
  over.txtBestScore = row(-75, "blocks/mode_challenge", "Best", "txtBestScore");
  over.txtCoinReward = row(-185, "ui/coin", "Reward", "txtCoinReward");

  OnTap(RoundButton(window.Add("btnHome").At(-270, -380), "ui/home", Hue::Blue), [&screens] {
    Activate(screens.mainMenu);
    Deactivate(screens.gameOverScreen);
  });
  OnTap(TextButton(window.Add("btnReplay").At(95, -380), "Replay", Hue::Green, {500, 160}, "ui/replay"),
        [&screens] {
          // The new game is brought up first and the result closed after it, the same order as on
          // the way home.
          screens.ActivateGamePlay();
          Deactivate(screens.gameOverScreen);
        });
  return popup.screen;
}

// Ahead of the screens, which read their settings as soon as they are enabled.
void AddManagers(Object& root) {
  root.With<UIThemeManager>();
  root.With<CurrencyManager>().InitialCoinBalance = TuningOf(root).InitialCoinBalance;
  root.With<GameInfo>().ReviewURL = Platform::Get().settings.storeLink;

  auto& audio = root.With<AudioManager>();
  audio.audioSource = root.With<AudioSource>();
  audio.clickSound = "blocks/click";
  audio.gameOverSound = "blocks/game_over";
  // Music plays from a source on its own object, so its volume of 0.6 leaves the effects on the
  // root's source untouched.
  Object& music = root.Add("BackgroundMusic");
  music.With<AudioSource>().volume = 0.6f;
  music.With<BackgroundMusic>().BGMusicMain = "blocks/music";
}

}  // namespace

void BuildScene(Scene& scene) {
  // The game screen is not built here: it is made from this template on demand, and so takes the
  // mode chosen by then.
  Templates::Register(fmt::format("{}GamePlay", StackManager::kScreenFolder), AddGamePlay);
  RegisterHelpScreens();

  Object& root = scene.Add("BlockPuzzle");
  root.With<Pelquin::LobbyManager>();
  root.Add("camera").At(0, 0, -10).With<Camera>().size = 5;
  AddManagers(root);

  Object& canvas = root.Add("UICanvas").With<Canvas>(0, Canvas::Mode::Camera).Owner();
  // The shell's overlay is drawn over every camera: a dim must stand over it to cover its buttons.
  Object& popups = root.Add("UIPopups").With<Canvas>(CanvasOrder::kEndScreen).Owner();
  auto& controller = root.With<GameController>();
  // The controller gets both canvases, since screens live on either: the town and the menu on this
  // one, the popups on the other.
  controller.UICanvas = canvas;
  controller.popupCanvas = popups;
  auto& input = root.With<InputManager>();
  // One Group on each canvas gives the InputManager a handle on all that the canvas holds, menu
  // and popups separately.
  input.eventSystem = canvas.With<Group>();
  input.popupEventSystem = popups.With<Group>();
  // Added before the menu, and under the name that a game screen on this canvas looks for when it
  // hides the covered parts.
  AddTown(canvas);

  // The manager has to exist before the screens, whose buttons keep a reference to it, and must
  // live as long as they do.
  auto& screens = root.With<StackManager>();
  screens.mainMenu = AddMainScreen(canvas, screens);
  screens.selectModeScreen = AddSelectMode(popups);
  screens.settingsScreen = AddSettings(popups, screens);
  screens.selectLanguageScreen = AddSelectLanguage(popups);
  screens.pauseSceen = AddPaused(popups);
  screens.recueScreen = AddRescue(popups);
  screens.gameOverScreen = AddGameOver(popups, screens);
  screens.quitConfirmGameScreen = AddQuitConfirm(popups, screens);
}

}  // namespace BlockPuzzle
