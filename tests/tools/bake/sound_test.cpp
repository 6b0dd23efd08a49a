/*
 * Checks the path from a recipe's text to rendered samples and on to the packed sound bank. Most
 * tests give Render a short recipe and measure pitch, peak or loudness, since the exact samples
 * are not fixed. The last ones look at error messages and at what packing costs in size and
 * accuracy.
 */
#include "tools/bake/sound.h"

#include <gmock/gmock.h>

#include <sstream>

#include "engine/base/math.h"
#include "tools/bake/sound_signal.h"
#include "tools/bake/sound_voices.h"

namespace {

using Baked::Sound;
using Synth::Samples;
using testing::HasSubstr;
using testing::ThrowsMessage;

Samples Render(const std::string& recipe) { return RenderClip(Recipe::Parse(recipe).at(0)); }

// Counts upward crossings of zero, one for each cycle. Over half a second a single crossing is
// worth 2 Hz, which the tolerances allow for. It reads one sample beyond the span, so the clip
// must run past `to`.
float PitchBetween(const Samples& samples, float from, float to) {
  int rises = 0;
  for (int i = Synth::ToSamples(from); i < Synth::ToSamples(to); ++i)
    rises += samples[i] < 0 && samples[i + 1] >= 0;
  return rises / (to - from);
}

TEST(SoundRecipe, NotesRestsHoldsAndRepeatsFallWhereTheyAreWritten) {
  const Samples samples =
      Render("a: bpm=60\n  sine a4 - . 1000:.5s | # the first bar\n    | (a3 c#5)*2 up=0");
  // The hold makes a4 last two steps of half a second. The rest follows from 1 to 1.5, then the
  // 1000 Hz tone up to 2, where the second bar starts; its repeat begins at 3.
  EXPECT_NEAR(PitchBetween(samples, 0, 1), 440, 2);
  EXPECT_LT(Synth::Peak(std::span(samples).subspan(Synth::ToSamples(1.2), 8000)), 0.001f);
  EXPECT_NEAR(PitchBetween(samples, 1.5f, 2), 1000, 4);
  EXPECT_NEAR(PitchBetween(samples, 3.1f, 3.5f), 220, 4);
  EXPECT_NEAR(PitchBetween(samples, 3.6f, 4), 554, 4);
}

TEST(SoundRecipe, EveryVoiceIsLevelledAndHasCleanEdges) {
  std::istringstream voices{std::string(Recipe::kVoices)};
  // The names come from the voices' own list, so a voice added there is tested without a change
  // here.
  for (std::string name, options; voices >> name && std::getline(voices, options);) {
    // The text would be an option, or a command, if it were passed on carelessly.
    const Samples samples = Render("a:\n  " + name + (name == "say" ? " \"--help; $(false)\"" : ""));
    EXPECT_NEAR(Synth::Loudness(samples), 0.12f, 0.055f) << name;
    EXPECT_LE(Synth::Peak(samples), 0.71f) << name;
    EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.005f) << name;
  }
}

TEST(SoundRecipe, ALoopHasItsExactLengthAndNoSeamEvenWhenPacked) {
  for (const char* lines : {"sine 333.3:1s", "flute c4 e4 g4 c4 room=.5\n  bass c3 ."}) {
    const Samples samples = Sound::Pack(Render(std::string("a: loop step=.25\n  ") + lines), true).Unpack();
    ASSERT_EQ(Count(samples), Sound::kRate);
    // A straight line through the last two samples must lead to the first: 0.10 and 0.12 foretell
    // 0.14.
    EXPECT_NEAR(2 * samples.back() - samples.rbegin()[1], samples.front(), 0.01f) << lines;
    // A loop must sound from its very start, as a fade there would be heard at each round.
    EXPECT_GT(Synth::Peak(std::span(samples).first(200)), 0.02f) << lines;
  }
}

TEST(SoundRecipe, AMistakeIsNamedWithItsLineAndClip) {
  // In the case of the loop, three steps make 0.36 s, so the four above them make 0.48 s, which is
  // no multiple of it.
  const std::pair<const char*, const char*> cases[] = {
      {"a:\n\n  kazoo c4", "line 3, clip 'a': there is no voice 'kazoo'"},
      {"a:\n  sine h4", "line 2, clip 'a': 'h4' is not a note"},
      {"a:\n  sine vol=loud", "'loud' is not a number"},
      {"a: tempo=9\n  sine", "line 1, clip 'a': there is no option 'tempo'"},
      {"a:\n  sine (c4 d4", "'(' is left open"},
      {"a:\n  sine c4 d4 | e4", "bar 2 has 1 steps and the first has 2"},
      {"a: loop\n  sine x*4\n  kick x..", "line 3, clip 'a': the line's 0.36 s do not divide"},
      {"a:\n  pop\na:\n  pop", "line 3, clip 'a': the name is used twice"},
      {"a:\nb:\n  pop", "clip 'a': it has no lines"},
      {"a:\n  say \"Hi\" who=owl", "line 2, clip 'a': nobody is called 'owl'"}};
  for (const auto& [recipe, message] : cases) {
    EXPECT_THAT([&] { Render(recipe); }, ThrowsMessage<Recipe::Error>(HasSubstr(message))) << recipe;
  }
}

TEST(SoundBank, KeepsSoundSmallAndFaithfulAndReadableFromAnywhere) {
  const Samples original = Render("a:\n  marimba c5 e5 g5\n  brass C:8\n  snare x.x");
  Baked::SoundBank bank;
  bank.sounds.emplace("a", Sound::Pack(original));
  const std::string file = bank.Encode();
  // Bytes against samples: less than one byte for every three samples.
  EXPECT_LT(file.size(), original.size() / 3);
  EXPECT_THROW(Baked::SoundBank::Decode(file.substr(0, file.size() / 2)), std::runtime_error);

  const Sound sound = Baked::SoundBank::Decode(file).sounds.at("a");
  Samples error = sound.Unpack();
  Baked::SoundReader reader(sound);
  // Jumps backwards, to neighbours and to both ends must give the same samples as unpacking from
  // the start.
  for (int index : {9000, 511, 512, sound.Length() - 1, 0}) EXPECT_EQ(reader.At(index), error[index]);
  // Mixing in the original at -1 leaves only the difference, so this has to follow the comparison
  // above, which needs the unpacked sound.
  Synth::MixInto(error, original, 0, -1);
  EXPECT_LT(Synth::Loudness(error), Synth::Loudness(original) / 10);
}

}  // namespace
