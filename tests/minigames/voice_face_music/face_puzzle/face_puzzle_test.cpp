/*
 * Plays the face puzzle in classic mode and in selfie mode with a simulated camera, and checks
 * placing, misses, lives, stored progress and popups. Two players do the work: one taps while the
 * part in play is over its place, the other while it is off it, and both go on until the kit says
 * the game is done. Tests choose a starting point through Store keys and the game manager's
 * isPlaying and then load the level, which is when these are read. The helpers that click through
 * the popups to the play button also serve the registered bot.
 */
#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"

#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "engine/storage/database.h"
#include "minigames/voice_face_music/face_puzzle/cam_input.h"
#include "minigames/voice_face_music/face_puzzle/screens.h"
#include "tests/support/bot.h"
#include "tests/support/camera.h"

#include <set>

namespace Minigame::Kovra {
namespace {

using Stage = FaceElement::Stage;

FacePuzzleManager& Game() { return Player::The<FacePuzzleManager>(); }
// Follows the manager's current face at each call, so it gives the new one after a reload or a
// swap. It needs a face to be loaded; a reference kept from an earlier call still means the old
// face.
FaceControl& Face() { return *Game().currentFace; }

// A drawn face on a blue wall, as a small webcam gives it.
Picture FacePicture() {
  const Vec2i size{320, 240};
  Picture picture{size, std::vector<uint32_t>(size.x * size.y, 0xffd2a05a)};
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Measured in half axes of the ellipse, 70 across and 100 down from the centre at (160,
      // 120). The pixel at (230, 120) gives exactly 1 and still belongs to the face.
      const Vec2 d = (Vec2(x, y) - Vec2(size) * 0.5f) / Vec2(70, 100);
      if (glm::dot(d, d) <= 1) picture.pixels[y * size.x + x] = 0xff8cb4f0;
    }
  }
  return picture;
}

// Where a tap lands on the face, clear of every button.
Vec2 OnTheFace() { return ToScreen(*Game().faceHolder, Game().faceHolder->WorldPosition()); }

// Looks only at what the current stage moves: height while dropping, side position while strafing,
// size while scaling. The part's centre must lie inside the place, which is stricter than touching
// it: with a place 40 high, a dropping part counts as aligned within 20 of its centre.
bool IsAligned(const FaceElement& part) {
  const Vec2 at = part.targetCol->WorldBounds().Centre();
  const Vec2 place = part.place->WorldBounds().Centre();
  const Vec2 size = part.place->WorldBounds().Size();
  switch (part.currentStage) {
    case Stage::DROP:
      return std::abs(at.y - place.y) < size.y * 0.5f;
    case Stage::STRAFE:
      return std::abs(at.x - place.x) < size.x * 0.5f;
    case Stage::SCALE:
      return std::abs(part.Owner().Scale().x - 1) < 0.12f;
    case Stage::IDLE:
      return false;
  }
  return false;
}

// Between parts, and after the game ends, there may be no current element, so that is tested
// first. A tap before interactableTime would not count.
bool CanTap() { return Face().currentElement && Time::Now() >= Face().interactableTime; }

// Taps whenever the part in play is over its place, as a player watching it would.
void PlaceEveryPart(Player& player) {
  for (int frame = 0; !Game().kit->isDoneGame; ++frame) {
    if (frame > 60 * 90) throw std::runtime_error("the face was not finished");
    if (CanTap() && IsAligned(*Face().currentElement)) {
      player.Tap(OnTheFace());
      // Lets the tap take effect before the part is looked at again, so that one alignment is not
      // tapped twice.
      player.Frames(2);
    } else {
      player.Frames();
    }
  }
}

// Taps whenever the part in play is off its place, until the lives are gone. The tutorial still stops the
// first two parts on theirs.
void MissEveryPart(Player& player) {
  // Each pass runs four frames plus whatever a tap takes and is counted as six, so the limit of
  // 5400 is reached after 900 passes.
  for (int frame = 0; !Game().kit->isDoneGame; frame += 6) {
    if (frame > 60 * 90) throw std::runtime_error("the level was not lost");
    const FaceElement* part = Face().currentElement.Get();
    // A part that the tutorial has stopped is not activated and waits for a tap, so it is tapped
    // even though it is on its place; holding back would stall the level. CanTap comes first
    // because the pointer may be null.
    if (CanTap() && (!part->activated || !part->IsPlaced())) player.Tap(OnTheFace());
    player.Frames(4);
  }
}

void ChooseClassic(Player& player) {
  // Both popups are optional: a mode already chosen skips the first, and the first level shows no
  // choice of faces. The play button can be used once they are gone.
  if (Player::IsShowing("FacePuzzleModeSelect")) player.ClickWhenReady("easyBtn");
  if (Player::IsShowing("FaceSelectUI")) player.ClickWhenReady("FaceSelectUI/panel/btnClose");
  player.ClickWhenReady("playBtn");
}

void ChooseSelfie(Player& player, bool allow) {
  // The camera has to be there before the mode is chosen, because choosing it is what looks for
  // one.
  ShowCamera(FacePicture());
  player.ClickWhenReady("normalBtn");
  player.AnswerPermission(allow);
  player.Wait(0.3f);
}

void WinClassic(Player& player) {
  ChooseClassic(player);
  player.Snap("classic");
  PlaceEveryPart(player);
}

void LoseClassic(Player& player) {
  ChooseClassic(player);
  MissEveryPart(player);
}

void WinSelfie(Player& player) {
  ChooseSelfie(player, true);
  player.Snap("camera");
  player.ClickWhenReady("playBtn");
  PlaceEveryPart(player);
  player.AwaitWin();
}

const bool kHasBot = RegisterBot({.levels = {LVL_FACE_PUZZLE},
                                  .playNormal = WinSelfie,
                                  .winNormal = WinClassic,
                                  .loseNormal = LoseClassic});

// Enters classic mode straight at that level and difficulty, past the tutorial.
void LoadClassic(Player& player, int level, int difficulty, bool tutorial = false) {
  Store::SetInt("FacePuzzleLevel", level);
  Store::SetInt("FPuzzleDiff", difficulty);
  // The number shown to the player is kept apart from the index of the face, so it can go on
  // rising after the last face.
  Store::SetInt("FacePuzzleDisplay", 1);
  // The flag is only ever set here, not cleared, so a test that wants the tutorial again after a
  // win has to erase it first.
  if (!tutorial) Store::SetInt("FPuzzleTut", 1);
  // With the mode already set, the load passes over the popup that asks for it.
  Pelquin::GameManager::Instance()->isPlaying = FacePuzzleManager::kClassic;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
}

// A person needs about 0.15 s to see a part over its place and tap, in each direction that a stage moves it.
void ExpectEveryPartReachable() {
  const FacePuzzleManager& game = Game();
  const float bottom = -game.verticalHeight / 2;
  for (const FaceElement& part : Face().elements) {
    const Rect place = part.place->WorldBounds();
    // Dividing by the current scale gives the size at scale 1, the size the part has when it fits.
    const Vec2 own = part.targetCol->WorldBounds().Size() / part.Owner().Scale().x;
    const Vec2 placeAt = part.Owner().Parent()->ToLocal(place.Centre());
    // Two boxes touch from one edge contact to the opposite one, a travel equal to both sizes
    // together. A part 30 high and a place 20 high touch over 50 units, which at a speed of 200
    // lasts 0.25 s.
    const Vec2 window = own + place.Size();
    EXPECT_GE(window.y, game.dropSpeed * 0.15f);
    // Taps count 0.9 s after a part comes in, and it has moved for 0.6 s of that.
    const float start = game.verticalHeight / 2 - game.dropSpeed * 0.6f;
    // Measures the time from the first tap that counts until the part has left its place. With a
    // height of 1000, a speed of 200, a place at 300 and a window of 100, the start is 380 and
    // (380 - 300 + 50) / 200 gives 0.65 s.
    EXPECT_GE((start - placeAt.y + window.y / 2) / game.dropSpeed, 0.15f) << "it passes its place too soon";
    EXPECT_GT(placeAt.y - place.Size().y / 2, bottom + own.y / 2) << "a fallen part would be placed";
    // On EASY the part's own side position must already overlap the place. On the other
    // difficulties it is enough that the sideways travel reaches it and passes slowly enough.
    if (game.difficulty == Difficulty::EASY) {
      EXPECT_LT(std::abs(placeAt.x - part.sidePos), window.x / 2);
    } else {
      // The swing is 1.2 times the side position, held within the limits: a position of -100 gives
      // 120, which limits of 150 and 300 raise to 150.
      const float reach =
          std::clamp(std::abs(part.sidePos * 1.2f), game.horizontalLimit.x, game.horizontalLimit.y);
      EXPECT_LE(std::abs(placeAt.x), reach);
      EXPECT_GE(window.x, game.strafeSpeed * 0.15f);
    }
    if (game.difficulty == Difficulty::HARD) {
      // The fitting size is 1, so the range that the part swells and shrinks through has to
      // contain it.
      EXPECT_LE(game.scaleRange.x, 1);
      EXPECT_GE(game.scaleRange.y, 1);
    }
  }
}

TEST(FacePuzzle, EveryFaceCanBeWonAtEveryDifficulty) {
  Player player;
  // The number of levels can be read only from a loaded game, so this first load is made just for
  // that.
  LoadClassic(player, 0, 0);
  const int levels = Count(Game().levels);
  for (int level = 0; level < levels; ++level) {
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
      SCOPED_TRACE(fmt::format("level {} difficulty {}", level, difficulty));
      LoadClassic(player, level, difficulty);
      ExpectEveryPartReachable();
      player.ClickWhenReady("playBtn");
      PlaceEveryPart(player);
      if (difficulty == kDifficulties - 1) player.Snap(fmt::format("face {}", level));
      player.AwaitWin();
      // Two is the full number of lives, so a well-timed tap must not have cost any.
      EXPECT_EQ(Face().life, 2);
    }
  }
}

