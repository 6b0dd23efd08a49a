/*
 * Checks how the shell's screens open, close, cover one another and hand control back, first on a
 * bare canvas and then in the whole booted app. The bare tests log events into a string and
 * compare their order; the others load a level, open its win or lose screen and read what shows,
 * what was logged and what was heard. Asking for events or sounds also clears them, so a lone
 * Heard() marks a fresh start. The still tests put a drawable that counts its draws into a level
 * or screen, which tells live drawing from a picture standing in for it. Fakes of platform
 * services go in after Boot and before the click that reaches them.
 */
#include <thread>

#include "core/camera_components.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "core/vibration.h"
#include "engine/input/screen.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/still.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "engine/ui/recycling_list.h"
#include "platform/platform.h"
#include "services/ads/ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/camera_shake.h"
#include "shell_ui/device_camera.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/level_list.h"
#include "shell_ui/loading_canvas.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/overlays.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/rate_popup.h"
#include "shell_ui/screen_scalers.h"
#include "shell_ui/settings_popup.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_in_game.h"
#include "shell_ui/ui_toggle.h"
#include "tests/shell_ui/shell_test.h"

namespace {

using namespace Pelquin;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using namespace std::chrono_literals;

// Each test starts with the screen open, its entrance finished and "open " already in the log, so
// expected logs begin with that word.
class ScreenBase : public testing::Test {
 protected:
  // The listeners are added before Show, or the first opening would be missing from the log.
  ScreenBase() {
    screen.ActionOpen.Add(scene, [this] { log += "open "; });
    screen.ActionClose.Add(scene, [this] { log += "closing "; });
    screen.OnClose.Add(scene, [this] { log += "closed "; });
    Clickable(panel).clicked.Add(scene, [this] { log += "click "; });
    screen.Show(true);
    driver.Wait(0.5f);
  }

  // Members are made in the order they are declared, and these build on one another: the scene
  // needs the driver, the screen needs the scene and the panel needs the screen.
  Driver driver;
  Scene& scene = Scenes::Load("test", [](Scene& s) { s.With<Canvas>(); });
  UICanvas& screen = AddScreen(scene, "screen").With<UICanvas>();
  Object& panel = PopIn(screen.Owner().Add("panel").Size(400, 400));
  std::string log;
};

TEST_F(ScreenBase, AnAnimatedCloseRewindsTakesNoClicksAndIsTheOnlyOneToRaiseOnClose) {
  screen.OnBackPressed();
  // The tap falls on a panel that is still visible but closing, so no "click " may appear in the
  // log.
  driver.Tap(panel);
  driver.Wait(0.2f);
  // Halfway through the close the object is still active for its animation, while IsShow already
  // says no.
  EXPECT_TRUE(screen.Owner().IsActive() && !screen.IsShow());
  EXPECT_LT(panel.Scale().x, 1);
  driver.Wait(0.2f);
  EXPECT_FALSE(screen.Owner().IsActive());

  // The second opening and the second close change nothing, so these four calls add just "open
  // closing ". A close without animation does not raise OnClose, and asking for an animated one
  // afterwards doesn't make up for it.
  screen.Show(true);
  screen.Show(true);
  screen.Show(false, false);
  screen.Show(false, true);
  EXPECT_FALSE(screen.Owner().IsActive());
  EXPECT_EQ(log, "open closing closed open closing ");
}

TEST_F(ScreenBase, ReopeningCallsOffTheClose) {
  screen.OnBackPressed();
  driver.Wait(0.1f);
  screen.Show(true);
  // Long enough for the abandoned close to have finished. Had it gone on, the screen would be
  // inactive, "closed " would be logged and the tap would miss.
  driver.Wait(1);
  driver.Tap(panel);
  EXPECT_EQ(log, "open closing open click ");
  EXPECT_EQ(panel.Scale().x, 1);
}

TEST_F(ScreenBase, OnlyAScreenThatIsNotDisabledIsDestroyed) {
  const Ref<UICanvas> watched = screen;
  screen.isDestroyWhenClosed = true;
  // The round that disables comes first because the screen survives it. With both flags set,
  // disabling wins; in the second round the screen is destroyed, though OnClose is still raised.
  for (const bool disables : {true, false}) {
    screen.isDisableWhenClosed = disables;
    screen.Show(true);
    screen.OnBackPressed();
    driver.Wait(1);
    EXPECT_EQ(static_cast<bool>(watched), disables);
  }
  EXPECT_THAT(log, testing::EndsWith("closed "));
}

TEST_F(ScreenBase, AToggleSwapsItsSpriteAndTellsOnlyOfLoudChanges) {
  Object& object = scene.Add("switch").At(0, 600);
  const Image& image = object.With<Image>("ui/star_empty");
  object.With<Toggle>();
  auto& toggle = object.With<UIToggle>("ui/star", "ui/heart");
  toggle.onEvent.Add(scene, [this] { log += "on"; });
  toggle.offEvent.Add(scene, [this] { log += "off"; });
  driver.Frames();
  // The object keeps the sprite it was made with until the toggle first changes; setting the
  // toggle up doesn't replace it.
  EXPECT_EQ(image.sprite.Address(), "ui/star_empty");
  driver.Tap(object);
  EXPECT_EQ(image.sprite.Address(), "ui/star");
  // A silent change still swaps the sprite, here to the one for off, but raises no event: the log
  // has "on" and no "off".
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(image.sprite.Address(), "ui/heart");
  EXPECT_EQ(log, "open on");
}

TEST(ScreenScalers, ActOnlyOnScreensTallerThanTheirOwn) {
  // At 1920 high all four leave the scale at 1. At 2400 the first grows by 2400 / 1920 = 1.25 and
  // the second shrinks by the inverse, 0.8. The expected values follow the order in which the
  // children are added.
  for (const auto& [height, expected] :
       {std::pair{1920, std::array{1.0f, 1.0f, 1.0f, 1.0f}}, {2400, {1.25f, 0.8f, 0.8542f, 0.9167f}}}) {
    Driver driver({.size = {1080, height}});
    const Scene& scene = Scenes::Load("test", [](Scene& s) {
      s.Add("").With<ScaleFollowScreen>();
      s.Add("").With<ScaleNguocScreen>();
      s.Add("").With<ScaleNguocBrainrot>();
      s.Add("").With<ScaleNguocFruit>();
    });
    driver.Frames(2);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(scene.Child(i).Scale().x, expected[i], 1e-4);
  }
}

class ShellScreens : public ShellTest {
 protected:
  // Finds a card among those in the scene and returns null if the level has none there. Pick uses
  // the result directly, so it needs a level whose card the list has built.
  static ItemChooseLevel* CardOf(LEVEL_NAME level) {
    for (ItemChooseLevel* card : Scenes::FindAll<ItemChooseLevel>()) {
      if (card->LevelName == level) return card;
    }
    return nullptr;
  }

  void Pick(LEVEL_NAME level) {
    player->Tap(*CardOf(level)->btnChoose);
    player->AwaitLevel();
  }

  // A banner that arrives takes the rectangle ad's place, so let none be on its way or be asked for.
  void SettleBanners() {
    player->Wait(10);
    PelquinAdManager::InitCappingTime();
  }

