/*
 * Drives the chicken runner through its buttons, touches and microphone input and checks what the
 * level and its screens then show. Many tests begin with StartMap, which stores a map index, loads
 * the level and has GetGoing clear the dialogs in front of it. From there Blunder loses on
 * purpose, while the bot's CrossNextGap gets over gaps. The same helpers are also registered as a
 * bot that wins or loses this level.
 */
#include "engine/render/renderer.h"
#include "engine/render/still.h"
#include "engine/render/sunburst.h"
#include "minigames/runner_physics/nest_hopper/level_map.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "minigames/runner_physics/nest_hopper/ui_choose_control.h"
#include "minigames/runner_physics/nest_hopper/ui_choose_skin.h"
#include "minigames/runner_physics/nest_hopper/ui_revive.h"
#include "shell_ui/rate_popup.h"
#include "shell_ui/ui_game_lose.h"
#include "tests/minigames/runner_physics/nest_hopper/runner_bot.h"
#include "tests/support/voice.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

using namespace ScreamChickenDataManager;
using enum SC_TypeLevel;

// Has to stay clear of every button, because a press on one does not make the chicken jump. The
// bot's Perform repeats these coordinates.
constexpr Vec2 kInTheOpen{700, 1100};

PlatformLevelManager& Level() { return PlatformLevelManager::Instance(); }
PlayerMovement& Chicken() { return Level().player->movement; }
Vec2 Feet() { return Chicken().Owner().WorldPosition(); }

// Answers whatever stands between a loaded level and the run.
void GetGoing(Player& player, SC_TypeLevel control) {
  // Feeds in silence before the choice, so that a voice level finds a microphone; without it the
  // noMicroDetected notice comes up.
  if (control == VOICE) Speak(0);
  // The map appears only after a control has been chosen, so an empty levelMap means that the
  // choice is still open.
  if (!Level().levelMap) {
    player.ClickWhenReady(control == VOICE ? "btnVoice" : "btnTap");
    player.AnswerPermission(true);
  }
  player.Wait(0.5f);
  // The chicken is not controllable while this offer is up, so later presses would be lost on it.
  if (Level().UiChooseSkin->IsShow()) player.ClickWhenReady("UiChooseSkin/btnClose");
  player.Wait(0.5f);
}

// The index has to be stored before the load that picks the map by it. It counts from 0 and the
// plate from 1: index 40 reads LEVEL 41.
void StartMap(Player& player, SC_TypeLevel control, int map) {
  PlatformLevelManager::SetLevel(control, map);
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
  GetGoing(player, control);
}

