#include "app/catalogue.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/render/renderer.h"
#include "shell_ui/ui_controller.h"
#include "tests/support/bot.h"

namespace {

using Pelquin::GameManager;

// Tells who fills each frame.
class FillWatcher : public Player {
 public:
  FillWatcher() { ExplainFill(); }
  using Player::FillShares;

 private:
  float FillToExplain() const override { return 0; }
};

struct CurtainFill {
  float most = 0;        // of all that a frame draws but the level
  float mostBeside = 0;  // the same, in the frames that draw the level too
  int frames = 0;
};

// Runs frames until the curtain has come and gone, telling the level's fill from the rest.
CurtainFill WatchCurtain(FillWatcher& player) {
  CurtainFill fill;
  for (int frame = 0; frame < 600; ++frame) {
    player.Frames();
    const bool isShowing = Player::IsShowing("LoadingCanvas/objParent");
    if (!isShowing && frame > 5) break;
    if (!isShowing) continue;
    float level = 0;
    for (const auto& [path, share] : player.FillShares()) {
      if (path.starts_with("LVL_")) level += share;
    }
    const float rest = Renderer::Fill() - level;
    fill.most = std::max(fill.most, rest);
    if (level > 0) fill.mostBeside = std::max(fill.mostBeside, rest);
    ++fill.frames;
  }
  return fill;
}

// Closing over the list or a level, shut while the level loads, and opening on it: the curtain draws what
// lies under it as a picture in its hole, and itself as a picture around the hole, so the two never fill
// the screen twice over.
TEST(Curtain, FillsLittleMoreThanTheScreenOverWhatItHides) {
  FillWatcher player;
  GameManager& game = *GameManager::Instance();
  const LEVEL_NAME level = Pelquin::Catalogue().front().level;
  const auto& list = Pelquin::PlayerDataManager::Instance()->DataLevel.ListLevelChoose;
  player.Wait(1);
  game.LoadLevelFromList(std::ranges::find(list, level) - list.begin());
  game.uiController->OpenChooseLevel(false);
  const CurtainFill fromList = WatchCurtain(player);
  player.Wait(1);
  game.LoadLevelRandom();
  const CurtainFill fromLevel = WatchCurtain(player);

  for (const CurtainFill& fill : {fromList, fromLevel}) {
    EXPECT_GT(fill.frames, 30);
    EXPECT_LE(fill.most, 2.5f);
    EXPECT_LE(fill.mostBeside, 1.2f) << "while it opens, only the cloth's picture is drawn beside the level";
  }
  EXPECT_TRUE(game.IsLevelShown());
  EXPECT_FALSE(Player::IsShowing("LoadingCanvas/objParent/under"));
  EXPECT_FALSE(Player::IsShowing("LoadingCanvas/objParent/cover"));
}

}  // namespace
