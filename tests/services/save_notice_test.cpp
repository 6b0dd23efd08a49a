/*
 * Runs the game on a data folder that cannot be made and on a usable one, and checks when the save
 * notice shows.
 */
#include "services/save_notice.h"

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/storage/files.h"
#include "tests/engine/storage/scratch_folder.h"
#include "tools/playtest/game_driver.h"

namespace Pelquin {
namespace {

TEST(SaveNotice, AFolderThatCannotBeWrittenIsToldOnScreenOnceARun) {
  ScratchFolder folder;
  WriteFileSafely(folder / "plain", "");
  // No folder can be made beneath a plain file, so saving fails from the start.
  GameDriver game({.dataFolder = folder / "plain/data"});
  game.Boot();
  game.Wait(0.5f);
  EXPECT_EQ(GameDriver::TextOf("PopupDialogCanvas/text"), SaveNotice::kText);

  game.ClickWhenReady("PopupDialogCanvas/btnClose");
  // Another change after the notice is closed must not bring it back.
  Store::SetInt("GOLD", 5);
  game.Wait(1);
  EXPECT_FALSE(GameDriver::IsShowing("PopupDialogCanvas"));
  EXPECT_EQ(Store::GetInt("GOLD"), 5) << "play goes on in memory";
}

TEST(SaveNotice, AFolderThatCanBeWrittenSaysNothing) {
  GameDriver game;
  game.Boot();
  Store::SetInt("GOLD", 5);
  game.Wait(1);
  EXPECT_FALSE(GameDriver::IsShowing("PopupDialogCanvas"));
}

}  // namespace
}  // namespace Pelquin