// Hops too short to clear anything.
void Blunder(
    Player& player, const std::function<bool()>& until = [] { return Level().isEndgame; }) {
  // Checked before each hop, so a run that is already over gets no press. At up to 0.9 seconds a
  // hop, 60 hops give up after about a minute.
  for (int hop = 0; hop < 60 && !until(); ++hop) {
    player.Down(kInTheOpen);
    player.Frames(4);
    player.Up();
    (void)player.WaitUntil(until, 0.9f);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
  ASSERT_TRUE(until());
}

void WinByTouch(Player& player) {
  GetGoing(player, TAP);
  CrossNextGap(player);
  player.Snap("play");
  RunToTheEnd(player);
}

void DrownAndGiveUp(Player& player) {
  GetGoing(player, TAP);
  Blunder(player);
  player.ClickWhenReady("UiRevive/btnNoThanks");
  player.AwaitLose();
}

// In the challenge too a loss opens free play's lose screen, which has a test of its own below.
const bool kHasBot = RegisterBot({.levels = {LVL_SCREAMCHICKEN},
                                  .winChallenge = WinByTouch,
                                  .playNormal = DrownAndGiveUp,
                                  .winNormal = WinByTouch});

class ScreamChickenMaps : public testing::TestWithParam<SC_TypeLevel> {};

// Plays the maps in one session. The stored index must stay put until the win is shown and then
// rise by one, while the other control's index stays at 0.
TEST_P(ScreamChickenMaps, EveryMapCanBeFinishedWithoutABooster) {
  Player player(Pelquin::UI::PopupRateGame::MarkOffered);
  const SC_TypeLevel control = GetParam();
  const int maps = Count(Lookup(LoadData<D_DataLevelScreamChicken>("chicken_maps").dictLevels, control));
  for (int map = 0; map < maps; ++map) {
    SCOPED_TRACE(map);
    StartMap(player, control, map);
    for (ItemBuff* booster : Scenes::FindAll<ItemBuff>()) booster->SetActive(false);
    for (int gap = 0; !Level().isEndgame; ++gap) {
      CrossNextGap(player);
      if (gap == 1 || gap == 3) player.Snap(fmt::format("{}-{}", map, gap));
    }
    // isEndgame is set by a loss as well as by a win, and the revive offer tells them apart. After
    // a loss AwaitWin would wait in vain.
    ASSERT_FALSE(Level().uiRevive->IsShow()) << "lost at x = " << Feet().x;
    EXPECT_EQ(PlatformLevelManager::GetLevel(control), map);
    player.AwaitWin();
    EXPECT_EQ(PlatformLevelManager::GetLevel(control), map + 1);
  }
  EXPECT_EQ(PlatformLevelManager::GetLevel(control == TAP ? VOICE : TAP), 0);
  EXPECT_LE(player.TakeStats().drawCallsMax, 40);
  StartMap(player, control, 40);
  EXPECT_EQ(Player::TextOf("levelPlate/txtLevel"), "LEVEL 41");
}

INSTANTIATE_TEST_SUITE_P(By, ScreamChickenMaps, testing::Values(TAP, VOICE),
                         [](const auto& row) { return std::string(NameOf(row.param)); });

TEST(ScreamChicken, HoldingJumpsHigherThanTappingAndAButtonDoesNotJumpAtAll) {
  Player player;
  StartMap(player, TAP, 1);
  const float ground = Feet().y;
  // Gives the highest rise during one press. The loop takes 74 steps whatever the length, so that
  // the chicken is down again before the next press, as ground is read just once. With 30 frames,
  // 44 steps are left after the release.
  const auto heightOfPress = [&](Vec2 at, int frames) {
    float highest = 0;
    player.Down(at);
    for (int frame = 1; frame < 75; ++frame) {
      frame == frames ? player.Up() : player.Frames();
      highest = std::max(highest, Feet().y - ground);
    }
    return highest;
  };
  EXPECT_NEAR(heightOfPress(kInTheOpen, 2), 1.4f, 0.4f);
  EXPECT_NEAR(heightOfPress(kInTheOpen, 30), 4.2f, 0.2f);
  EXPECT_LT(heightOfPress(Player::MiddleOf(Player::Get("btnBubble")), 70), 0.01f);
}

// A newcomer does what the caption says: holds, and lets go once the chicken is over the gap, a little late.
TEST(ScreamChicken, HoldingAsTheCaptionSaysCrossesTheFirstGaps) {
  Player player;
  // Null in the air and on anything that is not a platform, such as a plank.
  const auto platformUnderfoot = [] {
    for (const auto* platform : Scenes::FindAll<ScreamChickenPlatform>()) {
      const Rect box = platform->Owner().Get<Collider>()->WorldBounds();
      if (Chicken().isGrounded && Feet().x > box.min.x && Feet().x < box.max.x) return platform;
    }
    // The cast gives both returns one type, which a lambda with a deduced return type needs.
    return static_cast<const ScreamChickenPlatform*>(nullptr);
  };
  for (const float seconds : {0.8f, 1.2f, 2.0f, 2.6f}) {
    SCOPED_TRACE(seconds);
    StartMap(player, TAP, 0);
    player.Down(kInTheOpen);
    player.Wait(seconds);
    player.Up();
    player.Wait(1.5f);
    ASSERT_FALSE(Level().isEndgame);
    EXPECT_EQ(platformUnderfoot(), Level().levelMap->collisionManager->arrPlatforms[1].Get());
  }
  for (const float lateBy : {0.15f, 0.25f, 0.35f, 0.45f}) {
    SCOPED_TRACE(lateBy);
    StartMap(player, TAP, 0);
    for (int gap = 0; gap < 3; ++gap) {
      // Must not be null, or whatever platform is underfoot would pass as the next one and end the
      // wait at once.
      const auto* from = platformUnderfoot();
      ASSERT_TRUE(from);
      player.Down(kInTheOpen);
      // A lost run ends the wait too; the check after the release then reports the gap.
      ASSERT_TRUE(player.WaitUntil([&] {
        const auto* under = platformUnderfoot();
        return Level().isEndgame || (under && under != from);
      }));
      player.Wait(lateBy);
      player.Up();
      player.Wait(1.5f);
      ASSERT_FALSE(Level().isEndgame) << "gap " << gap;
    }
  }
}

TEST(ScreamChicken, VoiceSetsThePaceAndTheJumpAndTheGameKeepsQuiet) {
  Player player;
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("btnVoice");
  player.AnswerPermission(false);
  player.Wait(0.5f);
  player.Snap("refused");
  EXPECT_TRUE(Player::IsShowing("objWarning"));
  // With levelMap still empty, the GetGoing below makes the choice a second time, now with
  // permission.
  EXPECT_FALSE(Level().levelMap);

  GetGoing(player, VOICE);
  std::vector<std::string> heard;
  // Added after the menus, so that nothing they play is counted. From here to the end of the test
  // no clip may start.
  Audio::ClipStarted().Add(Level(), [&](const Clip& clip) { heard.push_back(clip.Address()); });
  player.Wait(0.3f);
  EXPECT_EQ(Chicken().movementDirection, 0) << "the room's noise";
  EXPECT_EQ(Player::TextOf("gauge/txtVolume"), "Too quiet");

  // A short cry from a standstill is a high jump, and carries on after the sound has gone.
  const Vec2 start = Feet();
  Speak(0.16f);
  player.Wait(0.25f);
  player.Snap("shout");
  EXPECT_EQ(Player::TextOf("gauge/txtVolume"), "Jumping!");
  Speak(0);
  player.Wait(0.25f);
  EXPECT_GT(Feet().y - start.y, 3);
  EXPECT_GT(Chicken().movementDirection, 0.4f);
  // Time to land, as the walk below must be on the ground in each of its 30 frames.
  player.Wait(0.8f);

  // Talking is an even walk, and only a perfectly held note builds up speed.
  Speak(0.05f);
  player.Wait(0.2f);
  for (int frame = 0; frame < 30; ++frame, player.Frames()) {
    ASSERT_NEAR(Chicken().movementDirection, 0.45f, 0.2f);
    ASSERT_TRUE(Chicken().isGrounded);
    ASSERT_EQ(Player::TextOf("gauge/txtVolume"), "Walking");
  }
  // Bypasses Speak, whose tremble would keep the pace from building up to 1.
  Microphone::Simulate(0.08f);
  player.Wait(0.45f);
  EXPECT_EQ(Chicken().movementDirection, 1);
  EXPECT_THAT(heard, testing::IsEmpty());
}

TEST(ScreamChicken, WithoutAMicrophoneItSaysSoUntilOneIsPluggedIn) {
  Player player;
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("btnVoice");
  // Nothing has called Speak yet, so permission is given but no microphone is there. The Speak
  // below supplies one, and the chicken sets off without a new choice.
  player.AnswerPermission(true);
  player.Wait(1);
  player.Snap("unplugged");
  EXPECT_TRUE(Player::IsShowing("noMicroDetected"));
  Speak(0.05f);
  player.Wait(1);
  EXPECT_FALSE(Player::IsShowing("noMicroDetected"));
  EXPECT_GT(Feet().x, 0.5f);

  player.ClickWhenReady("btnBack");
  player.AwaitLevel();
  EXPECT_TRUE(Player::IsShowing("UIChooseControl"));
}

TEST(ScreamChicken, AReviveMendsTheBridgeAndOnlyTheFirstIsFree) {
  Player player;
  StartMap(player, TAP, 1);
  CrossNextGap(player);
  for (const bool isFree : {true, false}) {
    Blunder(player);
    player.Wait(0.6f);
    player.Snap("offer");
    // The video icon shows exactly when the revive is not free: hidden in the first round, shown
    // in the second.
    EXPECT_NE(Player::IsShowing("UiRevive/imgVideo"), isFree);
    player.ClickWhenReady("btnRevive");
    player.Wait(1);
    ASSERT_FALSE(Level().isEndgame);
    EXPECT_NEAR(Feet().x, Level().levelMap->collisionManager->arrPlatforms[1]->GetRevivePos().x, 0.01f);
    for (const TrapBridge& plank : Level().levelMap->arrTrapBridges) EXPECT_GT(plank.Owner().Position().y, 1);
  }
}

// The lose screen takes over the offer's dimming at once and at its own full strength.
TEST(ScreamChicken, GivingUpNeverDimsTheScreenTwice) {
  Player player;
  StartMap(player, TAP, 1);
  Blunder(player);
  player.Wait(0.6f);
  // Two layers of 0.8 would let through only 0.04 of the picture instead of 0.2, so the handover
  // itself is watched and not just its result.
  player.ClickAndExpectDimmedOnce("UiRevive/btnNoThanks", "UiRevive", "UILoseNormal");
  const Still& dimmer = *Level().kit->uILoseNormal->Owner().GetBelow<Still>();
  EXPECT_NEAR(dimmer.color.a, 0.8f, 1e-3f);
  EXPECT_FALSE(Player::IsShowing("UiRevive"));
}

TEST(ScreamChicken, TheOfferRunsOutAndALateRewardDoesNotRestartTheRun) {
  Player player;
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::CHALLENGE);
  GetGoing(player, TAP);
  Blunder(player);
  // At 6.3 seconds the count reads 0 with no lose screen yet; at 6.7 it must be up. Both waits
  // depend on the length of the countdown.
  player.Wait(6.3f);
  EXPECT_EQ(Player::TextOf("txtCountdownTime"), "0");
  EXPECT_FALSE(Player::IsShowing("UILoseNormal"));
  player.Wait(0.4f);
  EXPECT_TRUE(Player::IsShowing("UILoseNormal"));
  Level().uiRevive->OnVideoReward();
  EXPECT_TRUE(Level().isEndgame);
}