  // The wait takes the screen past its photo and its entrance, so its buttons can be checked or
  // clicked next.
  void Win() {
    InLevel<UIGameWin>().Show(true, true);
    player->Wait(0.8f);
  }
};

TEST_F(ShellScreens, TheWaitingOverlayTimesOutFromItsLatestShowing) {
  Boot();
  UI::WaitingCanvas& waiting = UI::WaitingCanvas::Instance();
  int timeouts = 0;
  for (int i = 0; i < 2; ++i) {
    // The first showing would time out at 1.0 seconds and the second, begun at 0.7, at 1.7. So the
    // overlay is still up at 1.4 and gone at 1.8, with a single timeout counted.
    waiting.Show(
        "", [&] { ++timeouts; }, 1);
    player->Wait(0.7f);
  }
  EXPECT_TRUE(waiting.IsShow());
  player->Wait(0.4f);
  EXPECT_FALSE(waiting.IsShow());
  waiting.Show(
      "", [&] { ++timeouts; }, 1);
  // Hiding the overlay calls its timeout off: the count stays at 1 long after the second had
  // passed.
  waiting.Hide();
  player->Wait(2);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(ShellScreens, TheListEndsInAHalfRowAndPointsAtTheFirstGameUntilAnyIsPicked) {
  Boot();
  EXPECT_THAT(Events(), Contains("play_more_game_at_1"));
  EXPECT_TRUE(CardOf(LVL_BRAINROT_MERGE_1)->ObjHand->IsActive());
  Pick(LVL_TOOTH);
  EXPECT_EQ(Game().levelNow, LVL_TOOTH);
  EXPECT_EQ(Store::GetInt("ChooseLevel2"), 1);
  EXPECT_EQ(Store::GetInt("Number_Open_Game"), 2);
  Click("btnHome");
  EXPECT_FALSE(Shows("ObjHand"));
  // Covers what was logged since the last call, so the event found at the start no longer counts
  // and a new one would show.
  EXPECT_THAT(Events(), AllOf(Contains("LVL_TOOTH"), Not(Contains(StartsWith("play_more_game")))));

  player->Drag({540, 500}, {540, 1500});
  player->Wait(1);
  // Row 3 is the fourth. A single card in it is the half row at the list's end, which the drag
  // must have reached without picking a game.
  const Object* lastRow = UIChooseLevelOnly::Ins()->scroller->Row(3);
  ASSERT_TRUE(lastRow);
  EXPECT_EQ(lastRow->AllBelow<ItemChooseLevel>().size(), 1u);
  EXPECT_FALSE(Game().IsLevelLoading());
}

TEST_F(ShellScreens, OnlyTheFirstPickOfARunIsFreeOfAnInterstitial) {
  Boot();
  for (const bool showsAd : {false, true}) {
    // The clock moves on by the same amount in both rounds, so elapsed time isn't what separates
    // the free first pick from the second. The count is compared with a bool: 0, then 1.
    Clock::Advance(100);
    Pick(LVL_TOOTH);
    EXPECT_EQ(std::ranges::count(Events(), "inter_level_normal"), showsAd);
    player->Home();
    player->Wait(0.5f);
  }
}

TEST_F(ShellScreens, NextWrapsRoundTheListAndWorksOnceALevel) {
  Boot();
  const std::vector<LEVEL_NAME>& list = Data().DataLevel.ListLevelChoose;
  // From the list's last game the next one is its first, so both the icon and the loaded level
  // must be that one.
  player->Level(list.back(), TypeLevelPlay::NORMAL);
  // Both values are made non-zero here so that their sum of 0 at the end shows that moving on
  // reset them.
  Game().numChooseHorizontal = 2;
  Store::SetInt("isPlaying", 1);
  UIInGameNormal& overlay = Screens().UIInGameNormal;
  EXPECT_EQ(overlay.iconNextLevel->sprite.Address(), Data().DataTexture.spriteItem[list.front()]);
  // Raised twice with no frame in between. The second must be ignored, or a game would be passed
  // over and the event logged twice.
  overlay.btnNextLevel->clicked();
  overlay.btnNextLevel->clicked();
  player->AwaitLevel();
  EXPECT_EQ(Game().levelNow, list.front());
  EXPECT_EQ(std::ranges::count(Events(), "click_next_level_normal"), 1);
  EXPECT_EQ(Game().numChooseHorizontal + Store::GetInt("isPlaying"), 0);
}

TEST_F(ShellScreens, TheOverlaysMakeRoomForGamesWithAHudOfTheirOwn) {
  Boot();
  player->Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Shows("btnNextLevel"));
  EXPECT_EQ(Driver::Get("btnHome").Position().y, -70);
  player->Level(LVL_ANIMALSOUND, TypeLevelPlay::NORMAL);
  EXPECT_EQ(Driver::Get("btnNextLevel").Position().y, -62);
  player->Level(LVL_FRUIT_MAKER, TypeLevelPlay::CHALLENGE);
  EXPECT_TRUE(Shows("btnSkip") && !Shows("txtLevel") && !Shows("btnLevel") && !Shows("UIInGameNormal"));
}

TEST_F(ShellScreens, SkippingAndKeepingGoingPassTheStepOnlyForAWatchedVideo) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  // The driver otherwise closes ads by itself. Left open, the ad can be closed early, which must
  // leave the step at 1.
  player->closesAds = false;
  Click("btnSkip");
  Click("btnCloseAd");
  EXPECT_EQ(Data().GetDisplayLevel(), 1);
  // The second tap of a double tap lands where the ad's close button comes.
  const Vec2 skip = Driver::MiddleOf(Driver::Get("btnSkip"));
  player->Tap(skip);
  player->Wait(0.15f);
  player->Tap(skip);
  // The ad must outlive the second tap: had that closed it early, there would be no reward.
  ASSERT_TRUE(player->IsAdShowing());
  player->closesAds = true;
  player->CloseAd();
  player->AwaitLevel();
  EXPECT_EQ(Text("txtLevel"), "LEVEL 2");

  InLevel<UIGameLose>().Show(true);
  // Declining plays the same step again, so the label stays at 2. Keeping going pays with a video
  // and moves it to 3.
  Click("btnNoThanks");
  player->AwaitLevel();
  EXPECT_EQ(Text("txtLevel"), "LEVEL 2");
  InLevel<UIGameLose>().Show(true);
  Click("btnKeepGoing");
  player->AwaitLevel();
  EXPECT_EQ(Text("txtLevel"), "LEVEL 3");
}

TEST_F(ShellScreens, AChallengeWinMovesOnAtOnceAndAsksForARatingFromTheThirdStep) {
  // The first win moves the stored step from 2 to 3 and asks nothing; the next win, begun at 3,
  // brings up the rating.
  Boot([] { Store::SetInt("LevelDisplay", 2); });
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  SettleBanners();
  Win();
  // The step is stored with the win itself, before btnNext is clicked, so leaving from this screen
  // doesn't lose it.
  EXPECT_EQ(Store::GetInt("LevelDisplay"), 3);
  EXPECT_TRUE(Shows("btnNext") && !Shows("btnReplay") && !Shows("btnStar1"));
  EXPECT_TRUE(AdManager::Instance()->IsShowingMrec());
  player->Snap("won");
  player->ClickWhenReady("btnNext");
  player->Wait(0.2f);
  player->Snap("curtain");
  EXPECT_FALSE(AdManager::Instance()->IsShowingMrec()) << "over the curtain";
  player->AwaitLevel();
  Win();
  EXPECT_TRUE(Shows("btnStar1"));
}