TEST(FacePuzzle, ClassicMovesOnAndAfterTheLastFaceDrawsAnother) {
  Player player;
  // Index 4 is the last but one. Its win simply moves on to 5, and the win there is the one that
  // sets FinishedFacePuzzle and starts the draws.
  LoadClassic(player, 4, 0);
  player.ClickWhenReady("playBtn");
  PlaceEveryPart(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("FacePuzzleLevel"), 5);
  EXPECT_EQ(Store::GetInt("FPuzzleDiff"), static_cast<int>(Difficulty::HARD));  // the sixth level's own
  EXPECT_EQ(Store::GetInt("FacePuzzleDisplay"), 2);
  EXPECT_FALSE(Store::Has("FinishedFacePuzzle"));

  // The win screen's Replay goes straight on in the same mode, and the second level offers other faces.
  player.ClickWhenReady("UIGameWin/btnReplay");
  player.AwaitLevel();
  player.Wait(0.5f);
  EXPECT_FALSE(Player::IsShowing("UIInGameNormal")) << "its buttons would cover the hearts";
  EXPECT_TRUE(Player::IsShowing("FaceSelectUI"));
  player.ClickWhenReady("FaceSelectUI/panel/btnClose");
  EXPECT_EQ(Game().displayLevel, 2);
  player.ClickWhenReady("playBtn");
  PlaceEveryPart(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("FinishedFacePuzzle"), 1);
  std::set<int> drawn;
  for (int win = 0; win < 6; ++win) {
    const int before = Store::GetInt("FacePuzzleLevel");
    player.ClickWhenReady("UIGameWin/btnReplay");
    player.AwaitLevel();
    if (Player::IsShowing("FaceSelectUI")) player.ClickWhenReady("FaceSelectUI/panel/btnClose");
    // The replay must open the face that the last win stored, not draw a second time.
    EXPECT_EQ(Game().currentLevelIndex, before);
    player.ClickWhenReady("playBtn");
    PlaceEveryPart(player);
    player.AwaitWin();
    EXPECT_NE(Store::GetInt("FacePuzzleLevel"), before) << "another face";
    drawn.insert(Store::GetInt("FacePuzzleLevel"));
  }
  EXPECT_GT(Count(drawn), 1);
  // The number starts at 1 and rises with each of the eight wins: two to finish the faces and six
  // on drawn ones.
  EXPECT_EQ(Store::GetInt("FacePuzzleDisplay"), 9);
}