// The choice's panel is left out where the shop's window hides it, and the shop's rays are beams.
TEST(ScreamChicken, TheControlChoiceDrawsNothingThatItHides) {
  Player player;
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
  player.Await("the choice", [] { return Player::IsShowing("UIChooseControl"); });
  player.Wait(1);
  EXPECT_TRUE(Player::Get("UIChooseControl/panel/miniShop/scrollBar/rays").Get<Sunburst>());
  const Vec2 size = Player::Get("UIChooseControl/panel").Size();
  // The panel's share of the screen. If that is 0.6, the dimmer must fill less than 0.45: the 0.4
  // around the panel and 0.05 of tolerance. A dimmer drawn over the full screen would come to 1.
  const float area = size.x * size.y / (Screen::Size().x * Screen::Size().y);
  // Records fills for a single frame; infinity is a threshold that no fill exceeds. Shares from a
  // second frame could add up and spoil the sum.
  Renderer::ExplainFillOver(0);
  player.Frames(1);
  Renderer::ExplainFillOver(std::numeric_limits<float>::infinity());
  float under = 0;
  for (const auto& [path, share] : Renderer::TakeFillShares()) {
    if (path.ends_with("UIChooseControl/dimmer")) under += share;
  }
  EXPECT_GT(under, 0);
  EXPECT_LT(under, 1 - area + 0.05f) << "the picture under the choice is drawn around its opaque panel";
}