TEST_F(ShellScreens, ARatingLeftBehindInAHurryIsAskedForAtTheNextWin) {
  Boot([] { Store::SetInt("LevelDisplay", 3); });
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  // Shown without Win's wait, so that the player is gone before the rating comes up. The offer
  // must not be marked as made then, or the next win would stay silent.
  InLevel<UIGameWin>().Show(true, true);
  player->ClickWhenReady("btnNext");
  player->AwaitLevel();
  EXPECT_FALSE(Shows("btnStar1"));
  EXPECT_FALSE(Pelquin::UI::PopupRateGame::WasOffered());
  Win();
  EXPECT_TRUE(Shows("btnStar1"));
  EXPECT_TRUE(Pelquin::UI::PopupRateGame::WasOffered());
}

TEST_F(ShellScreens, AWinBehindTheCurtainDoesNotMoveOnASecondStep) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  // Skipping has already moved the step from 1 to 2 as the curtain closes. A win counted on top of
  // it would make it 3.
  Click("btnSkip");
  ASSERT_TRUE(Game().IsLevelLoading());
  Win();
  EXPECT_EQ(Store::GetInt("LevelDisplay"), 2);
}

TEST_F(ShellScreens, EveryOpeningLogsALossButNoneBehindTheCurtain) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  Heard();
  for (int opening = 0; opening < 2; ++opening) {
    // Showing an open screen again does nothing: one loss and one sound are recorded for each
    // opening, and closing it makes the next opening count anew.
    InLevel<UIGameLose>().Show(true);
    InLevel<UIGameLose>().Show(true);
    EXPECT_THAT(Events(), Contains(StartsWith("level_lose")).Times(1));
    EXPECT_THAT(Heard(), ElementsAre("shell/lose"));
    InLevel<UIGameLose>().Show(false);
  }
  InLevel<UILoseNormal>().Show(true);
  InLevel<UILoseNormal>().Show(true);
  EXPECT_THAT(Heard(), ElementsAre("shell/lose"));
  InLevel<UILoseNormal>().Show(false);
  player->Wait(0.5f);

  InLevel<UIGameLose>().Show(false);
  Click("btnSkip");
  ASSERT_TRUE(Game().IsLevelLoading());
  // Both lose screens refuse to open while another level loads, and refuse before logging the
  // loss.
  InLevel<UIGameLose>().Show(true);
  InLevel<UILoseNormal>().Show(true);
  EXPECT_FALSE(Shows("UIGameLose") || Shows("UILoseNormal"));
  EXPECT_THAT(Events(), Not(Contains(StartsWith("level_lose"))));
}

TEST_F(ShellScreens, ALoseScreenTakesThePlaysPlaceAndGivesItBackIfItClosesInPlace) {
  // The index has to be that of LVL_TOOTH, which is loaded below; otherwise the lookup of LevelKit
  // would find nothing. The entry is replaced before Boot.
  levels[2].build = [](Scene& scene) { AddKit(scene, {.instruction = "Tap!", .seconds = 30}); };
  Boot();
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    player->Level(LVL_TOOTH, mode);
    LevelKit& kit = Driver::The<LevelKit>();
    kit.Begin();
    const bool isChallenge = mode == TypeLevelPlay::CHALLENGE;
    const char* overlay = isChallenge ? "UIInGameChallenge" : "UIInGameNormal";
    // A HUD with no Group has not been faded, so it counts as fully visible.
    const auto hudAlpha = [&] { return kit.hud->Get<Group>() ? kit.hud->Get<Group>()->alpha : 1; };
    ASSERT_TRUE(Shows(overlay));

    isChallenge ? kit.uIGameLose->Show(true) : kit.uILoseNormal->Show(true);
    player->Wait(1);
    player->Snap(isChallenge ? "challenge" : "normal");
    // The loss hides both parts of the play's interface, the shell's overlay and the level's own
    // HUD, and closing in place must bring back both.
    EXPECT_FALSE(Shows(overlay));
    EXPECT_EQ(hudAlpha(), 0);

    isChallenge ? kit.uIGameLose->Show(false) : kit.uILoseNormal->Show(false);
    player->Wait(1);
    EXPECT_TRUE(Shows(overlay));
    EXPECT_EQ(hudAlpha(), 1);
  }
}

TEST_F(ShellScreens, AnEndScreenTakesNoTapOfThePlayThatItCovers) {
  Boot();
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    player->Level(LVL_TOOTH, mode);
    const bool isChallenge = mode == TypeLevelPlay::CHALLENGE;
    SCOPED_TRACE(isChallenge ? "challenge lose" : "free play win");
    ASSERT_FALSE(Shows("UIChooseLevel"));
    isChallenge ? InLevel<UIGameLose>().Show(true) : InLevel<UIGameWin>().Show(true, true);
    // Each of these buttons leads away from the level, one to the list and the other to a reload.
    // The checks below therefore look at both outcomes.
    const Button& under = isChallenge ? *InLevel<UIGameLose>().btnMoreGames : *InLevel<UIGameWin>().btnReplay;
    // The player is still tapping at the game as its end screen pops up under the finger.
    for (const double shown = Time::RealNow(); Time::RealNow() - shown < 0.3;) {
      player->Wait(0.05f);
      player->Tap(under);
    }
    EXPECT_FALSE(Shows("UIChooseLevel"));
    EXPECT_FALSE(Game().IsLevelLoading());
    // By now the screen has settled, and the same tap at the same place must work. This keeps the
    // test from passing because the button was missed.
    player->Wait(0.5f);
    player->Tap(under);
    EXPECT_TRUE(Shows("UIChooseLevel") || Game().IsLevelLoading()) << "a tap on the settled screen counts";
    if (Game().IsLevelLoading()) player->AwaitLevel();
    player->Home();
  }
}

TEST_F(ShellScreens, TheRatingTakesNoTapMeantForTheWinScreenUnderIt) {
  Boot();
  player->Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
  UI::PopupRateGame::Instance()->Show();
  const Button& noThanks = *UI::PopupRateGame::Instance()->btnNoThanks;
  for (const double shown = Time::RealNow(); Time::RealNow() - shown < 0.3;) {
    player->Wait(0.05f);
    player->Tap(noThanks);
  }
  // The popup would have gone if an early tap had reached its button.
  EXPECT_TRUE(Shows("btnStar1"));
  player->Wait(0.5f);
  player->Tap(noThanks);
  EXPECT_FALSE(Shows("btnStar1")) << "a tap on the settled popup counts";
}

TEST_F(ShellScreens, ADoubleTapOnTheWayToTheListPicksNoGame) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  InLevel<UILoseNormal>().Show(true);
  player->Wait(1);
  player->Click("btnNoThanks");
  // The second tap comes 0.15 seconds after the first, when a card of the list lies where the
  // player may tap. The fresh list must not take it as a pick.
  player->Wait(0.15f);
  player->Tap(*CardOf(LVL_TOOTH)->btnChoose);
  EXPECT_FALSE(Game().IsLevelLoading());
}

