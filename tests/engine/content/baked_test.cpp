#include "engine/content/baked.h"

#include <gmock/gmock.h>

#include "engine/storage/files.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

// Names are put together from pieces, so one of them may try to leave the content folder.
TEST(Baked, ANameThatIsNotOneFileOfTheFolderIsRefusedByName) {
  const std::filesystem::path outside = Baked::Folder().parent_path() / "outside.txt";
  ASSERT_TRUE(WriteFileSafely(outside, "not content"));
  ASSERT_TRUE(Baked::Exists("notification.csv"));
  EXPECT_FALSE(Baked::Read("notification.csv").empty());
  for (const char* name : {"../outside.txt", "..", "ui/coin", "/etc/hostname", "..\\outside.txt", ""}) {
    EXPECT_FALSE(Baked::Exists(name)) << name;
    EXPECT_THAT([&] { Baked::Read(name); },
                testing::ThrowsMessage<Baked::Error>(AllOf(HasSubstr(name), HasSubstr("not a content name"))))
        << name;
  }
  std::filesystem::remove(outside);
}

}  // namespace