TEST(ScreamChicken, ADeathBeforeAnyPlatformRevivesAtTheSpawnPoint) {
  Player player;
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
  // Pressed without GetGoing, whose waits would give the chicken time to settle on a platform
  // first.
  player.ClickWhenReady("btnTap");
  const auto& platforms = Level().levelMap->collisionManager->arrPlatforms;
  // The middle of the first gap: edges at 4 and 8 give 6. Falling from there, the chicken has
  // touched no platform to be revived on, so it returns to x = 0.
  const float gap =
      (platforms[0]->collider->WorldBounds().max.x + platforms[1]->collider->WorldBounds().min.x) / 2;
  Chicken().Owner().At(gap, 1);
  player.ClickWhenReady("btnRevive");
  player.Wait(0.5f);
  EXPECT_FALSE(Level().isEndgame);
  EXPECT_NEAR(Feet().x, 0, 0.01f);
}

TEST(ScreamChicken, TheBubbleTakesOneBiteAndTheBuoyKeepsItAfloat) {
  Player player;
  StartMap(player, TAP, 0);
  EXPECT_FALSE(Player::IsShowing("boosterHolder"));
  StartMap(player, TAP, 2);
  player.ClickWhenReady("btnLifeboay");
  player.Wait(0.5f);
  EXPECT_FALSE(Player::IsShowing("btnLifeboay"));
  // Waits for the water and not for the end of the run, since the buoy keeps this fall from ending
  // it.
  Blunder(player, [] { return Feet().y < 0.1f; });
  player.Wait(1);
  player.Snap("afloat");
  EXPECT_EQ(Chicken().animator->StateName(), "swim");
  player.Down(kInTheOpen);
  // isVulnerable is true while the bubble is on, and the first bite turns it false.
  player.Await("the bubble", [] { return Level().player->isVulnerable; });
  player.Up();
  player.Snap("bubble");
  EXPECT_FALSE(Player::IsShowing("btnBubble"));

  // Puts the chicken at the fish and takes away its pace, so that it does not drift off before the
  // bite.
  Chicken().Owner().At(Player::The<PiranhaMovement>().Owner().Position().x, 0.1f);
  Chicken().movementDirection = 0;
  player.Await("a bite", [] { return !Level().player->isVulnerable; });
  EXPECT_FALSE(Level().isEndgame);
  EXPECT_GT(Chicken().rb->Velocity().y, 10);
  EXPECT_TRUE(Player::IsShowing("btnBubble"));
  player.Await("another", [] { return Level().isEndgame; });
  player.Wait(0.1f);
  player.Snap("bitten");
  EXPECT_EQ(Chicken().animator->StateName(), "dead");
}