TEST_F(ShellScreens, APageDrawsNothingOfWhatItHides) {
  Boot();
  player->Click("btnShop");
  // Recorded with the shop over the list. If closing the list below leaves the count the same, the
  // list added nothing to the frame while it was hidden.
  const int overTheList = Renderer::Record();
  Screens().OpenChooseLevel(false);
  EXPECT_EQ(Renderer::Record(), overTheList);
}

TEST_F(ShellScreens, TheFourthNormalWinAsksForARating) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  for (int wins = 1; wins <= 5; ++wins) {
    Win();
    // The stored count runs 1, 2, 3, 3, 3. It stops at 3, and the fifth win must not ask again.
    EXPECT_EQ(Shows("btnStar1"), wins == 4);
    EXPECT_EQ(Store::GetInt("winNormal"), std::min(wins, 3));
    EXPECT_FALSE(Shows("btnNext") || Shows("UIInGameNormal"));
    // The rating lies over the win screen and has to go before btnReplay can be clicked.
    if (wins == 4) Click("btnNoThanks");
    Click("btnReplay");
    player->AwaitLevel();
  }
}

TEST_F(ShellScreens, ThePhotoIsTakenClearOfTheScreenAndCanBeLikedAndSaved) {
  Boot();
  auto& gallery = Fake::Install<Fake::Gallery>(Platform::Get().gallery);
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Screens().UIEmoji->TurnOnEmoji();
  EXPECT_THAT(Heard(), Contains(StartsWith("shell/praise_")));
  EXPECT_FALSE(Shows("btnNextLevel"));
  InLevel<UIGameWin>().Show(true, true);
  // While the photo is taken the screen's own parts are hidden so that they don't get into it.
  // They are back 0.6 seconds later.
  EXPECT_TRUE(Shows("imgCamThan") && !Shows("UIGameWin/objUI") && !Shows("UIGameWin/btnHome"));
  player->Wait(0.6f);
  EXPECT_TRUE(!Shows("imgCamThan") && Shows("UIGameWin/objUI") && Shows("UIGameWin/btnHome"));

  const int likes = std::stoi(Text("txtLikes"));
  EXPECT_TRUE(likes >= 8000 && likes <= 9999) << likes;
  Click("_buttonFavourite");
  EXPECT_EQ(Text("txtLikes"), fmt::format("{} LIKES", likes + 1));
  // The failure comes first: it must show no notice, and a save after it must still work.
  for (const bool succeeds : {false, true}) {
    gallery.succeeds = succeeds;
    gallery.images.clear();
    Click("btnSavePhoto");
    EXPECT_TRUE(gallery.images.empty()) << "read back and encoded in later frames, not the click's";
    // The count runs across both rounds, so it is 1 after the failure and 2 after the success. The
    // short real sleep gives the encoding thread time, which the driver's frames alone would not.
    player->Await(  // encoded on a thread of its own
        "the save", [&] { return std::this_thread::sleep_for(1ms), gallery.saves == 1 + succeeds; }, 300);
    player->Frames(2);
    EXPECT_EQ(Shows("txtNotiSaveImage"), succeeds);
    if (succeeds) {
      EXPECT_EQ(Text("txtNotiSaveImage/text"), "Saved in Photos/MiniGame");
      player->Snap("photo saved");
    }
  }
  const Picture saved = Picture::FromPng(gallery.images.at("MiniGame/minigame.png"));
  // The saved picture has the size of the whole window and not that of the frame which shows it on
  // the win screen.
  EXPECT_EQ(saved.size, Screen::WindowSize());
  EXPECT_TRUE(saved.pixels == Renderer::Read(InLevel<UIGameWin>().screenshotToImage->screenTexture).pixels)
      << "the photo as the screen shows it, right way up";
}

// Counts the frames that draw it.
class Probe : public Drawable {
 public:
  int draws = 0;
  // Stays -1 until the first draw, which no real frame number can be mistaken for.
  int64_t drawnFrame = -1;
  void Draw(Painter&) override {
    ++draws;
    drawnFrame = Time::Frame();
  }
};

// Opens a screen as its level is made, as a mode choice does, and notes the frame in which the level is
// shown.
class OpensWithTheLevel : public Component {
 public:
  Ref<UICanvas> screen;
  int64_t shownFrame = -1;

  // The screen is assigned after With has returned the component, so it can be used here but not
  // in a constructor.
  void OnCreate() override {
    screen->Show(true, false);
    Pelquin::GameManager::Instance()->WhenLevelShown(*this, [this] { shownFrame = Time::Frame(); });
  }
};

// Whether a frame recorded now draws it.
bool IsDrawn(Probe& probe) {
  // Cleared first, so that draws from earlier frames don't count, then one frame is recorded.
  // Tests can call this straight after a change, before the player's next frame.
  probe.draws = 0;
  Renderer::Record();
  return probe.draws > 0;
}

// Of the screens that the next frame fills, the share of all whose paths end with each of `ends`.
std::vector<float> FillSharesOf(Driver& player, std::initializer_list<std::string_view> ends) {
  // A threshold of 0 has every fill above it reported, and infinity ends the reporting after one
  // frame. Shares are in whole screens, and fills whose paths share an ending add up, so a sum can
  // exceed 1.
  Renderer::ExplainFillOver(0);
  player.Frames();
  Renderer::ExplainFillOver(std::numeric_limits<float>::infinity());
  std::vector<float> found(ends.size(), 0);
  for (const auto& [path, share] : Renderer::TakeFillShares()) {
    for (size_t i = 0; i < ends.size(); ++i) found[i] += path.ends_with(ends.begin()[i]) ? share : 0;
  }
  return found;
}

// The photo is opaque: its card and its frame are drawn only about it.
TEST_F(ShellScreens, TheWinScreensPhotoHidesWhatLiesUnderIt) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  InLevel<UIGameWin>().Show(true, true);
  player->Wait(1);
  const std::vector<float> shares = FillSharesOf(*player, {"body/photo", "window/frame", "window/Icon"});
  // The photo is 640 by 740, or 473600 units of area. On a screen of 1080 by 1920 that is about
  // 0.23 of the whole.
  const float screen = Screen::Size().x * Screen::Size().y, photo = 640.0f * 740 / screen;
  EXPECT_NEAR(shares[2], photo, 0.01f);
  // If the card and the frame were drawn under the photo as well, each alone would fill more than
  // the photo does.
  EXPECT_LT(shares[0] + shares[1], photo) << "the card and the frame about it, both larger than it";
}

