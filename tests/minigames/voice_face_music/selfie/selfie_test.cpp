#include "minigames/voice_face_music/selfie/selfie.h"

#include "core/game_manager.h"
#include "engine/app/app.h"
#include "tests/support/bot.h"
#include "tests/support/camera.h"

namespace Selfie {
namespace {

SelfieController& Game() { return Player::The<SelfieController>(); }

// A face-coloured picture, with the middle in a colour of its own, as a small webcam gives it.
Picture FacePicture(Vec2i size = {320, 240}, uint32_t middle = 0xff5a8cd2) {
  Picture picture{size, std::vector<uint32_t>(size.x * size.y, 0xff3a5a80)};
  for (int y = size.y / 4; y < size.y * 3 / 4; ++y) {
    for (int x = size.x / 3; x < size.x * 2 / 3; ++x) picture.pixels[y * size.x + x] = middle;
  }
  return picture;
}

// Waits for each piece to come within reach of its place, and stops it there as a person would.
void StopEachStripAtItsHeight(Player& player) {
  const int count = Count(Game()._objFaceMoveDowns);
  for (int i = 0; i < count; ++i) {
    const ObjFaceMoveDown& strip = *Game()._objFaceMoveDowns[i];
    player.Await("the strip to reach its place",
                 [&] { return strip.Owner().Position().y < strip._posPerfect + 4; });
    player.Tap(Screen::Size() * Vec2(0.5f, 0.25f));
    if (i == 1) player.Snap("strips");
    player.Wait(0.3f);
  }
}

void StopEachPartAtItsHeight(Player& player) {
  const int count = Count(Game()._objFaceMoveDownAI);
  for (int i = 0; i < count; ++i) {
    const ObjectFaceMoveDownAI& part = *Game()._objFaceMoveDownAI[i];
    player.Await("the part to reach its place", [&] { return part.Owner().WorldPosition().y < 0.25f; });
    player.Tap(Screen::Size() * Vec2(0.5f, 0.2f));
    if (i == 2) player.Snap("parts");
    player.Wait(0.3f);
  }
}

void PlayCameraMode(Player& player) {
  ShowCamera(FacePicture());
  player.Wait(0.6f);  // for the panel to notice it
  player.ClickWhenReady("_cameraButton");
  player.AnswerPermission(true);
  player.Wait(0.5f);
  player.Snap("camera");
  player.ClickWhenReady("_captureButton");
  StopEachStripAtItsHeight(player);
}

void PlayCharacterMode(Player& player) {
  player.ClickWhenReady("_otherButton");
  player.Wait(0.5f);
  player.Tap(Screen::Size() * Vec2(0.5f, 0.3f));
  StopEachPartAtItsHeight(player);
}

// Refuses the camera, reads why, and leaves by the way back and the panel's Home.
void RefuseAndGoHome(Player& player) {
  ShowCamera(FacePicture());
  player.Wait(0.6f);  // for the panel to notice it
  player.ClickWhenReady("_cameraButton");
  player.AnswerPermission(false);
  player.Wait(0.5f);
  EXPECT_TRUE(Player::IsShowing("cameraNotice"));
  EXPECT_FALSE(Player::IsShowing("_captureButton"));
  player.Snap("refused");
  player.ClickWhenReady("btnBackModes");
  EXPECT_TRUE(Player::IsShowing("txtCameraNote"));
  player.ClickWhenReady("UIChooseModeSelfie/BtnBackHome");
  player.Await("home", [] { return !Scenes::Find<SelfieController>(); });
}

const bool kHasBot = RegisterBot({.levels = {LVL_SELFIE},
                                  .winChallenge = PlayCharacterMode,
                                  .playNormal = RefuseAndGoHome,
                                  .winNormal = PlayCameraMode});

TEST(Selfie, BothModesWinOnceAndTheModeIsKeptForAReplay) {
  Player player;
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  PlayCameraMode(player);
  player.AwaitWin();
  EXPECT_EQ(App::TargetFrameRate(), 300);
  player.Level(LVL_SELFIE, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("UIChooseModeSelfie")) << "the camera mode starts at once";
  EXPECT_TRUE(Player::IsShowing("_ModePerson"));
  player.ClickWhenReady("btnBackModes");
  PlayCharacterMode(player);
  player.AwaitWin();
  player.Home();
  EXPECT_EQ(App::TargetFrameRate(), 60);
}

}  // namespace
}  // namespace Selfie