TEST(FacePuzzle, ALossStoresNothingAndTheSameLevelComesBack) {
  Player player;
  LoadClassic(player, 2, 1);
  player.ClickWhenReady("playBtn");
  player.Snap("untouched");
  player.AwaitLose(30);  // no taps: every part falls to the bottom and misses
  EXPECT_EQ(Store::GetInt("FacePuzzleLevel"), 2);
  EXPECT_EQ(Store::GetInt("FPuzzleDiff"), 1);
  EXPECT_EQ(Store::GetInt("FacePuzzleDisplay"), 1);
  // Going on loads the level from the same keys, which the loss has left alone.
  player.ClickWhenReady("UILoseNormal/btnKeepGoing");
  player.AwaitLevel();
  EXPECT_EQ(Game().currentLevelIndex, 2);
  EXPECT_EQ(Game().difficulty, Difficulty::NORMAL);
}

// A part counts only on its own place: not on another part's, nor among the parts waiting at the top.
TEST(FacePuzzle, APartOnAnotherPartsPlaceIsAMiss) {
  Player player;
  LoadClassic(player, 0, 0);
  player.ClickWhenReady("playBtn");
  player.Await("taps to count", [] { return CanTap(); });
  player.Tap(OnTheFace());  // the eyes, high above their place
  player.Wait(0.5f);
  EXPECT_EQ(Face().life, 1);
  player.Snap("a miss");
  // A miss is not tried again: the eyes are given up and the next part is already in play.
  const FaceElement& nose = *Face().currentElement;
  const FaceElement& eyes = *Face().elements[0];
  player.Await("the nose over the eyes' place",
               [&] { return nose.targetCol->IsTouching(*eyes.place) && CanTap(); });
  player.Tap(OnTheFace());
  player.Wait(0.1f);
  EXPECT_EQ(Face().life, 0);
  EXPECT_TRUE(Game().kit->isDoneGame);
}