// The shelves are opaque: the wallpaper is drawn about them, and whole while they fade.
TEST_F(ShellScreens, TheShopsWallpaperIsLeftOutUnderItsShelvesWhileTheyShow) {
  Boot();
  player->Click("btnShop");
  player->Wait(1);
  Group& fade = Driver::Get("ShopCharacter/shelves").With<Group>();
  // See-through shelves let the wallpaper show, so it must be drawn whole. This measurement is the
  // base for the two after it.
  fade.alpha = 0.5f;
  std::vector<float> shares = FillSharesOf(*player, {"ShopCharacter/backdrop", "shelves/panel"});
  const float whole = shares[0], shelves = shares[1];
  EXPECT_GT(shelves, 0.3f);
  EXPECT_LE(whole, 1 + 1e-3f);
  fade.alpha = 1;
  shares = FillSharesOf(*player, {"ShopCharacter/backdrop", "shelves/panel"});
  // If the shelves fill 0.5 of the screen, the wallpaper's share must fall by more than 0.45 once
  // they are opaque.
  EXPECT_LT(shares[0], whole - 0.9f * shelves) << "left out under the shelves";
  fade.alpha = 0.5f;
  shares = FillSharesOf(*player, {"ShopCharacter/backdrop", "shelves/panel"});
  EXPECT_NEAR(shares[0], whole, 1e-3f) << "and drawn under them again as they fade";
}

TEST_F(ShellScreens, UnderAnEndScreenTheLevelIsAStillThatThePhotoSharesUntilTheScreenGoes) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Probe& level = Game().LevelScene()->Add("probe").Size(1, 1).With<Probe>();
  player->Frames();
  EXPECT_TRUE(IsDrawn(level));
  UIGameWin& win = InLevel<UIGameWin>();
  win.Show(true, true);
  // No frame has passed since the screen opened, and the photo still needs the live level.
  EXPECT_TRUE(IsDrawn(level)) << "in the frame of the photo, whose screen comes in after it";
  player->Wait(0.6f);
  EXPECT_FALSE(IsDrawn(level));
  const Still& still = *win.Owner().GetBelow<Still>(Object::Among::All);
  ASSERT_TRUE(still.Picture());
  // The very same texture, not an equal one: a single capture serves as the photo and as the still
  // behind the screen.
  EXPECT_EQ(win.Icon->sprite.Internals().texture, still.Picture().Internals().texture);

  // A popup over it has the picture to itself, and gives it back as it goes.
  Probe& screen = win.Owner().Add("probe").Size(1, 1).With<Probe>();
  player->Frames();
  EXPECT_TRUE(IsDrawn(screen));
  Screens().uISetting->Open();
  player->Wait(0.6f);
  // The popup covers the win screen, which gives up its picture meanwhile. Neither the screen nor
  // the level is drawn live under the popup.
  EXPECT_FALSE(still.Picture());
  EXPECT_FALSE(IsDrawn(screen) || IsDrawn(level));
  Screens().uISetting->Close();
  EXPECT_TRUE(IsDrawn(screen)) << "the win screen comes back at once";
  EXPECT_FALSE(IsDrawn(level)) << "with a picture of its own";
  player->Frames();
  EXPECT_TRUE(still.Picture()) << "which is taken afresh at the end of that frame";
  EXPECT_TRUE(IsDrawn(screen));
  EXPECT_FALSE(IsDrawn(level));
}

// The curtain's picture of what lies under it takes the run's one picture over from a popup left up under
// it, which takes its own afresh once the curtain is shut.
TEST_F(ShellScreens, TheCurtainStandsInForAllUnderItAndGivesAPopupItsPictureBack) {
  Boot();
  Probe& list = Screens().UIChooseLevel->Owner().Add("probe").Size(1, 1).With<Probe>();
  Screens().uISetting->Open();
  player->Wait(0.6f);
  Probe& popup = Screens().uISetting->Owner().Add("probe").Size(1, 1).With<Probe>();
  player->Frames();
  ASSERT_TRUE(IsDrawn(popup));
  const Still& still = *Screens().uISetting->Owner().GetBelow<Still>(Object::Among::All);
  // The popup must hold a picture before the curtain comes, or its later return would prove
  // nothing.
  ASSERT_TRUE(still.Picture());

  Screens().OpenLoading(true, LVL_EGG);
  player->Frames(2);
  EXPECT_FALSE(IsDrawn(popup) || IsDrawn(list)) << "the curtain's picture stands in for them";
  // Counted after the curtain has taken its own picture, so the one capture added below is the
  // popup's.
  const int captures = Renderer::Captures();
  player->Wait(0.6f);
  EXPECT_EQ(Renderer::Captures(), captures + 1) << "the popup's picture, taken afresh as the iris shut";

  Screens().OpenLoading(false);
  player->Wait(1);
  EXPECT_FALSE(Shows("LoadingCanvas/objParent"));
  EXPECT_TRUE(still.Picture());
  EXPECT_TRUE(IsDrawn(popup));
  // With the curtain gone the popup is drawn live again, while the list stays hidden behind the
  // popup's new picture.
  EXPECT_FALSE(IsDrawn(list));
}

TEST_F(ShellScreens, UnderALoseScreenTheLevelIsAStillUntilItClosesInPlace) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  Probe& level = Game().LevelScene()->Add("probe").Size(1, 1).With<Probe>();
  player->Frames();
  UIGameLose& lose = InLevel<UIGameLose>();
  lose.Show(true);
  // Checked with no frame in between: the level is replaced as soon as the lose screen shows, and
  // it is live again as soon as that closes.
  EXPECT_FALSE(IsDrawn(level));
  lose.Show(false);
  EXPECT_TRUE(IsDrawn(level));
}

TEST_F(ShellScreens, APopupOverTheListGivesBackTheLiveListAsItClosesAndItsPictureSoonAfter) {
  Boot();
  Probe& list = Screens().UIChooseLevel->Owner().Add("probe").Size(1, 1).With<Probe>();
  player->Frames();
  EXPECT_TRUE(IsDrawn(list));
  for (const char* popup : {"UISetting", "PopupRateGame"}) {
    // Compared as text; comparing the two pointers would compare addresses.
    const bool isSetting = popup == std::string_view("UISetting");
    isSetting ? Screens().uISetting->Open() : UI::PopupRateGame::Instance()->Show();
    player->Wait(0.6f);
    EXPECT_FALSE(IsDrawn(list)) << popup;
    Object& screen = isSetting ? Screens().uISetting->Owner() : UI::PopupRateGame::Instance()->Owner();
    // A weak pointer, so that the test itself doesn't keep the texture alive. It expires once the
    // last user of the picture lets go.
    const std::weak_ptr<Render::Texture> picture =
        screen.GetBelow<Still>(Object::Among::All)->Picture().Internals().texture;
    ASSERT_FALSE(picture.expired()) << popup;
    isSetting ? Screens().uISetting->Close() : UI::PopupRateGame::Instance()->Hide();
    // The list is live from the moment the popup starts to close, while its picture may last until
    // the closing animation has ended.
    EXPECT_TRUE(IsDrawn(list)) << popup;
    player->Wait(0.6f);
    EXPECT_TRUE(IsDrawn(list)) << popup;
    EXPECT_TRUE(picture.expired()) << popup << ": nothing shows the list's picture any more";
  }
}

TEST_F(ShellScreens, AStillIsTakenAfreshWhenTheScreenChangesShape) {
  Boot();
  Screens().uISetting->Open();
  player->Wait(0.6f);
  const Still& still = *Screens().uISetting->Owner().GetBelow<Still>(Object::Among::All);
  const Vec2i before = Screen::WindowSize();
  ASSERT_EQ(still.Picture().Internals().texture->size, before);
  // Picks a shape that the window doesn't have, so the change is a real one whichever size the run
  // started with.
  const Vec2i taller = before.y == 2400 ? Vec2i(1080, 1920) : Vec2i(1080, 2400);
  Screen::SetWindowSize(taller);
  player->Frames(2);
  EXPECT_EQ(still.Picture().Internals().texture->size, taller) << "not the old shape, stretched";
  // Changing back must renew the picture too, and it restores the window's size before the popup
  // closes.
  Screen::SetWindowSize(before);
  player->Frames(2);
  EXPECT_EQ(still.Picture().Internals().texture->size, before);
  Screens().uISetting->Close();
}

