/*
 * Takes the selfie game through its two modes: in one a photo is cut into strips, in the other a
 * character is put together from parts, and both are won by stopping each falling piece at its
 * place. The helpers drive a mode from the choice panel to its end, and the bot and several tests
 * share them. Pictures come from FacePicture, whose known colours and off-centre spot let a test
 * tell which pixel was read and which way round the photo is shown. Tests that must see inside the
 * platform swap in fake cameras, permissions or ads, then check what was asked for and released.
 */
#include "minigames/voice_face_music/selfie/selfie.h"

#include "core/game_manager.h"
#include "engine/app/app.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"
#include "tests/support/camera.h"

namespace Selfie {
namespace {

// Adds up the differences of all four channels, so the limit holds for the colour as a whole and
// allows only for rounding.
bool IsNear(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f;
}

SelfieController& Game() { return Player::The<SelfieController>(); }

// A drawn face on a blue wall, as a small webcam gives it: skin of `skin` in the middle, dark eyes above, a
// red mouth below, and a yellow spot at the picture's top left, to tell which way it is shown.
Picture FacePicture(Vec2i size = {320, 240}, uint32_t skin = 0xff5a8cd2) {
  // Pixels hold alpha, blue, green and red from the highest byte down: the skin 0xff5a8cd2 is the
  // colour written 0xd28c5a elsewhere. Rows run from the top of the picture.
  Picture picture{size, std::vector<uint32_t>(size.x * size.y, 0xffc08a3a)};
  const auto paint = [&](Vec2 centre, Vec2 radii, uint32_t colour) {
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        // Centre and radii are fractions of the picture, so the face keeps its place at any size.
        // Dividing by the radii turns the ellipse into a unit circle: at 320 by 240 the skin
        // reaches 70.4 pixels sideways and 91.2 up and down.
        const Vec2 d = (Vec2(x, y) - centre * Vec2(size)) / (radii * Vec2(size));
        if (glm::dot(d, d) <= 1) picture.pixels[y * size.x + x] = colour;
      }
    }
  };
  // The skin goes first, because the eyes and mouth painted after it overwrite its pixels.
  paint({0.5f, 0.5f}, {0.22f, 0.38f}, skin);
  paint({0.42f, 0.4f}, {0.03f, 0.04f}, 0xff302020);
  paint({0.58f, 0.4f}, {0.03f, 0.04f}, 0xff302020);
  paint({0.5f, 0.72f}, {0.07f, 0.03f}, 0xff4040d0);
  paint({0.28f, 0.16f}, {0.04f, 0.05f}, 0xff30d0f0);
  return picture;
}

// Waits for each piece to come within reach of its place, and stops it there as a person would.
void StopEachStripAtItsHeight(Player& player) {
  const int count = Count(Game()._objFaceMoveDowns);
  for (int i = 0; i < count; ++i) {
    const ObjFaceMoveDown& strip = *Game()._objFaceMoveDowns[i];
    // A stop counts as perfect less than 5 from the place, so tapping below 4 leaves the strip a
    // little room to fall on before the tap arrives.
    player.Await("the strip to reach its place",
                 [&] { return strip.Owner().Position().y < strip._posPerfect + 4; });
    player.Tap(Screen::Size() * Vec2(0.5f, 0.25f));
    if (i == 1) player.Snap("strips");
    // Gives the next strip time to start before it is watched.
    player.Wait(0.3f);
  }
}

void StopEachPartAtItsHeight(Player& player) {
  const int count = Count(Game()._objFaceMoveDownAI);
  for (int i = 0; i < count; ++i) {
    const ObjectFaceMoveDownAI& part = *Game()._objFaceMoveDownAI[i];
    // The parts are measured in world units around height 0 with a window of 0.3, so 0.25 plays
    // the same role as the 4 does for strips.
    player.Await("the part to reach its place", [&] { return part.Owner().WorldPosition().y < 0.25f; });
    player.Tap(Screen::Size() * Vec2(0.5f, 0.2f));
    if (i == 2) player.Snap("parts");
    player.Wait(0.3f);
  }
}

// Plugs in a camera showing a face, and chooses the camera mode.
void ChooseTheCamera(Player& player, bool allow, Picture picture = FacePicture()) {
  ShowCamera(std::move(picture));
  player.Wait(0.6f);  // for the panel to notice it
  player.ClickWhenReady("_cameraButton");
  player.AnswerPermission(allow);
  player.Wait(0.5f);
}

