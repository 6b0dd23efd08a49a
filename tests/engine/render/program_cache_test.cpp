/*
 * Checks that linked shader programs are stored between runs, used again by the next one, and
 * compiled afresh when the stored file is of no use. Draw shows a scene that needs many programs
 * and returns its pixels, and a relaunch of the driver stands for the next start. Stored takes the
 * cache file apart and puts it together again, so that a test can compare its contents or alter
 * one thing in it. The last test works on a ProgramCache of its own.
 */
#include "engine/render/program_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <fstream>

#include "engine/content/bytes.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "tools/harness/driver.h"

namespace {

namespace fs = std::filesystem;

// Read opens the cache's own files with this tag, so it has to change together with the one that
// the cache writes.
constexpr std::string_view kTag = "pelquin programs 1\n";

// The stored programs of a run, as the file lays them out.
struct Stored {
  std::string driver;
  struct Entry {
    std::string sources;
    uint32_t format;
    std::string binary;
  };
  std::vector<Entry> entries;

  // The order of the reads is the file's layout: the driver's name, a 32-bit count, then for each
  // program its sources, format and binary. Encode has to write the same order.
  static Stored Read(const fs::path& file) {
    const std::string bytes = ReadFile(file).value();
    Baked::ByteReader in(bytes, kTag);
    Stored stored{.driver = std::string(in.GetText())};
    for (auto count = in.Get<uint32_t>(); count > 0; --count) {
      Entry entry{.sources = std::string(in.GetText())};
      entry.format = in.Get<uint32_t>();
      entry.binary = in.GetText();
      stored.entries.push_back(std::move(entry));
    }
    return stored;
  }

  // Seals the altered contents anew, so the file is well formed and only what the test changed is
  // wrong with it.
  std::string Encode() const {
    Baked::ByteWriter out;
    out.PutText(driver);
    // The type is spelled out because size() is wider than the 32 bits that Read takes for the
    // count.
    out.Put<uint32_t>(entries.size());
    for (const Entry& entry : entries) {
      out.PutText(entry.sources);
      out.Put(entry.format);
      out.PutText(entry.binary);
    }
    return out.Seal(kTag);
  }
};

class ProgramCacheTest : public testing::Test {
 protected:
  // Sprites, text, a mask and plain colour, for long enough that every program has been linked.
  Picture Draw() {
    Scene& scene = Scenes::Load("test", [](Scene&) {});
    Object& canvas = scene.Add("canvas").With<Canvas>().Owner();
    canvas.Add("sky").Stretch().With<Gradient>(Color::Hex(0x6fd3f7), Color::Hex(0xd9f6ff));
    Object& porthole = canvas.Add("porthole").At(0, 200).Size(300, 300);
    porthole.With<Image>("ui/disc");
    porthole.With<Mask>(true);
    porthole.Add("coin").Size(300, 300).With<Image>("ui/coin");
    canvas.Add("button")
        .At(0, -200)
        .Size(520, 170)
        .With<Image>("ui/button_green")
        .Owner()
        .With<Label>("PLAY", TextStyle{.size = 88, .outline = 0.1f, .outlineColor = Color::Hex(0x3b2a4d)});
    driver.Frames(12);
    return Renderer::ReadScreen();
  }

  // The file's time shows whether a run wrote it again, even if the bytes came out the same.
  fs::file_time_type Written() const { return fs::last_write_time(file); }