TEST(FacePuzzle, TapsOnTheLoseScreenPlayNothing) {
  Player player;
  LoadClassic(player, 0, 0);
  player.ClickWhenReady("playBtn");
  MissEveryPart(player);
  player.AwaitLose();
  EXPECT_FALSE(Face().currentElement);
  player.Wait(1);
  // Beside the lose screen's buttons, which are in the middle.
  for (const float height : {0.35f, 0.5f, 0.65f}) player.Tap(Screen::Size() * Vec2(0.05f, height));
  // The effect of a placed part would show that a tap had still reached the game.
  EXPECT_FALSE(Game().placeEffect->IsPlaying());
}

// The tutorial stops the first two parts at their places' height, whatever the difficulty and the order.
TEST(FacePuzzle, TheTutorialGuidesTheFirstTwoPartsAtEveryDifficulty) {
  Player player;
  for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
    SCOPED_TRACE(difficulty);
    // The win of the previous round stores the flag, and LoadClassic would leave it in place.
    Store::Erase("FPuzzleTut");
    LoadClassic(player, 3, difficulty, true);
    player.ClickWhenReady("playBtn");
    EXPECT_TRUE(Game().inTutorial);
    player.Await("the first part to stop on its place", [] {
      // Taken anew on each check, because the current part can change while the test waits.
      const FaceElement& part = *Face().currentElement;
      const float height = part.Owner().Position().y - part.place->Owner().Position().y;
      return part.currentStage == Stage::DROP && !part.activated && std::abs(height) < 0.1f;
    });
    EXPECT_TRUE(Player::IsShowing("tutorialPanel"));
    if (difficulty == 0) player.Snap("tutorial");
    // The stopped part is already aligned, so the ordinary player taps it on and needs no special
    // handling for the tutorial.
    PlaceEveryPart(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("FPuzzleTut"), 1);
  }
}

TEST(FacePuzzle, StoredNonsenseFallsBackToTheFirst) {
  Player player;
  const std::pair<const char*, int> cases[] = {
      {"FacePuzzleLevel", 99}, {"FacePuzzleLevel", -1}, {"FPuzzleDiff", 7}, {"FPuzzleDiff", -3}};
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    LoadClassic(player, 0, 0);
    // LoadClassic writes good values to these keys, so the bad ones go in after it and a second
    // load reads them.
    Store::SetInt(key, value);
    Store::SetInt("FacePuzzleDisplay", -5);
    player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
    EXPECT_EQ(Game().currentLevelIndex, 0);
    EXPECT_EQ(Game().difficulty, Difficulty::EASY);
    EXPECT_EQ(Game().UIControl->levelDisplay->text, "LEVEL 1");
  }
  // Selfie mode keeps its difficulty under a key of its own, which needs the same fallback.
  Store::SetInt("FSelfieDiff", 12);
  Pelquin::GameManager::Instance()->isPlaying = FacePuzzleManager::kSelfie;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  EXPECT_EQ(Game().difficulty, Difficulty::EASY);
  EXPECT_EQ(Game().UIControl->difficultyDisplay->text, "EASY");

  Pelquin::GameManager::Instance()->isPlaying = 5;  // no such mode: the player chooses again
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(Player::IsShowing("FacePuzzleModeSelect"));
}

