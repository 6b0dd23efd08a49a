/*
 * Plays tunes on the rhythm box by taps and compares the clips that start with the notes of the
 * current song. Heard wraps an action and collects what sounds during it; TapATune builds on it
 * and also serves as the bot's normal play. The tests bring a short song of their own, hold a pad
 * and a dancer to watch their looks, and hand song lists to Validate.
 */
#include "minigames/runner_physics/rhythm_box/rhythm_box.h"
#include "engine/audio/audio_source.h"
#include "tests/support/bot.h"

namespace Tobrask::Game1 {
namespace {

RythmBoxPlayer& Box() { return Player::The<RythmBoxPlayer>(); }

// The clips that start while `act` runs.
std::vector<std::string> Heard(const std::function<void()>& act) {
  std::vector<std::string> heard;
  Subscription listening =
      Audio::ClipStarted().Add(Box(), [&](const Clip& clip) { heard.push_back(clip.Address()); });
  act();
  // Ended before `heard` goes out of scope, because the listener writes to it by reference.
  listening.End();
  return heard;
}

std::vector<std::string> Addresses(const DataRythmBox& song) {
  std::vector<std::string> notes;
  for (const Clip& note : song.listNoteOfSong) notes.push_back(note.Address());
  return notes;
}

// Taps round the band through a whole tune, and on into the next.
void TapATune(Player& player) {
  const char* band[] = {"drumRed", "frog", "drumYellow", "chick", "drumGreen", "cat", "drumBlue", "bunny"};
  // Bound before the tapping, so that it still names the tune just played after the box has gone
  // on to the next.
  const DataRythmBox& song = *Box()._currentSongData;
  std::vector<std::string> heard = Heard([&] {
    for (int i = 0; i < song.GetNumOfNote(); ++i) {
      if (i == 4) player.Snap("tapping");
      // The ninth note comes back to drumRed. Which figure is tapped makes no difference to the
      // note: each tap sounds the next one of the song.
      player.TapLikeAPerson(Player::Get(band[i % 8]));
    }
  });
  EXPECT_EQ(heard, Addresses(song));
  EXPECT_EQ(Box()._currentNoteIndex, 0) << "the next tune starts at its first note";
  heard = Heard([&] { player.TapLikeAPerson(Player::Get("bunny")); });
  EXPECT_EQ(heard, std::vector{Box()._currentSongData->listNoteOfSong[0].Address()});

  heard = Heard([&] {
    player.Click("btnPlayAll");
    player.Wait(8);
  });
  EXPECT_GE(Count(heard), 12) << "a whole tune plays by itself";
}

// Registers while the program's globals are initialised, before a test runs.
const bool kHasBot = RegisterBot({.levels = {LVL_RHYTHM_BOX}, .playNormal = TapATune});

TEST(RhythmBox, TapsStepThroughATuneAndRoundToAnother) {
  Player player;
  player.Level(LVL_RHYTHM_BOX, TypeLevelPlay::NORMAL);
  // Three notes for four taps, so the last tap must wrap: c5, e5, g5, then c5 again, as this song
  // is the sole one to choose.
  Box().listDataRythmBox = {{"Three", {"rhythm_box/c5", "rhythm_box/e5", "rhythm_box/g5"}}};
  Box().GetNewSong();
  const std::vector<std::string> heard = Heard([&] {
    for (int tap = 0; tap < 4; ++tap) player.TapLikeAPerson(Player::Get("frog"));
  });
  EXPECT_EQ(heard,
            (std::vector<std::string>{"rhythm_box/c5", "rhythm_box/e5", "rhythm_box/g5", "rhythm_box/c5"}));
}

TEST(RhythmBox, APadShowsItsPressUntilTheReleaseAndADancerRestartsItsPress) {
  Player player;
  player.Level(LVL_RHYTHM_BOX, TypeLevelPlay::NORMAL);
  const SpriteView& pad = *Player::Get("drumRed").Get<SpriteView>();
  player.Down(Player::MiddleOf(Player::Get("drumRed")));
  player.Wait(0.3f);
  EXPECT_EQ(pad.sprite.Address(), "rhythm_box/drum_down");
  player.Up();
  player.Frames(2);
  EXPECT_EQ(pad.sprite.Address(), "rhythm_box/drum");

  Object& body = Player::Get("frog/body");
  player.Tap(Player::Get("frog"));
  player.Wait(0.1f);  // springing back
  EXPECT_GT(body.Scale().y, 0.82f);
  player.Down(Player::MiddleOf(Player::Get("frog")));
  player.Wait(0.07f);
  EXPECT_NEAR(body.Scale().x, 1.18f, 0.02f) << "the press plays from its start, not from the spring";
  player.Up();
}

TEST(RhythmBox, ABandWithNoTuneOrAnEmptyTuneIsRefused) {
  const auto refusal = [](const std::vector<DataRythmBox>& songs) {
    try {
      Validate(songs, "box.json");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_THAT(refusal({}), testing::HasSubstr("box.json"));
  // One empty song refuses the whole list, and the message names that song, not the good one
  // before it.
  EXPECT_THAT(refusal({{"Hum", {"rhythm_box/c5"}}, {"Hush", {}}}), testing::HasSubstr("Hush"));
  EXPECT_EQ(refusal({{"Hum", {"rhythm_box/c5"}}}), "");
}

}  // namespace
}  // namespace Tobrask::Game1