  Driver driver{{.size = {270, 480}, .draws = true, .submits = true}};
  // Declared after driver, so the data folder is asked for only once the driver has been made.
  fs::path file = App::DataFolder() / "shaders.cache";
};

TEST_F(ProgramCacheTest, TheNextStartUsesTheProgramsAsTheDriverGaveThemBack) {
  const Picture first = Draw();
  driver.Relaunch();
  ASSERT_TRUE(fs::exists(file));
  const Stored stored = Stored::Read(file);
  EXPECT_THAT(stored.entries, testing::SizeIs(testing::Ge(6)));
  const fs::file_time_type written = Written();

  // The second run draws the same scene from the stored programs, and must neither look different
  // nor write the file again.
  EXPECT_EQ(Draw().pixels, first.pixels);
  driver.Relaunch();
  EXPECT_EQ(Written(), written) << "nothing was compiled, so nothing new was stored";
}

// As a crash, a full disk, a driver update or another machine's copy could leave it.
TEST_F(ProgramCacheTest, AStoredCopyThatCannotBeUsedIsCompiledAfreshAndReplaced) {
  const Picture first = Draw();
  driver.Relaunch();
  const std::string whole = ReadFile(file).value();
  const Stored stored = Stored::Read(file);

  Stored fromAnotherDriver = stored;
  fromAnotherDriver.driver = "another driver";
  Stored turnedDown = stored;
  // Flips every seventh byte from the 17th on and leaves the start of each binary as it was: in
  // one of 30 bytes, those at 16 and 23. Encoded again, the file still reads well, so it is left
  // to the driver to refuse the programs.
  for (Stored::Entry& entry : turnedDown.entries) {
    for (size_t i = 16; i < entry.binary.size(); i += 7)
      entry.binary[i] = static_cast<char>(~entry.binary[i]);
  }
  const std::pair<const char*, std::optional<std::string>> damages[] = {
      {"missing", std::nullopt},
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"empty", ""},
      {"garbage", std::string(whole.size(), '\x5a')},
      {"another driver's", fromAnotherDriver.Encode()},
      {"turned down by the driver", turnedDown.Encode()},
  };
  for (const auto& [damage, bytes] : damages) {
    SCOPED_TRACE(damage);
    driver.RelaunchAfterKill([&](const fs::path&) {
      fs::remove(file);
      // With no value the file stays missing, while an empty string makes a file of no bytes; the
      // two are separate cases.
      if (bytes) std::ofstream(file, std::ios::binary) << *bytes;
    });
    EXPECT_EQ(Draw().pixels, first.pixels);
    driver.Relaunch();
    ASSERT_TRUE(fs::exists(file));
    // The driver's name and the number of programs are compared, not the binaries themselves. The
    // run after that then shows that the new file is used, as it is not written again.
    EXPECT_EQ(Stored::Read(file).driver, stored.driver);
    EXPECT_EQ(Stored::Read(file).entries.size(), stored.entries.size());
    const fs::file_time_type written = Written();
    Draw();
    driver.Relaunch();
    EXPECT_EQ(Written(), written) << "the replacement is whole";
  }
}

// The driver's compiler keeps several MB once it has compiled anything, which a run that has linked every
// program has no more use for.
TEST_F(ProgramCacheTest, OnceEveryProgramIsLinkedTheDriversCompilerLetsGoOfItsMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer holds on to freed memory, to catch its use";
#endif
  // Has the renderer link its own programs first, so that what is measured below comes on top of
  // them.
  Draw();
  Render::ProgramCache cache({});
  constexpr const char* kVertex = R"(#version 300 es
    layout(location = 0) in vec4 position;
    void main() { gl_Position = position; })";
  const auto fragment = [](const char* color) {
    // Doubled braces come out of fmt as single ones, and the lone pair takes the colour.
    return fmt::format(
        "#version 300 es\nprecision highp float;\nout vec4 result;\nvoid main() {{ result = {}; }}", color);
  };
  ASSERT_NE(cache.Link(kVertex, fragment("vec4(1.0)")), 0u);
  // Counts the heap bytes in use while the compiler still holds what it needed for the link above.
  const size_t compiling = mallinfo2().uordblks;
  cache.Save();
  // The sizes are unsigned, so the smaller of the two is taken off: had the heap grown from 5 MB
  // to 6, the difference would be 0 and fail, rather than wrap round to a huge number and pass. At
  // least 2 MB must come back.
  EXPECT_GE(compiling - std::min(compiling, mallinfo2().uordblks), size_t{2} << 20);
  // The colour differs from the first program's, so these are sources that this cache has not
  // linked before.
  EXPECT_NE(cache.Link(kVertex, fragment("vec4(0.5)")), 0u) << "and it can still compile";
}

}  // namespace
