/*
 * Floods a FileWriter with writes to one good and one impossible path, then checks the file and
 * the log.
 */
#include "engine/storage/file_writer.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "tools/harness/driver.h"

namespace {

TEST(FileWriter, TheLastWriteStandsAndAFailureIsReportedOnce) {
  const Driver driver;
  const std::filesystem::path file = App::DataFolder() / "board.json";
  {
    // Destroyed ahead of the checks, which need all its writes to be finished.
    FileWriter writer;
    for (int i = 1; i <= 20; ++i) {
      writer.Write(file, std::to_string(i));
      writer.Write(file / "under a file", "never");
    }
  }
  EXPECT_EQ(ReadFile(file), "20");
  EXPECT_THAT(Log::TakeProblems(), testing::ElementsAre(testing::HasSubstr("under a file")));
}

}  // namespace
