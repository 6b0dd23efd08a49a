/*
 * Plays a level twice from one seed and checks that both runs store, send and show the same.
 * PlayWithTheSameLuck records a run in a Trace, NameIdentifiersInOrder takes the random
 * identifiers out of it, and FirstDifference finds the first line at which two records part. The
 * runs share one data folder, so they must follow each other, and identifiers must be named before
 * anything is compared. The levels come from the instantiation of Levels in levels_test.cpp.
 */
#include <unistd.h>

#include <regex>
#include <sstream>

#include "engine/storage/database.h"
#include "platform/platform.h"
#include "tests/app/level_table.h"
#include "tests/platform/fakes.h"

namespace {

// What shows how a run went: every stored value, every event sent, and where everything on the screen is.
struct Trace {
  std::vector<std::string> stored;
  std::vector<std::string> events;
  std::vector<std::string> scenes;  // after each round

  bool operator==(const Trace&) const = default;
};

std::string DescribeScenes() {
  std::string text;
  // Grows while it is read, which gives a breadth-first walk; hence the index, as an iterator
  // would not survive push_back.
  std::vector<const Object*> waiting;
  for (const Scene* scene : Scenes::All()) waiting.push_back(scene);
  for (size_t i = 0; i < waiting.size(); ++i) {
    const Object& object = *waiting[i];
    // The children are never queued either, so a whole hidden branch is left out.
    if (!object.IsActive()) continue;
    const Vec3 at = object.WorldPosition();
    text += fmt::format("{} {} {} {}\n", object.Path(), at.x, at.y, at.z);
    for (int child = 0; child < object.ChildCount(); ++child) waiting.push_back(&object.Child(child));
  }
  return text;
}

// In one place, since what is stored may depend on where.
Trace PlayWithTheSameLuck(LEVEL_NAME level) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("pelquin-repeat-{}", getpid());
  // The second run must not find the store of the first.
  std::filesystem::remove_all(folder);
  Trace trace;
  {
    // Lives in a block of its own, so that the player is gone before its folder is removed.
    GameDriver player({.dataFolder = folder, .size = {1080, Player::DefaultHeight()}});
    // Installed before the boot, so that the events of the boot are recorded too.
    Fake::Telemetry* telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry);
    player.Boot();
    // One generator serves all rounds, so the moves of a later round also depend on how many draws
    // the earlier ones took.
    Rng rng(2024);
    for (const TypeLevelPlay mode : ModesOf(level)) {
      player.Level(level, mode);
      Mash(player, rng, MonkeyMoves(40));
      trace.scenes.push_back(DescribeScenes());
      // The way home may start the app again, with services of its own.
      ExpectAWayHome(player);
      // The old pointer is compared, not read. After a restart the round's events are left out,
      // which happens alike in both runs.
      if (Platform::Get().telemetry.get() != telemetry) {
        telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry);
        continue;
      }
      std::ranges::move(telemetry->sent, std::back_inserter(trace.events));
      telemetry->sent.clear();
    }
    for (const std::string& key : Store::Backend().Keys()) {
      const Database::Value& value = *Store::Backend().Find(key);
      trace.stored.push_back(
          fmt::format("{}={}", key, std::visit([](const auto& v) { return fmt::format("{}", v); }, value)));
    }
  }
  std::filesystem::remove_all(folder);
  return trace;
}

// The player's identifiers are the system's chance, apart from the seed: each is named by the order in which
// it first appears.
void NameIdentifiersInOrder(Trace& trace) {
  static const std::regex identifier("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  // Shared by both lists, so an identifier has the same number in the events and in the store.
  std::map<std::string, int> seen;
  for (std::vector<std::string>* lines : {&trace.events, &trace.stored}) {
    for (std::string& line : *lines) {
      std::string named;
      auto rest = line.cbegin();
      for (std::sregex_iterator found(line.begin(), line.end(), identifier), end; found != end; ++found) {
        named.append(rest, (*found)[0].first);
        // The count is taken before the insertion and emplace keeps an existing entry: the first
        // identifier becomes <id 0>, the next new one <id 1>, and the first, met again, <id 0>.
        named += fmt::format("<id {}>", seen.emplace(found->str(), Count(seen)).first->second);
        rest = (*found)[0].second;
      }
      line = named.append(rest, line.cend());
    }
  }
}

// The first line at which two runs part, or nothing.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const auto [inA, inB] = std::ranges::mismatch(a, b);
  if (inA == a.end() && inB == b.end()) return {};
  return fmt::format("line {}: \"{}\" then \"{}\"", inA - a.begin(), inA != a.end() ? *inA : "(the end)",
                     inB != b.end() ? *inB : "(the end)");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST_P(Levels, RepeatsARunGivenTheSameSeedAndInput) {
  Trace first = PlayWithTheSameLuck(GetParam());
  Trace second = PlayWithTheSameLuck(GetParam());
  NameIdentifiersInOrder(first);
  NameIdentifiersInOrder(second);
  EXPECT_EQ(FirstDifference(first.stored, second.stored), "") << "in the store";
  EXPECT_EQ(FirstDifference(first.events, second.events), "") << "in the events";
  // Fatal, since the loop reads both lists by the index of the first.
  ASSERT_EQ(first.scenes.size(), second.scenes.size());
  for (size_t round = 0; round < first.scenes.size(); ++round) {
    EXPECT_EQ(FirstDifference(Lines(first.scenes[round]), Lines(second.scenes[round])), "")
        << "on the screen after round " << round;
  }
}

}  // namespace