void PlayCameraMode(Player& player) {
  ChooseTheCamera(player, true);
  player.Snap("camera");
  player.ClickWhenReady("_captureButton");
  StopEachStripAtItsHeight(player);
}

void PlayCharacterMode(Player& player) {
  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  // The first tap stops nothing: it sets the parts falling.
  player.Tap(Screen::Size() * Vec2(0.5f, 0.3f));
  StopEachPartAtItsHeight(player);
}

ElementPics& CharacterButton(int index) { return *Game().elementPics.at(index); }

// Refuses the camera and reads why, unlocks a character with a video on the way, and leaves by the way back
// and the panel's Home.
void RefuseAndGoHome(Player& player) {
  ChooseTheCamera(player, false);
  EXPECT_TRUE(Player::IsShowing("cameraNotice"));
  EXPECT_FALSE(Player::IsShowing("_captureButton"));
  player.Snap("refused");
  player.ClickWhenReady("btnBackModes");
  EXPECT_TRUE(Player::IsShowing("txtCameraNote"));

  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  // This character still carries the video mark, so the tap plays a video and the mark goes once
  // it has paid.
  player.Tap(CharacterButton(2).Owner());
  player.Await("the unlock", [] { return !CharacterButton(2)._iconAds->IsActive(); });
  player.ClickWhenReady("btnBackModes");
  player.ClickWhenReady("UIChooseModeSelfie/BtnBackHome");
  player.Await("home", [] { return !Scenes::Find<SelfieController>(); });
}

// Winning is done by a different mode in each kind of play, and the plain run takes the refused
// camera, so together they cover all three paths.
const bool kHasBot = RegisterBot({.levels = {LVL_SELFIE},
                                  .winChallenge = PlayCharacterMode,
                                  .playNormal = RefuseAndGoHome,
                                  .winNormal = PlayCameraMode});

TEST(Selfie, BothModesWinOnceAndTheModeIsKeptForAReplay) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  PlayCameraMode(player);
  player.AwaitWin();
  // The raised frame rate belongs to this game, and it must be back at 60 after leaving for home.
  EXPECT_EQ(App::TargetFrameRate(), 300);
  // Loaded again without going home, so the chosen mode is still remembered and the panel is
  // skipped.
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("UIChooseModeSelfie")) << "the camera mode starts at once";
  EXPECT_TRUE(Player::IsShowing("_ModePerson"));
  player.ClickWhenReady("btnBackModes");
  PlayCharacterMode(player);
  player.AwaitWin();
  player.Home();
  EXPECT_EQ(App::TargetFrameRate(), 60);
}

TEST(Selfie, OnePhotoThenTheCameraStopsAndTheStripsShowIt) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  ChooseTheCamera(player, true, FacePicture({320, 240}));
  // Taken before the photo, so the button can still be examined once it is hidden.
  const Ref<::Button> capture = Game().camera->_captureButton;
  EXPECT_TRUE(Game().camera->IsLive());
  // The spot's centre is at 0.28 of the width and 0.16 from the top: 0.28 * 320 = 89.6 across and
  // 240 - 0.16 * 240 = 201.6 up from the bottom.
  Game().ShowColor(90, 202);  // the spot, from the lower left
  EXPECT_TRUE(IsNear(Game().colorssss->color, Color::Hex(0xf0d030)));
  // Taps before the photo stop nothing.
  player.Tap(Game()._displayImage->Owner());
  EXPECT_FALSE(Game()._objFaceMoveDowns[0]->IsMove);

  player.ClickWhenReady("_captureButton");
  EXPECT_FALSE(Game().camera->IsLive()) << "the camera stops with the photo";
  EXPECT_FALSE(capture->Owner().IsActive()) << "one photo";
  EXPECT_FALSE(Player::IsShowing("_imgCam"));
  // The strips share one sprite of the whole photo.
  for (const Image& strip : Game()._img) EXPECT_EQ(strip.sprite, Game().texture2D);
  EXPECT_TRUE(Game()._objFaceMoveDowns[0]->IsMove);
  EXPECT_FALSE(Game()._objFaceMoveDowns[1]->IsMove);
  EXPECT_TRUE(IsNear(Game().colorssss->color, Color::Hex(0xd28c5a)));
  // The photo is shown mirrored, as a mirror shows a face: the spot at its top left is seen at the top right.
  const Vec2 middle = Player::MiddleOf(Game()._displayImage->Owner());
  // The spot lies 0.5 - 0.28 = 0.22 left of the middle, which the mirror turns to the right, and
  // 0.5 - 0.16 = 0.34 above it. Both are scaled by 1200 by 900, the size used for the shown image.
  player.Move(middle + Vec2(0.22f * 1200, 0.34f * 900));  // Screen units, y up
  Game().OnClick();
  EXPECT_TRUE(IsNear(Game().colorssss->color, Color::Hex(0xf0d030)));
  player.Move(middle);
  Game().OnClick();
  EXPECT_TRUE(IsNear(Game().colorssss->color, Color::Hex(0xd28c5a)));
  // A capture that comes anyway takes no second photo and lets no second strip fall.
  const Sprite photo = Game().texture2D;
  // Called directly, since the button is hidden by now and can't be tapped.
  Game().CaptureAndDisplay();
  EXPECT_EQ(Game().texture2D, photo);
  EXPECT_FALSE(Game()._objFaceMoveDowns[1]->IsMove);
}

