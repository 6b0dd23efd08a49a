/*
 * Drives the game through its screens for tests and keeps the register of bots that can play its
 * levels. Bots are added by initialisers at file scope, and BotFor later looks one up by level.
 * The Player starts the game in its constructor, after the caller's preparation; its other methods
 * combine the driver's taps, waits and finds into steps that a person would take. Environment
 * variables set the default height, the seed and the folder for pictures.
 */
#include "tests/support/bot.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "engine/render/still.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/side_menu.h"

namespace {

std::vector<Bot>& Bots() {
  // Built on the first call, since bots register from initialisers in other source files, whose
  // order C++ leaves open.
  static std::vector<Bot> bots;
  return bots;
}

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

const char* ShotFolder() { return std::getenv("PELQUIN_SHOTS"); }

}  // namespace

int Player::DefaultHeight() { return FromEnvironment("PELQUIN_HEIGHT", 1920); }

Player::Player(const std::function<void()>& prepare, int height, bool drawsEveryFrame)
    : GameDriver({.seed = static_cast<uint64_t>(FromEnvironment("PELQUIN_SEED", 1)),
                  .size = {1080, height},
                  .draws = drawsEveryFrame || ShotFolder() != nullptr,
                  .submits = drawsEveryFrame}) {
  if (prepare) prepare();
  Boot();
}

int DifferingChannels(const Picture& a, const Picture& b, int rounding) {
  int differing = 0;
  for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) {
    // Shifts 0, 8 and 16 take in the three low channels and leave out the top byte. With
    // `rounding` 2, channels of 16 and 19 count as differing, and 16 and 18 do not.
    for (int shift = 0; shift < 24; shift += 8)
      differing += std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255)) > rounding;
  }
  return differing;
}

void Player::Snap(std::string_view moment) {
  if (!ShotFolder()) return;
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::string name = fmt::format("{}-{}.png", test.name(), moment);
  // Parameterised tests have a slash in their names, which would otherwise be read as a folder.
  std::ranges::replace(name, '/', '-');
  Shot(std::filesystem::path(ShotFolder()) / name);
}

void Player::ChallengeVariant(LEVEL_NAME level, std::string_view key, int variant) {
  Store::SetInt("LevelDisplay", 100);
  Store::SetInt("showRate", 1);
  // Stored one above the variant, so variant 0 writes 1, and before Level starts the game that
  // reads it.
  Store::SetInt(key, variant + 1);
  Level(level, TypeLevelPlay::CHALLENGE);
}

void Player::Choose(int item, bool vertical) {
  if (The<UILeftMove>().IsTucked()) ClickWhenReady("btnMove");
  Wait(0.3f);
  ClickWhenReady(fmt::format("{}/item{}", vertical ? "uIChooseVertical" : "uIChooseHorizontal", item));
  Wait(0.3f);
}

void Player::TapLikeAPerson(Vec2 position) {
  Tap(position);
  Wait(0.22f);
}

void Player::AwaitWin(float seconds) {
  Await(
      "the win screen", [] { return IsShowing("UIGameWin"); }, seconds);
}

void Player::AwaitLose(float seconds) {
  // A level may send a lost challenge step to free play's screen, to be replayed.
  const auto* kit = Scenes::Find<Pelquin::LevelKit>();
  const bool asInFreePlay = kit && kit->losesAsInFreePlay;
  const char* screen =
      Pelquin::GameManager::Instance()->IsChallenge() && !asInFreePlay ? "UIGameLose" : "UILoseNormal";
  Await(
      "the lose screen", [&] { return IsShowing(screen); }, seconds);
}

void Player::AwaitDecided(std::string_view what, float seconds) { Await(what, IsDecided, seconds); }

void Player::ClickAndExpectDimmedOnce(std::string_view button, std::string_view from, std::string_view to,
                                      int frames) {
  const auto dimmerOf = [](std::string_view screen) { return Find(fmt::format("{}/dimmer", screen)); };
  ASSERT_TRUE(dimmerOf(from)) << from << " dims nothing";
  // The floor for the frames to come. It rises with the darkest alpha seen, so after 0.6 a fall to
  // 0.59 fails, while 0.5995 is within the tolerance.
  float dimmest = dimmerOf(from)->Get<Still>()->color.a;
  ClickWhenReady(button);
  for (int frame = 0; frame < frames; ++frame) {
    const Object* shown[] = {dimmerOf(from), dimmerOf(to)};
    EXPECT_NE(shown[0] != nullptr, shown[1] != nullptr) << "frame " << frame;
    for (const Object* dimmer : shown) {
      if (!dimmer) continue;
      const float alpha = dimmer->Get<Still>()->color.a;
      EXPECT_GE(alpha, dimmest - 1e-3f) << dimmer->Path() << ", frame " << frame;
      dimmest = std::max(dimmest, alpha);
    }
    if (frame == 8) Snap("giving-way");
    Frames(1);
  }
}

std::set<std::string> ButtonsUnderAds() {
  std::set<std::string> paths;
  for (const char* path : {"BannerAd/card", "CollapsibleBannerAd/card", "MRecAd/card"}) {
    Object* card = Driver::Find(path);
    if (!card) continue;
    const Rect area = *ScreenRect(*card);
    // Hidden while the grid is probed, so that the hit test reaches what lies beneath; its area is
    // read first.
    card->SetActive(false);
    for (float y = area.max.y; y > area.min.y; y -= 40) {
      for (float x = area.min.x; x < area.max.x; x += 40) {
        const auto* button = dynamic_cast<Button*>(Ui::HitTest({x, y}));
        // One that takes half the screen is a place to tap anywhere in.
        if (button && ScreenRect(button->Owner())->Size().y < Screen::Size().y / 2) {
          paths.insert(button->Owner().Path());
        }
      }
    }
    card->SetActive(true);
  }
  return paths;
}

const Bot::Play& Bot::AnyNormal() const {
  if (playNormal) return playNormal;
  // This may still be an empty function, when the bot has none of the three, so test it before
  // calling.
  return winNormal ? winNormal : loseNormal;
}

bool RegisterBot(Bot bot) {
  Bots().push_back(std::move(bot));
  return true;
}

const Bot* BotFor(LEVEL_NAME level) {
  for (const Bot& bot : Bots()) {
    // The first bot registered for a level wins. The pointer leads into the vector, so a later
    // registration can invalidate it.
    if (std::ranges::count(bot.levels, level) > 0) return &bot;
  }
  return nullptr;
}