TEST(FacePuzzle, SelfieGetsHarderWithEachWinAndStartsAfreshFromTheModePopup) {
  Player player;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  // A stored HARD must not survive a choice made in the popup; only a replay carries the
  // difficulty on.
  Store::SetInt("FSelfieDiff", 2);
  ChooseSelfie(player, true);
  EXPECT_EQ(Game().difficulty, Difficulty::EASY);
  // The difficulty climbs by one with each win and stays at 2, the hardest, when that is won.
  for (const int next : {1, 2, 2}) {
    player.ClickWhenReady("playBtn");
    PlaceEveryPart(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("FSelfieDiff"), next);
    player.ClickWhenReady("UIGameWin/btnReplay");
    player.AwaitLevel();
    EXPECT_TRUE(Game().isSelfieMode) << "the mode lasts the run";
    EXPECT_EQ(static_cast<int>(Game().difficulty), next);
  }
  EXPECT_EQ(Game().UIControl->levelDisplay->text, "SELFIE");
}

// The window shows the middle of the camera's picture; the empty glass and the rest of the picture are not
// drawn.
TEST(FacePuzzle, ThePhotoKeepsWhatTheWindowShowsOfTheCamera) {
  Player player;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  ChooseSelfie(player, true);
  const FacePuzzleCamInput& camera = *Game().camInput;
  ASSERT_TRUE(camera.imgCam->Owner().IsActive());
  EXPECT_FALSE(camera.glass->IsActive()) << "the live picture covers it";
  // The picture fills the window's height. The window shows 192 of its 320 columns, so the picture
  // is about 1.67 times as wide as the window.
  EXPECT_GT(camera.imgCam->Owner().Size().x, camera.displayBox->Size().x * 1.5f) << "a wide camera overflows";

  player.ClickWhenReady("playBtn");
  player.Frames(2);
  const SpriteView& photo = *camera.captureImages.at(0);
  ASSERT_TRUE(photo.Owner().IsActive());
  const Vec2 box = camera.displayBox->Size();
  EXPECT_NEAR(photo.Owner().Size().x, box.x, box.x / 100);
  EXPECT_NEAR(photo.Owner().Size().y, box.y, box.y / 100);
  // The full height of 240 is kept and the width is cut to the window's shape, which leaves out 64
  // columns on each side.
  EXPECT_EQ(photo.sprite.PixelBounds().Size(), Vec2(192, 240)) << "the middle of 320 x 240";
  EXPECT_FALSE(camera.glass->IsActive());
}

TEST(FacePuzzle, ARefusedCameraIsAskedForAgainByPlay) {
  Player player;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  ChooseSelfie(player, false);
  EXPECT_TRUE(Player::IsShowing("camWarning"));
  EXPECT_EQ(Game().UIControl->txtCamWarning->text, Game().camInput->refusedLine);
  player.Snap("refused");
  // While the camera is refused, this button asks for it again instead of starting. Play begins
  // with the second press, which the change of the instruction line below confirms.
  player.ClickWhenReady("playBtn");
  player.AnswerPermission(true);
  player.Wait(0.3f);
  EXPECT_FALSE(Player::IsShowing("camWarning"));
  EXPECT_TRUE(Game().camInput->IsReady());
  EXPECT_EQ(Game().kit->txtInstruction->text, Game().selfieLine);
  player.ClickWhenReady("playBtn");
  EXPECT_EQ(Game().kit->txtInstruction->text, Game().playLine);
  PlaceEveryPart(player);
  player.AwaitWin();
  EXPECT_FALSE(Game().camInput->IsReady()) << "the camera stops once the photo is taken";
}