// A choice before play, and the device's prompt over it, are answered over a still of the level, which stays
// still as the choice closes, since the choice's dimmer stays whole until it has gone.
TEST_F(ShellScreens, APromptOverAChoiceBeforePlayLeavesTheLevelStillUntilBothHaveGone) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Probe& level = Game().LevelScene()->Add("probe").Size(1, 1).With<Probe>();
  Object& screen =
      AddScreen(Game().LevelScene()->Add("choice").With<Canvas>(CanvasOrder::kEndScreen).Owner(), "screen");
  AddStill(screen);
  Probe& choiceProbe = screen.Add("probe").Size(1, 1).With<Probe>();
  auto& choice = screen.With<UICanvas>();
  // Keeps the picture in place through the closing animation. The popups over the list, in
  // contrast, show what is under them as soon as they start to close.
  choice.isStillWhileClosing = true;
  PopIn(screen.Add("panel"));
  player->Frames();
  EXPECT_TRUE(IsDrawn(level));

  choice.Show(true);
  EXPECT_FALSE(IsDrawn(level));
  // The prompt becomes the topmost still screen, so the choice's own drawable must stop being
  // drawn as well as the level's.
  Platform::Get().permissions->Request(Platform::kCameraPermission, [](bool) {});
  player->Wait(0.5f);
  EXPECT_FALSE(IsDrawn(level) || IsDrawn(choiceProbe)) << "the prompt has the picture to itself";
  Click("btnAllow");
  // Checked before another frame runs: the choice is live again, yet the level must not be drawn
  // for even one frame between the two pictures.
  EXPECT_TRUE(IsDrawn(choiceProbe));
  EXPECT_FALSE(IsDrawn(level)) << "the choice takes its picture back at once";
  player->Frames();
  EXPECT_FALSE(IsDrawn(level));

  choice.Show(false, true);
  EXPECT_FALSE(IsDrawn(level)) << "as it closes";
  player->Wait(0.6f);
  EXPECT_FALSE(screen.IsActive());
  EXPECT_TRUE(IsDrawn(level));
}

// A screen that is shown by its object's activity, such as the tea break, is one of the still screens too.
TEST_F(ShellScreens, AScreenShownByItsActivityStandsOverAStillWhileItIsShown) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Probe& level = Game().LevelScene()->Add("probe").Size(1, 1).With<Probe>();
  Object& screen =
      Game().LevelScene()->Add("pause").With<Canvas>(CanvasOrder::kEndScreen).Owner().Add("screen").Hidden();
  AddStillScreen(screen);
  player->Frames();
  // The second round shows that switching the object off ended the still properly, so that
  // switching it on again takes a new one.
  for (int round = 0; round < 2; ++round) {
    screen.SetActive(true);
    EXPECT_FALSE(IsDrawn(level)) << round;
    player->Frames();
    EXPECT_FALSE(IsDrawn(level)) << round;
    screen.SetActive(false);
    EXPECT_TRUE(IsDrawn(level)) << round;
  }
}

// What a choice that opens with its level shows under it is the level as it is once the curtain has gone.
TEST_F(ShellScreens, AChoiceThatOpensUnderTheCurtainTakesItsStillAgainAsTheLevelIsShown) {
  // The level's build function is replaced before Boot, so the choice and the drawable are there
  // from the level's first frame.
  for (Pelquin::LevelEntry& entry : levels) {
    if (entry.level != LVL_EGG) continue;
    entry.build = [](Scene& scene) {
      BuildToyLevel(scene);
      scene.Add("probe").Size(1, 1).With<Probe>();
      Object& screen = AddScreen(scene.Add("choice").With<Canvas>(CanvasOrder::kEndScreen).Owner(), "screen");
      AddStill(screen).isOverPlay = true;
      scene.Add("opener").With<OpensWithTheLevel>().screen = screen.With<UICanvas>();
    };
  }
  Boot({}, true);
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  const Probe& level = *Game().LevelScene()->GetBelow<Probe>();
  const auto& opener = *Game().LevelScene()->GetBelow<OpensWithTheLevel>();
  // Both frame numbers start at -1, so the comparison below would also hold if neither event had
  // happened. This rules that out.
  ASSERT_GE(opener.shownFrame, 0);
  EXPECT_EQ(level.drawnFrame, opener.shownFrame) << "into the still, as the curtain went";
  player->Frames(3);
  // The level's last draw is still the one that made the still: three more frames have shown only
  // the picture.
  EXPECT_EQ(level.drawnFrame, opener.shownFrame) << "and not since";
}

TEST_F(ShellScreens, TheCurtainsPicturesAreTakenAfreshWhenTheScreenChangesShape) {
  Boot();
  const LoadingCanvas& curtain = *Screens().Loading;
  const Vec2i before = Screen::WindowSize();
  const Vec2i taller = before.y == 2400 ? Vec2i(1080, 1920) : Vec2i(1080, 2400);
  const auto sizeOf = [](const Sprite& picture) { return picture.Internals().texture->size; };
  Screens().OpenLoading(true, LVL_EGG);
  player->Frames(2);
  // The curtain has two pictures: this one, of what lies under it, serves while the iris closes,
  // and the other, of the curtain itself, while it opens. Each is tested with a change of shape in
  // its own phase.
  ASSERT_TRUE(curtain._under->picture) << "what lies under the closing iris";
  Screen::SetWindowSize(taller);
  player->Frames();
  ASSERT_TRUE(curtain._under->picture);
  EXPECT_EQ(sizeOf(curtain._under->picture), taller);

  player->Wait(0.6f);
  Screens().OpenLoading(false);
  // The second picture comes some time after the curtain is told to open, so the test waits for
  // it, for at most 2 seconds, and resizes while it is in use.
  ASSERT_TRUE(player->WaitUntil([&] { return static_cast<bool>(curtain._cover->picture); }, 2))
      << "the shut curtain, around the opening iris";
  Screen::SetWindowSize(before);
  player->Frames();
  ASSERT_TRUE(curtain._cover->picture);
  EXPECT_EQ(sizeOf(curtain._cover->picture), before);
  player->Wait(1);
  EXPECT_FALSE(Shows("LoadingCanvas/objParent"));
}

TEST_F(ShellScreens, EveryPraisePopsUpAfreshInTheSamePlace) {
  Boot();
  std::vector<Rect> places;
  for (int i = 0; i < 2; ++i) {
    Screens().UIEmoji->TurnOnEmoji();
    player->Wait(0.8f);
    const Object& praise = Driver::Get("praiseAnimation");
    // The scale is passed as the rectangle's size, so one comparison covers both. The size checked
    // at the end is therefore the scale, which must be back at 1.
    places.push_back(Rect::Around(praise.Position(), praise.Scale()));
    player->Wait(1);
  }
  EXPECT_EQ(places[0], places[1]);
  EXPECT_EQ(places[0].Size(), Vec2(1));
}

