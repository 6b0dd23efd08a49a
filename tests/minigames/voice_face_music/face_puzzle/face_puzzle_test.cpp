#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"

#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "minigames/voice_face_music/face_puzzle/cam_input.h"
#include "minigames/voice_face_music/face_puzzle/screens.h"
#include "tests/support/bot.h"
#include "tests/support/camera.h"

namespace Minigame::Kovra {
namespace {

using Stage = FaceElement::Stage;

FacePuzzleManager& Game() { return Player::The<FacePuzzleManager>(); }
FaceControl& Face() { return *Game().currentFace; }

// A drawn face on a blue wall, as a small webcam gives it.
Picture FacePicture() {
  const Vec2i size{320, 240};
  Picture picture{size, std::vector<uint32_t>(size.x * size.y, 0xffd2a05a)};
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const Vec2 d = (Vec2(x, y) - Vec2(size) * 0.5f) / Vec2(70, 100);
      if (glm::dot(d, d) <= 1) picture.pixels[y * size.x + x] = 0xff8cb4f0;
    }
  }
  return picture;
}

// Where a tap lands on the face, clear of every button.
Vec2 OnTheFace() { return ToScreen(*Game().faceHolder, Game().faceHolder->WorldPosition()); }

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

bool CanTap() { return Face().currentElement && Time::Now() >= Face().interactableTime; }

// Taps whenever the part in play is over its place, as a player watching it would.
void PlaceEveryPart(Player& player) {
  for (int frame = 0; !Game().kit->isDoneGame; ++frame) {
    if (frame > 60 * 90) throw std::runtime_error("the face was not finished");
    if (CanTap() && IsAligned(*Face().currentElement)) {
      player.Tap(OnTheFace());
      player.Frames(2);
    } else {
      player.Frames();
    }
  }
}

// Taps whenever the part in play is off its place, until the lives are gone. The tutorial still stops the
// first two parts on theirs.
void MissEveryPart(Player& player) {
  for (int frame = 0; !Game().kit->isDoneGame; frame += 6) {
    if (frame > 60 * 90) throw std::runtime_error("the level was not lost");
    const FaceElement* part = Face().currentElement.Get();
    if (CanTap() && (!part->activated || !part->IsPlaced())) player.Tap(OnTheFace());
    player.Frames(4);
  }
}

void ChooseClassic(Player& player) {
  if (Player::IsShowing("FacePuzzleModeSelect")) player.ClickWhenReady("easyBtn");
  if (Player::IsShowing("FaceSelectUI")) player.ClickWhenReady("FaceSelectUI/panel/btnClose");
  player.ClickWhenReady("playBtn");
}

void ChooseSelfie(Player& player, bool allow) {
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
  Store::SetInt("FacePuzzleDisplay", 1);
  if (!tutorial) Store::SetInt("FPuzzleTut", 1);
  Pelquin::GameManager::Instance()->isPlaying = FacePuzzleManager::kClassic;
  player.Level(LVL_FACE_PUZZLE, TypeLevelPlay::NORMAL);
}

// A person needs about 0.15 s to see a part over its place and tap, in each direction that a stage moves it.
void ExpectEveryPartReachable() {
  const FacePuzzleManager& game = Game();
  const float bottom = -game.verticalHeight / 2;
  for (const FaceElement& part : Face().elements) {
    const Rect place = part.place->WorldBounds();
    const Vec2 own = part.targetCol->WorldBounds().Size() / part.Owner().Scale().x;
    const Vec2 placeAt = part.Owner().Parent()->ToLocal(place.Centre());
    const Vec2 window = own + place.Size();
    EXPECT_GE(window.y, game.dropSpeed * 0.15f);
    // Taps count 0.9 s after a part comes in, and it has moved for 0.6 s of that.
    const float start = game.verticalHeight / 2 - game.dropSpeed * 0.6f;
    EXPECT_GE((start - placeAt.y + window.y / 2) / game.dropSpeed, 0.15f) << "it passes its place too soon";
    EXPECT_GT(placeAt.y - place.Size().y / 2, bottom + own.y / 2) << "a fallen part would be placed";
    if (game.difficulty == Difficulty::EASY) {
      EXPECT_LT(std::abs(placeAt.x - part.sidePos), window.x / 2);
    } else {
      const float reach =
          std::clamp(std::abs(part.sidePos * 1.2f), game.horizontalLimit.x, game.horizontalLimit.y);
      EXPECT_LE(std::abs(placeAt.x), reach);
      EXPECT_GE(window.x, game.strafeSpeed * 0.15f);
    }
    if (game.difficulty == Difficulty::HARD) {
      EXPECT_LE(game.scaleRange.x, 1);
      EXPECT_GE(game.scaleRange.y, 1);
    }
  }
}

TEST(FacePuzzle, EveryFaceCanBeWonAtEveryDifficulty) {
  Player player;
  LoadClassic(player, 0, 0);
  const int levels = Count(Game().levels);
  for (int level = 0; level < levels; ++level) {
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
      SCOPED_TRACE(fmt::format("level {} difficulty {}", level, difficulty));
      LoadClassic(player, level, difficulty);
      ExpectEveryPartReachable();
      player.ClickWhenReady("playBtn");
      PlaceEveryPart(player);
      player.AwaitWin();
      EXPECT_EQ(Face().life, 2);
    }
  }
}

}  // namespace
}  // namespace Minigame::Kovra