TEST(ScreamChicken, ThemesAlternateAndOnlyTheSpecialOneHasPumpkins) {
  Player player([] { ThemeController::SetLastNormalThemeIndex(3); });
  // The normal themes go on from index 3 to volcano and then farm, with the special one before
  // each. The two special runs yield the 2 pumpkins counted at the end.
  for (const char* sheet : {"spooky", "volcano", "spooky", "farm"}) {
    StartMap(player, TAP, 0);
    EXPECT_EQ(Level().themeController->bgRenderer->sprite.Address(), fmt::format("chicken_{}/bg", sheet));
    EXPECT_EQ(Player::IsShowing("hat"), Level().themeController->IsSpecial());
    ASSERT_EQ(Player::IsShowing("pumpkin"), Level().themeController->IsSpecial());
    if (!Level().themeController->IsSpecial()) continue;
    Chicken().Owner().SetWorldPosition(Player::Get("pumpkin").WorldPosition());
    player.Wait(1);
  }
  EXPECT_EQ(GetSpecialItemAmount(TypeSpecialItem::PUMPKIN), 2);
}

TEST(ScreamChicken, EachModeShowsOneLevelNumber) {
  Player player;
  for (const TypeLevelPlay mode : {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE}) {
    player.Level(LVL_SCREAMCHICKEN, mode);
    GetGoing(player, TAP);
    // Looks at the labels of all screens, so a mode that adds a second plate gives 2 and fails.
    const auto levels = std::ranges::count_if(
        Scenes::FindAll<Label>(), [](const Label* label) { return label->text.starts_with("LEVEL"); });
    EXPECT_EQ(levels, 1) << static_cast<int>(mode);
  }
}

