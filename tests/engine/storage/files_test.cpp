/*
 * Checks safe file writing and the folder lock against real files, each test in a scratch folder
 * that vanishes with it.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/scratch_folder.h"

namespace {

using namespace std::string_literals;

TEST(Files, AWriteMakesItsFolderAndReplacesTheOldBytes) {
  const ScratchFolder folder;
  EXPECT_EQ(ReadFile(folder / "boards/fruit.json"), std::nullopt);
  EXPECT_TRUE(WriteFileSafely(folder / "boards/fruit.json", "a longer text"));
  // The s suffix keeps the zero byte, at which a plain literal would end. The text is also shorter
  // than the first, so leftover old bytes would show.
  EXPECT_TRUE(WriteFileSafely(folder / "boards/fruit.json", "a\0b"s));
  EXPECT_EQ(ReadFile(folder / "boards/fruit.json"), "a\0b"s);
  EXPECT_EQ(ReadFile(folder / "boards"), std::nullopt);
}

TEST(Files, AFailedWriteSaysSoAndKeepsTheOldFile) {
  const ScratchFolder folder;
  WriteFileSafely(folder / "board", "old");
  // Writing to /dev/full fails as on a full disk. The link catches the new bytes at board.new,
  // before they could replace board.
  std::filesystem::create_symlink("/dev/full", folder / "board.new");
  EXPECT_FALSE(WriteFileSafely(folder / "board", "new"));
  EXPECT_EQ(ReadFile(folder / "board"), "old");
}

TEST(FolderLock, KeepsASecondHolderOutUntilTheFirstIsGone) {
  const ScratchFolder folder;
  {
    const FolderLock first(folder / "data");
    EXPECT_FALSE(first.IsHeldByAnother());
    EXPECT_TRUE(FolderLock(folder / "data").IsHeldByAnother());
  }
  EXPECT_FALSE(FolderLock(folder / "data").IsHeldByAnother());
}

}  // namespace