TEST(Selfie, TheSkinColourIsTakenInsideAnyPhoto) {
  const uint32_t kMiddle = 0xff5a8cd2;
  // The tiny pictures check that sampling stays inside the pixels. Nine pixels or one can't hold
  // the drawn face faithfully, so for them only a valid, opaque colour is asked for.
  for (const Vec2i size : {Vec2i(320, 240), Vec2i(1280, 720), Vec2i(9, 9), Vec2i(1, 1)}) {
    const Color skin = SelfieController::SkinColorOf(FacePicture(size, kMiddle));
    if (size.x >= 320) {
      EXPECT_TRUE(IsNear(skin, Color::Hex(0xd28c5a))) << size.x;
    } else {
      EXPECT_TRUE(skin.r >= 0 && skin.r <= 1 && skin.a == 1) << size.x;
    }
  }
  EXPECT_EQ(SelfieController::SkinColorOf(Picture{{4, 4}, {}}), kWhite) << "a frame without its pixels";
}

TEST(Selfie, WithoutACameraTheChoiceIsOffAndTheModeSaysSo) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  player.Wait(0.5f);
  EXPECT_FALSE(Game()._uichooseMode->Owner().Find("panel/_cameraButton")->Get<::Button>()->interactable);
  EXPECT_EQ(Player::TextOf("txtCameraNote"), "No camera found: build a character instead!");
  player.Snap("no camera");

  // A camera mode that was remembered from an earlier play, with the camera gone since.
  player.Home();
  // Puts the remembered mode in place by hand, as an earlier camera play would have left it.
  Pelquin::GameManager::Instance()->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::VOICE;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  player.Wait(1);
  EXPECT_TRUE(Player::IsShowing("cameraNotice"));
  EXPECT_EQ(Player::TextOf("txtNotice"), "No camera found. Go back to MODES and build a character!");
  EXPECT_FALSE(Player::IsShowing("_captureButton"));
  player.ClickWhenReady("btnBackModes");
  EXPECT_TRUE(Player::IsShowing("UIChooseModeSelfie"));
  // Going back also forgets the mode, otherwise the next visit would skip the choice and land on
  // the same notice.
  EXPECT_EQ(Pelquin::GameManager::Instance()->MINIGAME_CURRENT_MODE, MINIGAME_CURRENT_MODE::NONE);
}

TEST(Selfie, ARefusedCameraIsMarkedAndCanBeAskedAgain) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  ChooseTheCamera(player, false);
  player.ClickWhenReady("btnBackModes");
  // The panel looks at the camera's state only from time to time, so its note needs a moment to
  // follow.
  player.Wait(0.6f);
  EXPECT_EQ(Player::TextOf("txtCameraNote"), "The camera was not allowed. Tap CAMERA to ask again.");
  player.ClickWhenReady("_cameraButton");
  player.AnswerPermission(true);
  player.Wait(0.5f);
  EXPECT_TRUE(Game().camera->IsLive());
  player.ClickWhenReady("btnBackModes");
  player.Wait(0.6f);
  EXPECT_FALSE(Player::IsShowing("txtCameraNote"));
  EXPECT_FALSE(Game().camera->IsLive()) << "going back stops the camera";
}

