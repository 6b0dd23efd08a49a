/*
 * Places small shared pieces in the running shell and checks them from outside: ticket and video
 * rewards, stacked scenes, sprites swapped by name, and effects. The fixture starts its player
 * with a telemetry fake and one stored ticket, and makes a canvas and buttons when a test asks for
 * them. Tests boot the shell first, then act and let frames or time pass before checking, since
 * many of the results come later than the call.
 */
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/render/text.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "minigames/shared/kovra/effects.h"
#include "minigames/shared/kovra/scene_loader.h"
#include "minigames/shared/kovra/tickets.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

namespace Minigame::Kovra {
namespace {

// A scene of the pieces that the voice, face and music games place, on top of the shell.
class KovraPieces : public testing::Test {
 protected:
  Object& Canvas() {
    // Made at first use in the scene that is then active, so the shell must be booted by then. Its
    // name is the reason that clicks are addressed as "pieces/...". The type needs its leading
    // colons because this method hides it.
    if (!canvas) canvas = Scenes::Active().Add("pieces").With<::Canvas>(50).Owner();
    return *canvas;
  }

  Button& AddButton(const std::string& name, Vec2 at) {
    return Canvas().Add(name).At(at).Size(300, 150).With<Image>().Owner().With<Button>();
  }

  // Declared before `player`, whose setup fills it in; initialised after it, the null here could
  // wipe the pointer out.
  Fake::Telemetry* telemetry = nullptr;
  Player player{[this] {
    telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry);
    Store::SetInt(TicketManager::kKey, 1);
  }};
  Ref<Object> canvas;
};

TEST_F(KovraPieces, ATicketIsSpentOnceAndTheVideoGivesTheSameWithoutOne) {
  player.Boot();
  int given = 0;
  auto& group = Canvas().Add("group").With<AdsTicketGroup>();
  group.ticketBtn = AddButton("ticket", {0, 300}).Owner().With<TicketButton>();
  group.ticketBtn->button = group.ticketBtn->Owner().Get<Button>();
  group.adsBtn = AddButton("video", {0, -300}).Owner().With<AdsButton>();
  group.adsBtn->button = group.adsBtn->Owner().Get<Button>();
  // Both buttons share this one reward, so `given` counts payments by either. "hat" returns in the
  // telemetry as "ticket_hat".
  group.SetUp([&] { ++given; }, "hat");
  auto& display = Canvas().Add("count").With<Label>("").Owner().With<TicketDisplay>();
  display.amountDisplay = display.Owner().Get<Label>();
  player.Wait(0.5f);
  EXPECT_EQ(display.amountDisplay->text, "1");

  player.Click("pieces/ticket");
  player.Wait(0.5f);
  EXPECT_EQ(given, 1);
  EXPECT_EQ(Store::GetInt(TicketManager::kKey), 0);
  EXPECT_EQ(display.amountDisplay->text, "0");
  EXPECT_FALSE(group.ticketBtn->button->interactable) << "a button that cannot pay looks as if it can";
  // With no tickets left, a tap must neither pay nor take the count below 0.
  player.Tap(group.ticketBtn->Owner());
  player.Wait(0.5f);
  EXPECT_EQ(given, 1);

  player.Click("pieces/video");
  player.Await("the reward", [&] { return given == 2; });
  // Time for a second payment to show itself, should one video pay twice.
  player.Wait(1);
  EXPECT_EQ(given, 2);
  EXPECT_EQ(Store::GetInt(TicketManager::kKey), 0);
  // Exactly one such event: neither the tap that was refused nor the video reports a ticket spent.
  EXPECT_THAT(telemetry->sent, testing::Contains(testing::HasSubstr("ticket_hat")).Times(1));
}

TEST_F(KovraPieces, TheTicketManagerIsMadeOnceAndOutlivesALevel) {
  player.Boot();
  // Asking whether there is a manager does not make one; the first call to Instance does.
  EXPECT_FALSE(TicketManager::HaveInstance());
  Store::SetInt(TicketManager::kKey, -4);
  TicketManager& tickets = *TicketManager::Instance();
  EXPECT_TRUE(TicketManager::HaveInstance());
  // A stored count below zero reads as none.
  EXPECT_EQ(tickets.Ticket(), 0);
  player.Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
  player.Home();
  EXPECT_EQ(&*TicketManager::Instance(), &tickets);
}

TEST_F(KovraPieces, TheLoaderStacksWhatItLoadsAndLoadsNoOtherName) {
  player.Boot();
  // The name is captured by copy, because the registered function is called after this one has
  // returned.
  const auto named = [](std::string name) { return [name](Scene& scene) { scene.Add(name); }; };
  SceneLoader::Register("Splash", named("splash"));
  SceneLoader::Register("Room", named("room"));
  SceneLoader::Register("Yard", named("yard"));
  // Adds up over the loaded scenes, so a scene loaded twice would give 2.
  const auto there = [](std::string_view object) {
    int found = 0;
    for (Scene* scene : Scenes::Loaded()) found += scene->Find(object) != nullptr;
    return found;
  };
  auto& loader = Scenes::Active().Add("loader").With<SceneLoader>();
  loader.splashScene = "Splash";
  player.Frames(3);
  EXPECT_EQ(&*SceneLoader::Instance(), &loader);
  EXPECT_EQ(there("splash"), 1);

  int finished = 0;
  // Both loads are asked for before a frame has run, and both must arrive, in order, on top of the
  // splash.
  loader.LoadScene("Room", false, [&] { ++finished; });
  loader.LoadScene("Yard", false);
  player.Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(there("splash") && there("room") && there("yard"));

  // Takes off the scene loaded last, which is Yard, and leaves those beneath it.
  loader.UnloadCurrent([&] { ++finished; });
  player.Frames(3);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(there("room") && !there("yard"));

  // Two single loads at once: the later stays, alone.
  loader.LoadScene("Room", true);
  loader.LoadScene("Yard", true);
  player.Frames(3);
  EXPECT_EQ(loader.Count(), 1);
  EXPECT_TRUE(!there("splash") && !there("room") && there("yard") == 1);

  // Not a registered name, so it loads nothing and leaves the later unloading undisturbed.
  loader.LoadScene("../Yard", false);
  loader.UnloadAllScene([&] { ++finished; });
  player.Frames(3);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(there("yard"), 0);
  loader.UnloadCurrent([&] { ++finished; });  // with nothing loaded
  player.Frames(3);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(loader.Count(), 0);
}

TEST_F(KovraPieces, SpritesAreReplacedByNameAndTheMissingAreTriedAgain) {
  player.Boot();
  Object& root = Scenes::Active().Add("shelf");
  auto& replace = root.With<::Kovra::Morvatch::ReplaceSpriteByName>();
  root.Add("star").With<SpriteView>(Sprite("ui/coin"));
  // The heart lies under a hidden object and must still be found, which makes three renderers.
  root.Add("box").Hidden().Add("heart").With<SpriteView>(Sprite("ui/coin"));
  root.Add("moon").With<SpriteView>(Sprite("ui/coin"));
  replace.sprites = {Sprite("ui/star"), Sprite("ui/heart")};
  replace.GetRenderer();
  ASSERT_EQ(replace.renderers.size(), 3u);
  replace.Replace();
  EXPECT_EQ(root.Find("star")->Get<SpriteView>()->sprite.Address(), "ui/star");
  EXPECT_EQ(root.Find("heart")->Get<SpriteView>()->sprite.Address(), "ui/heart");
  // Matched renderers leave the list, while the moon, with no sprite of its name, stays to be
  // tried again.
  ASSERT_EQ(replace.renderers.size(), 1u);
  EXPECT_EQ(replace.renderers[0]->Owner().name, "moon");
  // Put back by hand: a second pass must leave the star alone, since it is no longer waiting.
  root.Find("star")->Get<SpriteView>()->sprite = Sprite("ui/coin");
  replace.Replace();
  EXPECT_EQ(root.Find("star")->Get<SpriteView>()->sprite.Address(), "ui/coin") << "replaced twice";
  EXPECT_EQ(replace.replaced.size(), 2u);
  EXPECT_EQ(replace.renderers.size(), 1u);
}

TEST_F(KovraPieces, EffectsStartMidWayAndButtonsClick) {
  player.Boot();
  std::vector<std::string> heard;
  Audio::ClipStarted().Add(Scenes::Active(), [&](const Clip& clip) { heard.push_back(clip.Address()); });
  AddButton("plain", {0, 0}).Owner().With<ClickSFX>();
  player.Wait(0.5f);
  player.Click("pieces/plain");
  player.Frames(2);
  EXPECT_THAT(heard, testing::Contains("shell/click"));

  // Hidden while it is put together, so the target and the time to skip are set before activation
  // starts the effects.
  Object& sky = Scenes::Active().Add("sky").Hidden();
  auto& stars = sky.With<Particles>("ui/twinkle");
  sky.Add("more").With<Particles>("ui/twinkle");
  sky.With<ParticleSystemFForward>().target = stars;
  sky.Get<ParticleSystemFForward>()->fastForwardTime = 2;
  sky.SetActive(true);
  // Checked with no frame in between, so live particles can only come from the skipped time, in
  // the child as well as the target.
  for (Particles* effect : sky.AllBelow<Particles>())
    EXPECT_GT(effect->LiveCount(), 0) << effect->Owner().name;

  // A crowd of the same figure, started apart.
  std::set<int> starts;
  for (int i = 0; i < 8; ++i) {
    auto& figure = Scenes::Active().Add("walker").With<Skeleton>("zombie");
    figure.Play("walk", {.loop = true});
    figure.Owner().With<RandomTrackTime>().skeleton = figure;
    player.Frames(1);
    EXPECT_LT(figure.TrackTime(), figure.Duration() + 0.1f);
    // Compared in hundredths of a second: 0.374 counts as 37. Five different starts among eight
    // are enough, as random ones may coincide.
    starts.insert(static_cast<int>(figure.TrackTime() * 100));
  }
  EXPECT_GT(starts.size(), 4u);
}

}  // namespace
}  // namespace Minigame::Kovra