TEST(ScreamChicken, StoredValuesOutOfRangeFallBackToTheFirst) {
  Player player([] {
    SetSkinUnlocked(TypeSkin::ORIGINAL);
    SetSkinUnlocked(TypeSkin::BR_TUNGTUNG);
    Store::SetInt("DATA_CURRENT_SKIN_EQUIPPED_", 16);
    // With this flag at 1 the run gets a normal theme, so that the stored index -7 comes into
    // play. The themes test above leaves it unset and starts on the special one.
    Store::SetInt("_Is_ScreamChicken_Special_Theme", 1);
    ThemeController::SetLastNormalThemeIndex(-7);
  });
  StartMap(player, TAP, -3);
  EXPECT_EQ(Player::TextOf("levelPlate/txtLevel"), "LEVEL 1");
  EXPECT_EQ(Level().player->skinChanger->GetSkeleton().Skin(), "hen");
  EXPECT_EQ(Level().themeController->Current().sheet, "chicken_farm");
}

TEST(ScreamChicken, TheShopSellsForPumpkinsAndForAVideo) {
  Player player([] { SetSpecialItemAmount(TypeSpecialItem::PUMPKIN, 3); });
  player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
  EXPECT_EQ(GetEquipSkin(), TypeSkin::BR_TUNGTUNG);
  player.ClickWhenReady("miniShop/btnNext");
  player.ClickWhenReady("miniShop/btnNext");
  player.ClickWhenReady("btnPurchase");
  EXPECT_EQ(GetEquipSkin(), TypeSkin::DUCK);
  player.ClickWhenReady("miniShop/btnNext");
  player.ClickWhenReady("btnPurchase");
  player.Wait(1);
  player.Snap("poor");
  // The duck used up all 3 pumpkins, so the next skin, priced at 6, reads 0/6 and stays locked
  // when its button is pressed.
  EXPECT_EQ(Player::TextOf("btnPurchase/txtLabel"), "0/6");
  EXPECT_FALSE(GetSkinUnlocked(TypeSkin::CAT));

  const Vec2 middle = Player::MiddleOf(Player::Get("scrollBar"));
  // Drags 620 to the left to bring the bundle within reach.
  player.Drag(middle + Vec2(300, 0), middle - Vec2(320, 0));
  player.ClickWhenReady("btnBundle");
  GetGoing(player, TAP);
  EXPECT_EQ(Level().player->skinChanger->typeSkin, TypeSkin::ROOSTER);
}

TEST(ScreamChicken, AnOfferedSkinIsWornForOneRunAndNotOfferedTwiceRunning) {
  Player player;
  StartMap(player, TAP, 0);
  std::vector<int> shunned{static_cast<int>(TypeSkin::BR_TUNGTUNG)};
  for (int run = 0; run < 4; ++run) {
    player.Level(LVL_SCREAMCHICKEN, TypeLevelPlay::NORMAL);
    player.Snap("offer");
    EXPECT_FALSE(Chicken().IsControllable);
    const auto [first, second] = UiChooseSkin::GetLastSkins();
    // No shunned skin may be offered in either place. After an offer of 4 and 7 the list is the
    // equipped skin, 4 and 7, and the next offer replaces those two, so they may return later.
    EXPECT_THAT(shunned, testing::Each(testing::AllOf(testing::Ne(first), testing::Ne(second))));
    shunned = {shunned[0], first, second};
    EXPECT_EQ(Player::IsShowing("btnSkinTwo/objVideo"), run > 0 && second != 0);

    player.ClickWhenReady("btnSkinTwo");
    player.Await("the run", [] { return Chicken().IsControllable; });
    EXPECT_EQ(static_cast<int>(Level().player->skinChanger->typeSkin), second);
    EXPECT_EQ(GetEquipSkin(), TypeSkin::BR_TUNGTUNG);
  }
}

}  // namespace
}  // namespace Glimer::Minigame::HoriEndless