TEST(FacePuzzle, WithNoCameraSelfieModeSaysSoAndClassicIsAButtonAway) {
  Player player;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  // No picture is set up and no permission is answered: without a camera the warning comes with no
  // question first.
  player.ClickWhenReady("normalBtn");
  player.Wait(0.3f);
  EXPECT_TRUE(Player::IsShowing("camWarning"));
  EXPECT_EQ(Game().UIControl->txtCamWarning->text, Game().camInput->noCameraLine);
  player.Snap("no camera");
  player.ClickWhenReady("playBtn");  // tries again, and says so again
  EXPECT_TRUE(Player::IsShowing("camWarning"));
  EXPECT_FALSE(App::IsPaused());
  player.ClickWhenReady("classicBtn");
  player.AwaitLevel();
  EXPECT_FALSE(Game().isSelfieMode);
  EXPECT_FALSE(Player::IsShowing("camWarning"));
  player.ClickWhenReady("playBtn");
  PlaceEveryPart(player);
  player.AwaitWin();
}

TEST(FacePuzzle, WithNoCameraThePlayerCanGoBackToTheModes) {
  Player player;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("normalBtn");
  player.ClickWhenReady("backBtn");
  player.AwaitLevel();
  EXPECT_TRUE(Player::IsShowing("FacePuzzleModeSelect"));
  // 0 stands for no mode chosen, which is why the popup is up again.
  EXPECT_EQ(Pelquin::GameManager::Instance()->isPlaying, 0);
}

// Tells faces apart by the address of their base sprite, so it needs a child of that name with a
// sprite view.
std::string FaceShown() { return Face().Owner().Find("base")->Get<SpriteView>()->sprite.Address(); }

TEST(FacePuzzle, TheFirstFaceChoiceIsFreeAndLaterOnesCostAVideo) {
  Player player;
  // The order matters: the first round spends the free choice and stores FacePuzzleFree, so the
  // second must show the video mark.
  for (const bool isFree : {true, false}) {
    Store::SetInt("FacePuzzleDisplay", 2);
    LoadClassic(player, 1, 0);
    // LoadClassic puts the display number back to 1, where no faces are offered, so it is raised
    // afterwards and the level loaded again.
    Store::SetInt("FacePuzzleDisplay", 2);
    player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
    ASSERT_TRUE(Player::IsShowing("FaceSelectUI"));
    EXPECT_NE(Game().UIControl->faceSelectUI->offered[0], 1) << "never the level's own face";
    EXPECT_NE(Game().UIControl->faceSelectUI->offered[1], 1);
    EXPECT_EQ(Player::IsShowing("FaceSelectUI/panel/btnSkinOne/objVideo"), !isFree);
    if (isFree) player.Snap("face choice");
    const int picked = Game().UIControl->faceSelectUI->offered[0];
    const std::string before = FaceShown();
    player.ClickWhenReady("FaceSelectUI/panel/btnSkinOne");
    player.Await("the popup to close", [] { return !Player::IsShowing("FaceSelectUI"); });
    EXPECT_NE(FaceShown(), before);
    EXPECT_EQ(Store::GetInt("FacePuzzleFree"), 1);
    EXPECT_EQ(Game().currentLevelIndex, 1) << "the level stays the level";
    (void)picked;
    player.ClickWhenReady("playBtn");
    PlaceEveryPart(player);
    player.AwaitWin();
    // Progress counts from the level and not from the face picked, so 1 is followed by 2 whatever
    // was chosen.
    EXPECT_EQ(Store::GetInt("FacePuzzleLevel"), 2);
  }
}

// A reward that comes once play has begun buys nothing: the face in play stays.
TEST(FacePuzzle, ALateFacePickDoesNotSwapTheFaceInPlay) {
  Player player;
  LoadClassic(player, 1, 0);
  player.ClickWhenReady("playBtn");
  player.Wait(1);
  const std::string before = FaceShown();
  // Kept to compare identity, since a new face that merely looked the same would pass the
  // comparison of sprites.
  const Ref<FaceControl> inPlay = Game().currentFace;
  // Called directly, as a reward would after the popup has gone.
  Game().UIControl->faceSelectUI->SelectFace(3);
  player.Wait(0.5f);
  EXPECT_EQ(Game().currentFace, inPlay);
  EXPECT_EQ(FaceShown(), before);
  // A second child would mean that the picked face had been added beside the one in play.
  EXPECT_EQ(Count(Game().faceHolder->Children()), 1);
}

}  // namespace
}  // namespace Minigame::Kovra