TEST_F(ShellScreens, ANewBestIsCheeredAndMoreGamesClearsTheRectangleAd) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Heard();
  // The second argument marks a new best, and the screen then plays the sound of a win although it
  // is a lose screen.
  InLevel<UILoseNormal>().Show(true, true);
  EXPECT_THAT(Heard(), ElementsAre("shell/win"));
  player->Wait(1);
  player->Snap("best");
  Click("btnNoThanks");
  EXPECT_TRUE(Shows("UIChooseLevel"));

  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  SettleBanners();
  Heard();
  InLevel<UIGameLose>().Show(true);
  // The rectangle ad waits for the screen to come in: it is absent after 3 frames and present 0.3
  // seconds later.
  player->Frames(3);
  EXPECT_FALSE(AdManager::Instance()->IsShowingMrec()) << "over the play, before the screen";
  player->Wait(0.3f);
  EXPECT_TRUE(AdManager::Instance()->IsShowingMrec());
  EXPECT_THAT(Heard(), ElementsAre("shell/lose"));
  EXPECT_THAT(Events(), Contains(HasSubstr("lose")));
  Click("btnMoreGames");
  EXPECT_FALSE(AdManager::Instance()->IsShowingMrec());
  Pick(LVL_TOOTH);
  // The level before was a challenge. A game picked from the list is free play, so the overlay has
  // to change with it.
  EXPECT_TRUE(Shows("UIInGameNormal") && !Shows("UIInGameChallenge"));
}

TEST_F(ShellScreens, WithTheSwitchOffTheListStopsTimeAndLeadsBackToWhereItWasOpened) {
  BootIntoLobby();
  player->Snap("lobby");
  EXPECT_TRUE(Shows("objTut"));
  Click("btnHide");
  Click("btnLevel");
  player->Wait(11);  // past a check of the network
  // The list opened from a level holds the game's time at 0, and a passing check of the network
  // must not set it running again.
  EXPECT_EQ(Time::Scale(), 0);
  Click("btnBack");
  EXPECT_TRUE(Time::Scale() == 1 && !Shows("UiMainLobby"));

  Click("btnHome");
  EXPECT_TRUE(Shows("btnHide") && !Shows("objTut"));
  Click("btnChooseLevel");
  EXPECT_TRUE(Shows("objNotiChallenge"));
  // The same button led back to the level when the list was opened there. Opened from the lobby,
  // it leads to the lobby.
  Click("btnBack");
  EXPECT_TRUE(Shows("UiMainLobby"));
}

TEST_F(ShellScreens, NoHurriedRunOfButtonsStrandsThePlayer) {
  for (const char* mainStream : {"true", "false"}) {
    remoteValues["config_main_stream_game"] = mainStream;
    // The old player goes before Boot makes the next, so the second setting starts in a new app.
    player.reset();
    Boot();
    Fake::Install<Fake::Links>(Platform::Get().links);
    Fake::Install<Fake::Gallery>(Platform::Get().gallery);
    // Takes one number from the game's generator as a seed and then draws by itself, so choosing
    // taps doesn't use up the random numbers of the game.
    Rng rng(Random::Play().Next());
    for (int round = 0; round < 30; ++round) {
      for (int tap = 0; tap < 12; ++tap) {
        // Looked up again for each tap, since the tap before may have removed buttons or opened a
        // screen. A covered button may be chosen too; the tap then goes to whatever lies over it.
        const std::vector<Button*> buttons = Scenes::FindAll<Button>();
        ASSERT_THAT(buttons, Not(IsEmpty()));
        player->Tap(*buttons[rng.Range(0, Count(buttons))]);
        player->Frames(rng.Range(0, 25));
      }
      player->Wait(3);
      const bool showsList = Shows("UIChooseLevel"), showsLobby = Shows("UiMainLobby");
      // After 3 quiet seconds nothing may be left half done: no load under way, no curtain, and
      // not the list and the lobby together.
      ASSERT_FALSE(Game().IsLevelLoading() || Shows("objParent") || (showsList && showsLobby));
      // Time stands still exactly when the list shows with the switch off. Stopped elsewhere it
      // would freeze a level for good.
      ASSERT_EQ(Time::Scale() == 0, showsList && !Utilities::Helper::IsConfigTestMainStream());
      if (showsList || showsLobby) continue;
      ASSERT_TRUE(Game().LevelScene() && Shows("btnHome"));
      if (Shows("UIGameWin") || Shows("UIGameLose") || Shows("UILoseNormal")) continue;
      // A level without an end screen gets one here, a win in odd rounds and a loss in even ones,
      // so that the next taps also meet those buttons.
      if (round % 2) {
        InLevel<UIGameWin>().Show(true);
      } else {
        Game().IsChallenge() ? InLevel<UIGameLose>().Show(true) : InLevel<UILoseNormal>().Show(true);
      }
    }
  }
}

TEST_F(ShellScreens, TheLobbysStripGoesRoundEveryGame) {
  BootIntoLobby();
  const auto& strip = Driver::The<MoveIconMainMenu>();
  std::set<std::string> seen;
  // One step for each game, and as many different pictures at the end, means that no game was
  // repeated or left out.
  for (size_t step = 0; step < levels.size(); ++step) {
    seen.insert(strip.listIcons[2]->icon->sprite.Address());
    // Icon 2 must stand at 0 at the start of each step, and the wait below spans one full move of
    // the strip.
    EXPECT_EQ(strip.listIcons[2]->Owner().Position().x, 0);
    player->Wait(1.52f);
  }
  EXPECT_EQ(seen.size(), levels.size());
}

// A game's own sources, and not only the kit's player, follow the switch.
TEST_F(ShellScreens, TheSoundSwitchSilencesEverySourceOfAGameAndTheMusicSwitchOnlyMusic) {
  Boot([] { Store::SetInt("SoundSetting", 0); });
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Object& stage = *Game().LevelScene();
  auto& own = stage.Add("own").With<AudioSource>("shell/tick");
  auto& tune = stage.Add("tune").With<AudioSource>("shell/tick");
  tune.group = Audio::Group::Music;
  Heard();
  own.Play();
  tune.Play();
  // Both sources play the same clip while effects are off and music is on. Just one tick is heard,
  // so the effect was silenced and the tune was not.
  EXPECT_THAT(Heard(), ElementsAre("shell/tick"));

  // As the settings' switches do.
  Pelquin::SoundManager::Instance()->SettingFxSound(true);
  Pelquin::SoundManager::Instance()->SettingMusic(false);
  // With another clip the two can be told apart: now the effect must be heard and the tune must
  // not.
  own.clip = "shell/curtain";
  own.Play();
  tune.Play();
  EXPECT_THAT(Heard(), ElementsAre("shell/curtain"));
}