TEST(Selfie, EachCharacterCanBeBuiltAndAChangeStartsAgain) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  player.Tap(Screen::Size() * Vec2(0.5f, 0.3f));
  // Lets the first part fall for a while, so that the change of character has something to reset.
  player.Wait(1);
  player.Tap(CharacterButton(1).Owner());
  // The build is back at its first part and waits for a new tap to begin.
  EXPECT_EQ(Game()._indexMove, 0);
  EXPECT_FALSE(Game()._isCanMove);
  EXPECT_TRUE(Player::IsShowing("_taptoplayTxt"));
  EXPECT_EQ(Game().CurrentElementPic, &CharacterButton(1));
  EXPECT_EQ(CharacterButton(1)._sellectImage->sprite, CharacterButton(1)._iconSellect);
  EXPECT_EQ(CharacterButton(0)._sellectImage->sprite, CharacterButton(0)._iconNoneSellect);
  player.Snap("cat");
  player.Tap(Screen::Size() * Vec2(0.5f, 0.3f));
  StopEachPartAtItsHeight(player);
  player.AwaitWin();
  // Taps after the last part change nothing, and no second end screen comes.
  player.Tap(Screen::Size() * Vec2(0.5f, 0.3f));
  player.Wait(3);
  EXPECT_TRUE(Player::IsShowing("UIGameWin"));
}

TEST(Selfie, APerfectStopIsStrictlyInsideItsWindow) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  ObjFaceMoveDown& strip = *Game()._objFaceMoveDowns[0];
  // The offsets cover both sides of the place: 4.9 is inside, while exactly 5 already misses.
  const std::pair<float, bool> cases[] = {{0, true}, {4.9f, true}, {-4.9f, true}, {5, false}, {-5, false}};
  for (const auto& [offset, isPerfect] : cases) {
    strip.Owner().SetY(strip._posPerfect + offset);
    EXPECT_EQ(strip.CheckPerfect(), isPerfect) << offset;
  }
  player.ClickWhenReady("_otherButton");
  ObjectFaceMoveDownAI& part = *Game()._objFaceMoveDownAI[0];
  for (const auto& [height, isPerfect] :
       {std::pair(0.29f, true), {-0.29f, true}, {0.3f, false}, {-0.31f, false}}) {
    // The part is set at each height by hand, so the check doesn't depend on how far it falls in a
    // frame.
    part.Owner().SetWorldPosition(Vec2(0, height));
    EXPECT_EQ(part.CheckPerfect(), isPerfect) << height;
  }
}

TEST(Selfie, AnUnlockedCharacterStaysUnlockedAfterARelaunch) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  EXPECT_TRUE(CharacterButton(3)._iconAds->IsActive());
  player.Tap(CharacterButton(3).Owner());
  // Waits for the stored value, not just the icon, because the store is what has to survive the
  // relaunch.
  player.Await("the unlock", [] { return Store::GetInt("CollectIcon3") == 1; });
  EXPECT_EQ(Game().CurrentElementPic, &CharacterButton(0)) << "the video's tap selects nothing";
  player.Relaunch();
  player.Boot();
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("_otherButton");
  EXPECT_FALSE(CharacterButton(3)._iconAds->IsActive());
  // Only the character that was paid for is open; its neighbour keeps the mark.
  EXPECT_TRUE(CharacterButton(2)._iconAds->IsActive());
  player.Wait(0.5f);
  player.Tap(CharacterButton(3).Owner());
  EXPECT_EQ(Game().CurrentElementPic, &CharacterButton(3));
}

TEST(Selfie, LeavingStopsTheCamera) {
  Fake::Cameras* cameras = nullptr;
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  // Swapped in before the mode is chosen, so the feed that opens is one the test can watch.
  cameras = &Fake::Install<Fake::Cameras>(Platform::Get().cameras);
  player.Wait(0.6f);
  player.ClickWhenReady("_cameraButton");
  player.AnswerPermission(true);
  player.Wait(0.2f);
  ASSERT_TRUE(cameras->lastFeed);
  EXPECT_EQ(cameras->lastFeed->device, "front");
  EXPECT_TRUE(cameras->lastFeed->playing);
  player.Home();
  // The feed must be gone altogether, since a paused one would still hold the device.
  EXPECT_FALSE(cameras->lastFeed) << "the device is freed";
}

