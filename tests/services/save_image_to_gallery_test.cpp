/*
 * Saves images through the faked Android media store and checks the files, the answers and the row
 * that is left behind. The first test covers naming and folder limits with scoped storage and
 * without it, and the second makes one step after another fail.
 */
#include "services/save_image_to_gallery.h"

#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "tests/platform/fakes.h"
#include "tools/harness/driver.h"

namespace {

using SaveImage2AndroidGallery::SaveImageToAndroidGallery;
using testing::ElementsAre;
using testing::Pair;

TEST(GallerySaver, KeepsEarlierImagesAndStaysInThePicturesFolderAtEitherLevel) {
  for (const bool scoped : {true, false}) {
    Driver driver;
    Platform::Get().settings.picturesFolder = "Pictures";
    // Scoped storage begins with level 29, so 28 takes the older way of writing straight to a
    // folder.
    if (!scoped) Fake::Install<Fake::MediaStore>(Platform::Get().mediaStore).sdkLevel = 28;

    EXPECT_TRUE(SaveImageToAndroidGallery("first", "a.b.png", "Album"));
    EXPECT_TRUE(SaveImageToAndroidGallery("second", "a.b.png", "Album"));
    EXPECT_EQ(ReadFile(App::DataFolder() / "Pictures/Album/a.b.png"), "first");
    // The number goes before the last dot, so "a.b.png" becomes "a.b (2).png" and the first image
    // stays whole.
    EXPECT_EQ(ReadFile(App::DataFolder() / "Pictures/Album/a.b (2).png"), "second");

    WriteFileSafely(App::DataFolder() / "Pictures/Taken", "a file where the album would be");
    // Refused are paths that climb out of the pictures folder, even by way of "x/../..", names
    // without a stem or an extension, an extension that is not accepted, and an album whose place
    // a plain file takes.
    for (const auto& [name, album] : {std::pair{"../a.png", ""},
                                      {"a.png", ".."},
                                      {"a.png", "x/../.."},
                                      {"", ""},
                                      {".png", ""},
                                      {"png", ""},
                                      {"a.gif", ""},
                                      {"a.png", "Taken"}}) {
      EXPECT_FALSE(SaveImageToAndroidGallery("bytes", name, album)) << name << " in " << album;
    }
    EXPECT_FALSE(SaveImageToAndroidGallery("", "a.png", ""));
  }
}

TEST(GallerySaver, AFailureAtAnyStepAnswersFalseAndLeavesNoRow) {
  Driver driver;
  auto& store = Fake::Install<Fake::MediaStore>(Platform::Get().mediaStore);
  for (const char* step :
       {"HasContentResolver", "ImagesUri", "PicturesDirectoryName", "Insert", "CanOpen", "Write", "Update"}) {
    store.failing = step;
    EXPECT_FALSE(SaveImageToAndroidGallery("bytes", "a.jpg", "Album")) << step;
    // Steps after Insert have already made a row, so a failure there has to remove it again.
    EXPECT_THAT(store.row, testing::IsEmpty()) << step;
  }
  store.failing = "";
  EXPECT_TRUE(SaveImageToAndroidGallery("bytes", "a.jpg", "Album"));
  // The row ends with is_pending at 0, since Android hides a pending image from other apps.
  EXPECT_THAT(store.row, ElementsAre(Pair("_display_name", "a.jpg"), Pair("is_pending", "0"),
                                     Pair("mime_type", "image/JPG"), Pair("relative_path", "Pictures/Album"),
                                     Pair("title", "a")));
}

}  // namespace