TEST_F(ShellScreens, SettingsSilenceAndStillTheGameAndLast) {
  Boot();
  auto& haptics = Fake::Install<Fake::Haptics>(Platform::Get().haptics);
  auto& links = Fake::Install<Fake::Links>(Platform::Get().links);
  Click("btnSetting");
  // Sent while vibration is on. The one of 30 follows after it is switched off, so the fake must
  // have received just the 20.
  Vibration::Vibrate(20);
  for (const char* button : {"btnMusic", "btnSound", "btnVibration"}) {
    Click(button);
    EXPECT_EQ(Text(button), "OFF");
  }
  Vibration::Vibrate(30);
  EXPECT_THAT(haptics.vibrations, ElementsAre(20));
  Click("btnRate");
  EXPECT_THAT(links.opened, ElementsAre("market://details?id=com.pelquin.minigames"));
  // Now the link fails to open, and the player has to get a message in place of the store.
  links.opens = false;
  Click("btnRate");
  EXPECT_EQ(Text("PopupDialogCanvas/text"), "Thank you! Please rate us in your app store.");
  player->Snap("no store");
  Click("PopupDialogCanvas/btnClose");

  Heard();
  Relaunch();
  Click("btnSetting");
  EXPECT_THAT(Heard(), Not(Contains(StartsWith("shell/lobby"))));
  Heard();
  Click("btnMusic");
  player->Snap("settings");
  EXPECT_EQ(Text("btnMusic") + Text("btnSound"), "ONOFF");
  Click("UISetting/btnClose");
  // Music is on again but effects are still off, so closing the popup makes no sound.
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_FALSE(Shows("UISetting"));
}

TEST_F(ShellScreens, OnlyFiveStarsGoOnToTheStoreAndEveryOutcomeClosesThePopup) {
  using Platform::ReviewError;
  Boot();
  for (const auto& [star, error, launches] : {std::tuple{"btnStar4", ReviewError::NoError, 0},
                                              {"btnStar5", ReviewError::RequestFailed, 0},
                                              {"btnStar5", ReviewError::NoError, 1}}) {
    // A new fake in each round, so its count of launches starts from 0.
    auto& store = Fake::Install<Fake::StoreReview>(Platform::Get().storeReview);
    store.requestError = error;
    UI::PopupRateGame::Instance()->Show();
    EXPECT_FALSE(Shows("btnConfirm"));
    // Five stars are chosen first and then the round's own: with four as the second choice nothing
    // is launched, so the last choice counts.
    Click("btnStar5");
    Click(star);
    player->Snap(star);
    Click("btnConfirm");
    EXPECT_EQ(store.launches, launches);
    // A failed request must end like a successful one, with neither the popup nor the waiting
    // overlay left over the game.
    EXPECT_FALSE(Shows("btnStar1") || UI::WaitingCanvas::Instance()->IsShow());
  }
}

TEST_F(ShellScreens, GoingOfflineStopsTheGameUntilTheNetworkIsBack) {
  Boot();
  auto& links = Fake::Install<Fake::Links>(Platform::Get().links);
  device->reachable = false;
  player->Wait(10);
  EXPECT_EQ(Time::Scale(), 0);
  Click("btnOpenSetting");
  player->Snap("offline");
  EXPECT_THAT(links.opened, ElementsAre("network settings"));
  device->reachable = true;
  // The return of the network is noticed within 1.1 seconds, although the wait for its loss above
  // was 10.
  player->Wait(1.1f);
  EXPECT_TRUE(Time::Scale() == 1 && !Shows("btnOpenSetting"));
}

TEST_F(ShellScreens, TheCameraViewNeedsPermissionCoversTheScreenAndLastsUntilHome) {
  Boot();
  auto& permissions = Fake::Install<Fake::Permissions>(Platform::Get().permissions);
  auto& cameras = Fake::Install<Fake::Cameras>(Platform::Get().cameras);
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  // The refusal comes first and must not be final: the next click asks again and gets the view.
  for (const bool allows : {false, true}) {
    permissions.allows = allows;
    Click("btnCamera");
    EXPECT_EQ(Shows("imgCam"), allows);
  }
  EXPECT_EQ(cameras.lastFeed->device, "front");
  const float height = Screen::Size().y;
  // The feed is sized to the screen's height at 16 to 9: on a screen 1920 high it is about 3413 by
  // 1920 and covers the width too.
  EXPECT_LT(glm::distance(Driver::Get("imgCam").Size(), Vec2(height * 16 / 9, height)), 0.1f);

  // An upright feed turned by 90 degrees: its own width now runs up the screen, so that side gets
  // the height and the other 16 / 9 of it.
  cameras.size = {108, 192};
  cameras.rotationAngle = 90;
  Game().deviceCamera->ChangeCam();
  EXPECT_EQ(cameras.lastFeed->device, "back");
  EXPECT_LT(glm::distance(Driver::Get("imgCam").Size(), Vec2(height, height * 16 / 9)), 0.1f);
  EXPECT_EQ(Driver::Get("imgCam").Rotation(), Vec3(180, 0, 90));

  player->Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(Shows("imgCam") && Game().TurnOnCam == 1);
  Click("btnHome");
  // Changing the level kept the view; going home ends it and also releases the feed, so that the
  // camera doesn't stay in use.
  EXPECT_FALSE(Shows("imgCam") || Game().TurnOnCam == 1 || cameras.lastFeed);
}

// A level that turns the camera on as it starts asks once the curtain has opened on it, and a level left
// before then asks nothing.
TEST_F(ShellScreens, TheCameraAsksForPermissionOnlyOnceTheLevelIsShown) {
  Boot();
  auto& permissions = Fake::Install<Fake::Permissions>(Platform::Get().permissions);
  Fake::Install<Fake::Cameras>(Platform::Get().cameras);
  Game().LoadAddressbleLevel(LVL_EGG);
  // Called at once, while the curtain is still closed, as a level does that turns the camera on at
  // its start.
  Game().deviceCamera->Init();
  player->Frames(3);
  Game().LoadHome();
  player->Wait(2);
  // Two seconds after going home the request of the abandoned level must still not have been made.
  EXPECT_THAT(permissions.asked, IsEmpty());

  Game().LoadAddressbleLevel(LVL_TOOTH);
  Game().deviceCamera->Init();
  bool askedBehindTheCurtain = false;
  for (int frame = 0; frame < 600 && permissions.asked.empty(); ++frame) {
    player->Frames();
    // The loop ends with the first request, so this sees the curtain as it is in that very frame.
    askedBehindTheCurtain |= !permissions.asked.empty() && Shows("LoadingCanvas/objParent");
  }
  EXPECT_FALSE(askedBehindTheCurtain);
  EXPECT_THAT(permissions.asked, ElementsAre(Platform::kCameraPermission));
  player->Frames(2);
  EXPECT_TRUE(Shows("imgCam"));
}

TEST_F(ShellScreens, AShakeEndsWhereItBeganAlsoWhenItIsCutShort) {
  Boot();
  Object& camera = Game().mainCamera->Owner();
  for (const bool cutShort : {false, true}) {
    Game().cameraShake->Shake();
    player->Frames(3);
    EXPECT_NE(camera.Position(), Vec3(0, 0, -10));
    // Switching the camera's object off and on cuts the shake short in mid-swing. The camera must
    // still end at its starting place, or each interrupted shake would leave it a little further
    // off.
    if (cutShort) camera.Hidden().SetActive(true);
    player->Wait(0.3f);
    EXPECT_EQ(camera.Position(), Vec3(0, 0, -10));
  }
}

}  // namespace