// A camera that gives no usable picture is reported, and one allowed after the player has gone back stays
// off.
TEST(Selfie, NoPictureIsToldAndALateAllowanceStartsNothing) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  Fake::Cameras& cameras = Fake::Install<Fake::Cameras>(Platform::Get().cameras);
  // The fake delivers 64 by 48, which the game is expected to reject as no usable picture.
  cameras.size = {64, 48};
  player.Wait(0.6f);
  player.ClickWhenReady("_cameraButton");
  player.AnswerPermission(true);
  // Long enough for the game to stop waiting for a better picture and show its notice.
  player.Wait(5);
  EXPECT_EQ(Player::TextOf("txtNotice"), "The camera is busy. Go back to MODES and build a character!");
  EXPECT_FALSE(Player::IsShowing("_captureButton"));
  EXPECT_FALSE(cameras.lastFeed) << "the camera is let go";

  Fake::Permissions& permissions = Fake::Install<Fake::Permissions>(Platform::Get().permissions);
  player.ClickWhenReady("btnBackModes");
  player.Wait(0.6f);
  player.ClickWhenReady("_cameraButton");
  // Shows that the question has been put and is still open, which the next step relies on.
  ASSERT_THAT(permissions.asked, testing::ElementsAre(Platform::kCameraPermission));
  Game().BackToModes();  // before the answer, which comes in the next frame
  player.Wait(1);
  // The permission did arrive, so the camera stayed off because the player had left and not
  // because of a refusal.
  EXPECT_TRUE(permissions.IsGranted(Platform::kCameraPermission));
  EXPECT_FALSE(cameras.lastFeed);
  EXPECT_FALSE(Game().camera->IsLive());
  EXPECT_TRUE(Player::IsShowing("UIChooseModeSelfie"));
}

// A video that pays only after the player has moved on unlocks the character for later, and changes nothing
// now.
TEST(Selfie, ALateRewardUnlocksForLaterOnly) {
  Fake::AdMediation* ads = nullptr;
  Player player([&] { ads = &Fake::Install<Fake::AdMediation>(Platform::Get().ads); });
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  // An ad has to be ready before the tap, or there would be nothing to show.
  ads->Fill(Platform::AdFormat::Rewarded);
  player.Tap(CharacterButton(2).Owner());
  ASSERT_THAT(ads->calls, testing::Contains("show Rewarded video_icon_selfie"));
  player.ClickWhenReady("btnBackModes");
  // The reward and the closing are raised by hand after the way back was taken, which fixes the
  // late order.
  Platform::Raise(ads->on[Platform::AdFormat::Rewarded].rewardReceived);
  Platform::Raise(ads->on[Platform::AdFormat::Rewarded].hidden);
  player.Wait(0.5f);
  EXPECT_EQ(Store::GetInt("CollectIcon2"), 1);
  EXPECT_TRUE(Player::IsShowing("UIChooseModeSelfie"));
  EXPECT_EQ(Game().typeModeSelfie, TypeModeSelfie::NONE);
  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  EXPECT_FALSE(CharacterButton(2)._iconAds->IsActive());
  // The reward opened the character without choosing it, so the first one is still selected.
  EXPECT_EQ(Game().CurrentElementPic, &CharacterButton(0));
}

// The stand-alone camera mode takes its photo and stops the strips one by one, and never ends.
TEST(Selfie, TheCameraOnlySceneStacksTheStripsAndNeverEnds) {
  Player player;
  ShowCamera(FacePicture());
  // This scene is loaded on its own, with no level or choice panel, so the permission is asked
  // without a mode being tapped.
  Scenes::Load("SelfieCameraOnly", BuildCameraOnlyScene);
  player.AnswerPermission(true);
  player.Wait(0.5f);
  SelfiePersionController& game = Player::The<SelfiePersionController>();
  EXPECT_EQ(App::TargetFrameRate(), 300);
  player.ClickWhenReady("_captureButton");
  EXPECT_FALSE(game.camera->IsLive());
  for (ObjFaceMoveDown& strip : game._objFaceMoveDowns) {
    player.Await("the strip to reach its place",
                 [&] { return strip.Owner().Position().y < strip._posPerfect + 4; });
    player.Tap(Screen::Size() * Vec2(0.5f, 0.25f));
    EXPECT_TRUE(strip.IsStop);
  }
  player.Wait(3);
  EXPECT_FALSE(Player::IsShowing("UIGameWin"));
  Scenes::Load("Empty", [](Scene&) {});
  // The old scene needs a little time to be taken down before the frame rate it raised is back at
  // 60.
  player.Frames(2);
  EXPECT_EQ(App::TargetFrameRate(), 60);
}

}  // namespace
}  // namespace Selfie
