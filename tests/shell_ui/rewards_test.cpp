/*
 * Plays the shell's gifts, lucky wheel, shop, milestone popup, chests and end screens as a player
 * would, then reads the outcome from the store, the game's data and the texts on screen. A test
 * sets remote or stored values first, boots the app, and only then narrows prize or shop tables,
 * since those belong to the running game. Clicks find objects by name, and waits let a turn, a bar
 * or a popup finish before the next check. Relaunches show what outlives the process.
 */
#include "core/level_progress.h"
#include "engine/ui/scroll_view.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/rewards/chest_popup.h"
#include "shell_ui/rewards/lucky_wheel.h"
#include "shell_ui/rewards/milestone_popup.h"
#include "shell_ui/rewards/ui_win.h"
#include "shell_ui/shop/shop_character.h"
#include "tests/shell_ui/shell_test.h"

namespace {

using namespace Pelquin;
using testing::Contains;
using testing::IsSupersetOf;
using enum TypeEquipment;

class Rewards : public ShellTest {
 protected:
  // Reads the purse from the store and not from a label, so it can be checked at once where the
  // text needs time to follow.
  static int Gold() { return Store::GetInt("GOLD"); }

  // A hidden dialog reads as empty text, so a message left over from an earlier showing can't
  // satisfy a check.
  static std::string DialogText() {
    const UI::PopupDialogCanvas& dialog = UI::PopupDialogCanvas::Instance();
    return dialog.IsShow() ? dialog.text->text : "";
  }

  // What the shop's mascot has on in that place.
  static std::string Worn(std::string_view part) {
    // No object in that place reads as nothing worn. An object that is there must carry an Image,
    // since the result of Get is used directly.
    const Object* object = Driver::Find(fmt::format("ShopCharacter/Mascot/{}", part));
    return object ? object->Get<Image>()->sprite.Address() : "";
  }

  // With the same prize in all slots the payout is known wherever the wheel stops. Call it after
  // Boot and before the spin.
  static void FillWheelWith(DataRewardLuckyWheel prize) {
    std::ranges::fill(Data().DataLuckyWheel.ListDataRewrds, prize);
  }

  // The wait outlasts a turn, so callers may read the payout straight after it. Tests that leave a
  // turn early click the button themselves.
  void Spin(std::string_view button) {
    Click(button);
    player->Wait(3.2f);
  }
};

TEST_F(Rewards, EveryDoorOfTheTopBarWorksInTheLobbyAndInTheListWhichStopsTime) {
  remoteValues["config_main_stream_game"] = "false";
  Boot([] { Store::SetInt("GOLD", 1234); });
  EXPECT_EQ(Text("txtGold"), "1234");
  // The order matters: the lobby's round ends by opening the list, where the second round then
  // clicks. The names are std::string so that + can join them to the door's name.
  for (const std::string screen : {"UiMainLobby", "UIChooseLevel"}) {
    for (const auto& [door, popup] :
         {std::pair{"btnSetting", "UISetting"}, {"btnShop", "ShopCharacter"}, {"btnSpin", "LuckyWheel"}}) {
      Click(screen + "/" + door);
      Click(fmt::format("{}/btnClose", popup));
      EXPECT_FALSE(Shows(popup));
    }
    const int before = Gold();
    Click(screen + "/btnGift");
    player->Wait(0.5f);
    // A gift is either an item, which waits in a popup to be claimed, or gold, paid at once. From
    // the 1234 stored above, a first gift of gold must leave at least 1434.
    if (Shows("btnClaim"))
      Click("btnClaim");
    else
      EXPECT_GE(Gold(), before + 200);
    EXPECT_FALSE(Shows("PopupRewardEndGame"));
    EXPECT_EQ(Text(screen + "/txtGold"), std::to_string(Gold()));
    if (screen == "UiMainLobby") Click("btnChooseLevel");
  }
}

TEST_F(Rewards, ANegativeStoredPurseReadsAsEmpty) {
  remoteValues["config_main_stream_game"] = "false";
  // Negative amounts read as 0, and additions start from that 0: 50 gold gives 50, not 49, and one
  // key gives 1, not -2.
  Boot([] {
    Store::SetInt("GOLD", -1);
    Store::SetInt("KEY", -3);
  });
  EXPECT_EQ(Text("txtGold"), "0");
  Game().Profile.AddGold(50, "");
  player->Wait(1.5f);
  EXPECT_EQ(Text("txtGold"), "50");
  EXPECT_EQ(Game().Profile.GetKey(), 0);
  Game().Profile.AddKey(1, "");
  EXPECT_EQ(Game().Profile.GetKey(), 1);
}

TEST_F(Rewards, TheFirstGiftIsASkinThenAHatAndNeverOneOfTheWheels) {
  Boot();
  // Skin 2 belongs to the wheel, so skin 1 and hat 5 are all that a gift can give here. Once both
  // are owned, the third gift has to be gold.
  Screens().ShopCharacter->dataShopSkin.dataShop["Skin"] = {
      {.idSkin = 1}, {.idSkin = 2, .typeUnlock = TypeUnlockSkin::SPIN}};
  Screens().ShopCharacter->dataShopSkin.dataShop["Hat"] = {{.idSkin = 5}};
  for (int gift = 0; gift < 3; ++gift) {
    // Without the time of the last gift the next one is ready at once, so three can be opened in a
    // row.
    Store::Erase("TimeLoginOpenGift");
    EXPECT_TRUE(Screens().UiMainLobby->IsShowGift());
    Click("btnGift");
    EXPECT_FALSE(Screens().UiMainLobby->IsShowGift());
    // These checks run before btnClaim is clicked: the skin is already worn and the hat already
    // unlocked while the popup shows. By round, the hat is unlocked from gift 1 on and gold comes
    // at gift 2, which has nothing to claim.
    EXPECT_EQ(Data().GetIdEquipSkin(Skin), 1);
    EXPECT_EQ(Data().GetUnlockSkin(Hat, 5), gift >= 1);
    EXPECT_EQ(Gold() > 0, gift == 2);
    if (gift < 2) Click("btnClaim");
  }
}

TEST_F(Rewards, WithoutAnAdTheGiftSaysWhyAndPaysNothing) {
  Boot(RunOutOfAds);
  Click("btnGift");
  player->Snap("waiting");
  EXPECT_TRUE(UI::WaitingCanvas::Instance()->IsShow());
  player->Wait(1.6f);
  EXPECT_EQ(DialogText(), "No Video!");
  EXPECT_THAT(Events(), IsSupersetOf({"Monetize_no_reward", "Monetize_no_reward_no_interstitial"}));

  device->reachable = false;
  // The handler is called directly because the "No Video!" dialog has not been closed.
  Screens().UiMainLobby->OnClickBtnGift();
  EXPECT_EQ(DialogText(), "No Internet!");
  // A gift that fails must not store its time, for that would hold back the next try although
  // nothing was paid.
  EXPECT_FALSE(UI::WaitingCanvas::Instance()->IsShow() || Store::Has("TimeLoginOpenGift") || Gold() > 0);
}

TEST_F(Rewards, TheWheelStopsOnWhatItPays) {
  Boot();
  // Eight different amounts, 100 to 107, so that the gold paid tells which slot won.
  for (int i = 0; i < 8; ++i) Data().DataLuckyWheel.ListDataRewrds[i] = {.Amount = 100 + i};
  Click("btnSpin");
  for (const char* button : {"btnFreeSpin", "btnVideoSpin"}) {
    const int before = Gold();
    Spin(button);
    // The winning slot is the one highest in the world once the wheel rests. Its label must match
    // the gold gained, and it must stand upright.
    const auto highest = std::ranges::max(Screens().LuckyWheel->listItemRewards, {},
                                          [](const auto& slot) { return slot->Owner().WorldPosition().y; });
    EXPECT_EQ(highest->txtNumberCoin->text, std::to_string(Gold() - before));
    EXPECT_NEAR(AngleBetween(highest->Owner().WorldAngle(), 0), 0, 0.01f);
  }
}

TEST_F(Rewards, TheFreeSpinComesBackAfterHalfAnHourOrWhenItsTimeCannotBeRead) {
  Boot();
  FillWheelWith({.Amount = 1});
  Click("btnSpin");
  player->Snap("wheel");
  EXPECT_FALSE(Shows("objClockFreeSpin"));
  Spin("btnFreeSpin");
  EXPECT_FALSE(IsUsable("btnFreeSpin"));

  // Stores a time for the last free spin and sets the wheel up again, as if it were opened then.
  const auto openAfter = [&](std::string lastSpin) {
    Store::SetString("TimeSpinFreeWheel", lastSpin);
    Screens().LuckyWheel->Init();
  };
  // Half an hour is 1800 seconds, so 600 seconds later 1200 are left, or 20 minutes. A second may
  // pass before the text is read, hence the two accepted answers.
  openAfter(Clock::Format(Clock::Plus(Clock::Now(), -600)));
  EXPECT_THAT(Text("txtClockFreeSpin"), testing::AnyOf("20M 00S", "19M 59S"));
  // This leaves 3 seconds, which the wait of 3.2 lets run out with the wheel open: the button must
  // come back without another Init.
  openAfter(Clock::Format(Clock::Plus(Clock::Now(), -1797)));
  EXPECT_FALSE(IsUsable("btnFreeSpin"));
  player->Wait(3.2f);
  EXPECT_TRUE(IsUsable("btnFreeSpin") && !Shows("objClockFreeSpin"));
  openAfter("the day before yesterday");
  EXPECT_TRUE(IsUsable("btnFreeSpin"));
}

TEST_F(Rewards, PaidSpinsRunOutUntilTomorrowAndReachMilestones) {
  Boot([] { Store::SetInt("NumberWatchVideoSpin", 1); });
  Data().DataLuckyWheel.NumberSpinDaily = 2;
  // The first win unlocks and equips pet 4 and pays no gold. The second finds it owned and pays
  // the 500 instead.
  FillWheelWith({.Type = TypeGift::PET, .IdType = 4, .NumberCoinReplace = 500});
  Click("btnSpin");
  Spin("btnVideoSpin");
  player->Snap("prize");
  EXPECT_TRUE(Data().GetIdEquipSkin(Pet) == 4 && Gold() == 0);
  Click("btnClaim");

  Spin("btnVideoSpin");
  EXPECT_EQ(Gold(), 500);
  // One watched video is stored and two more follow, and the third reaches the first milestone,
  // whose item is then unlocked.
  const RewardEndGame& milestone = Data().DataLuckyWheel.ListDataReceiveFrees.front();
  EXPECT_TRUE(Data().GetUnlockSkin(milestone.Type, milestone.Id));
  Click("btnClaim");
  player->Snap("spent");
  EXPECT_FALSE(IsUsable("btnVideoSpin"));
  // Three videos put the marker at 0.3 of 755, which is 226.5.
  EXPECT_FLOAT_EQ(Driver::Get("rectPointNumberWatchVideoSpin").Position().x, 755 * 0.3f);

  Click("LuckyWheel/btnClose");
  // A whole day further on, both paid spins are there again.
  Clock::Advance(24 * 3600);
  Click("btnSpin");
  EXPECT_EQ(Text("txtNumberDaily"), "2");
}

TEST_F(Rewards, ASpinThatIsLeftEarlyPaysOnce) {
  Boot();
  FillWheelWith({.Amount = 70});
  Click("btnSpin");
  // Clicked without Spin's wait, so that the wheel is closed while it still turns.
  Click("btnFreeSpin");
  EXPECT_FALSE(IsUsable("btnVideoSpin"));
  Click("LuckyWheel/btnClose");
  Click("btnSpin");
  player->Wait(4);
  // The prize is 70 once, although the turn was left and the wheel opened again. The relaunch
  // during the next spin adds its 70 and makes 140.
  EXPECT_EQ(Gold(), 70);

  Click("btnVideoSpin");
  Relaunch();
  EXPECT_EQ(Gold(), 140);
}

// The prize is one of the wheel's own, which the next launch reads afresh.
TEST_F(Rewards, ASpinCutShortByAKillPaysAtTheNextStart) {
  Boot();
  Click("btnSpin");
  Click("btnFreeSpin");
  // The slot is settled as soon as the turn starts. The prize is copied because the relaunch
  // replaces the data it comes from.
  const DataRewardLuckyWheel won = Data().DataLuckyWheel.ListDataRewrds.at(Screens().LuckyWheel->slotWheel);
  const std::optional<RewardEndGame> item = won.Item();
  // The recovery below can be seen only with an item that isn't owned yet. If the table or the
  // order of random draws changes, these two assertions fail first.
  ASSERT_TRUE(item) << "an item, at this seed";
  ASSERT_FALSE(Data().GetUnlockSkin(item->Type, item->Id));
  RelaunchAfterKill();
  EXPECT_TRUE(Data().GetUnlockSkin(item->Type, item->Id));
  EXPECT_TRUE(Shows("PopupRewardEndGame"));
  EXPECT_EQ(Data().GetFreeSpin(), 0);

  for (const char* nonsense :
       {R"({"Type":"TREASURE")", R"({"Type":"SKIN","IdType":999})", R"({"Amount":70000})"}) {
    // Records that can't be read, name an unknown item or hold a refused amount pay nothing. They
    // are erased too, so that they don't come back at each start.
    Store::SetString("LuckyWheelOwedPrize", nonsense);
    Relaunch();
    EXPECT_EQ(Gold(), 0) << nonsense;
    EXPECT_FALSE(Store::Has("LuckyWheelOwedPrize"));
  }
}

TEST_F(Rewards, TheShopSellsForGoldAndDressesThePreview) {
  // One short of the price of hat 0: at 199 the purchase is refused, and one more coin makes it
  // 200, which the purchase brings to 0.
  Boot([] { Store::SetInt("GOLD", 199); });
  Click("btnShop");
  Click("contentHat/Item_2/btnView");
  EXPECT_EQ(Worn("hat"), "mascot/hat_2");
  Click("Item_0/btnUnlockCoin");
  player->Snap("poor");
  EXPECT_TRUE(Shows("Item_0/notEnoughGold") && !Data().GetUnlockSkin(Hat, 0));

  Game().Profile.AddGold(1, "");
  // A double tap: the second lands on what took the price's place.
  const Vec2 price = Driver::MiddleOf(Driver::Get("Item_0/btnUnlockCoin"));
  player->Tap(price);
  player->Wait(0.15f);
  player->Tap(price);
  player->Wait(0.5f);
  player->Snap("bought");
  EXPECT_EQ(Gold(), 0);
  // Had the second tap counted on the take-off button, the new hat would be off again and this
  // would be empty.
  EXPECT_EQ(Worn("hat"), "mascot/hat_0");
  Click("Item_0/btnTakeOff");
  EXPECT_EQ(Worn("hat"), "");
  Click("Item_0/btnEquip");
  Relaunch();
  Click("btnShop");
  EXPECT_EQ(Worn("hat"), "mascot/hat_0");
}

TEST_F(Rewards, TheShopCountsVideosTurnsPagesAndLeadsToTheWheel) {
  Boot([] { Store::SetInt("DataEquipSkinMask", 99); });
  Click("btnShop");
  Click("tabSkin");
  EXPECT_TRUE(Shows("Item_2/btnUnlockCoin") && Shows("Item_2/btnUnlockVideo"));
  // The label is read before each click, so the second video, watched at "1/2", completes the
  // purchase and the skin is put on at once.
  for (const char* count : {"0/2", "1/2"}) {
    EXPECT_EQ(Text("Item_1/btnUnlockVideo"), count);
    Click("Item_1/btnUnlockVideo");
  }
  EXPECT_THAT(Events(), Contains("vd_video_shop_Skin"));
  EXPECT_TRUE(Shows("Item_1/btnTakeOff"));
  EXPECT_EQ(Worn("body"), "mascot/skin_1");
  EXPECT_EQ(Scenes::FindAll<UI::Shop::PageIndicator>().size(), 1u);
  Click("tabPet");
  Click("Item_2/btnView");
  Click("tabMask");
  Click("Item_3/btnView");
  player->Snap("dressed");

  Click("tabHat");
  EXPECT_EQ(Scenes::FindAll<UI::Shop::PageIndicator>().size(), 2u);
  player->Drag({900, 800}, {200, 800});
  player->Wait(1);
  // Choosing the tab that is already open must not turn back to its first page.
  Click("tabHat");
  EXPECT_EQ(Driver::The<ScrollSnap>().Page(), 1);
  Click("Item_7/btnUnlockSpin");
  EXPECT_TRUE(Shows("LuckyWheel") && !Shows("ShopCharacter"));

  // Unlocked while the shop is closed, so the next opening has to show fresh state: the first
  // page, with hat 3 owned.
  Data().SetUnlockSkin(Hat, 3);
  Click("LuckyWheel/btnClose");
  Click("btnShop");
  EXPECT_EQ(Driver::The<ScrollSnap>().Page(), 0);
  EXPECT_TRUE(Shows("Item_3/btnTakeOff"));
}

TEST_F(Rewards, WhatOnlyTheWheelGivesIsOnTheWheelAndEveryItemHasItsPicture) {
  Boot();
  std::vector<RewardEndGame> prizes = Data().DataLuckyWheel.ListDataReceiveFrees;
  for (const DataRewardLuckyWheel& slot : Data().DataLuckyWheel.ListDataRewrds) {
    if (slot.Item()) prizes.push_back(*slot.Item());
  }
  for (const TypeEquipment type : {Mask, Hat, Skin, Pet}) {
    for (const DataShop& entry : Screens().ShopCharacter->dataShopSkin.GetDataShop(type)) {
      EXPECT_TRUE(Sprite::Exists(Data().DataTextureSkin.GetIcon(type, entry.idSkin)));
      const auto isIt = [&](const RewardEndGame& prize) {
        return prize.Type == type && prize.Id == entry.idSkin;
      };
      // The equality works both ways: an item marked for the wheel must be among its slots or
      // milestones, and one that is not marked must not be.
      EXPECT_EQ(entry.UnlocksBy(TypeUnlockSkin::SPIN), std::ranges::any_of(prizes, isIt));
    }
  }
  EXPECT_THROW(Screens().ShopCharacter->dataShopSkin.GetDataShop(ANIMAL_SOUND), std::out_of_range);
}

class Milestones : public Rewards {
 protected:
  // Closes the popup without animation before opening it, so that the opening counts as a new
  // step, and waits for the bar to fill.
  void Step() {
    auto& popup = *Screens().Owner().GetBelow<UI::PopupShowRewards>(Object::Among::All);
    popup.Show(false, false);
    popup.Show(true);
    player->Wait(1.1f);
  }
};

TEST_F(Milestones, StepsFillTheBarAndEarnAnOfferThatIsUnwrapped) {
  Boot([] { Store::SetInt("CurrentRewardEndGame", 77); });
  // Each row gives the item, the steps it takes and the gold paid if it is already owned. The
  // stored index of 77 is past the end of this list, and play starts at its first row: three
  // steps, shown as 33%, 66% and 100%.
  Data().DataRewardEndGame.Datas = {{Hat, 2, 3, 50}, {Hat, 2, 1, 50}};
  for (const char* percent : {"33%", "66%", "100%"}) {
    EXPECT_FALSE(Shows("PopupRewardEndGame"));
    Step();
    player->Snap(percent);
    EXPECT_EQ(Text("txtProcessReward"), percent);
  }
  EXPECT_TRUE(Shows("objWrapping") && !Shows("objParentRewards"));
  player->Wait(0.5f);
  EXPECT_TRUE(Shows("objParentRewards"));
  Click("PopupRewardEndGame/btnVideo");
  EXPECT_EQ(Data().GetIdEquipSkin(Hat), 2);

  // The second row takes one step. Its hat was unlocked by the first, so the offer turns into 50
  // gold.
  Step();
  player->Wait(1);
  player->Snap("gold");
  EXPECT_EQ(Text("txtCoinReplace"), "+50");
  Click("PopupRewardEndGame/btnVideo");
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(Store::GetInt("CurrentRewardEndGame"), 2);
  EXPECT_FALSE(Store::Has("showRate"));
}

TEST_F(Milestones, RemoteValuesKeepADeclinedRewardAndWaiveTheRating) {
  remoteValues = {{"next_reward_end_game_user_lose_it", "false"}, {"config_show_rate_game", "1"}};
  Boot([] { Store::SetInt("ProcessReceiveEndGame", 1); });
  Step();
  EXPECT_EQ(Store::GetInt("showRate"), 1);
  Step();
  Click("PopupRewardEndGame/btnClose");
  // Neither value goes below 0, so a sum of 0 means both are 0: the declined reward is still next,
  // and its progress starts over.
  EXPECT_EQ(Store::GetInt("CurrentRewardEndGame") + Store::GetInt("ProcessReceiveEndGame"), 0);
}

TEST_F(Rewards, ChestsHoldGoldUntilAVideoBringsThePrize) {
  Boot([] { Store::SetInt("KEY", 3); });
  Screens().OpenPopupChestKey({.Type = Pet, .Id = 3});
  // Runs on through the calls of openThree, which so open chests 0 to 2, 3 to 5 and 6 to 8.
  int opened = 0;
  const auto openThree = [&] {
    for (int i = 0; i < 3; ++i) Click(fmt::format("chest{}/btnChest", opened++));
  };
  openThree();
  // The bounds are three chests of 100 to 249 gold each. The pet is held back until a video has
  // been watched.
  EXPECT_TRUE(Gold() >= 300 && Gold() <= 747 && !Data().GetUnlockSkin(Pet, 3));
  Click("chest8/btnChest");
  EXPECT_EQ(DialogText(), "Not Enough Key");
  UI::PopupDialogCanvas::Instance()->Hide();

  Click("PopupChestKey/btnVideo");
  openThree();
  player->Snap("chests");
  EXPECT_TRUE(Data().GetUnlockSkin(Pet, 3) && Shows("chest3/imgIconReward") && Shows("chest4/objRewardCoin"));
  EXPECT_EQ(Store::GetInt("CurrentRewardEndGame"), 1);
  Click("PopupChestKey/btnVideo");
  openThree();
  EXPECT_FALSE(Shows("PopupChestKey/btnVideo"));
  Click("btnDone");
  EXPECT_TRUE(Shows("UiMainLobby"));
}

TEST_F(Rewards, MoreKeysThanIconsDoNoHarmAndClosingForfeitsThem) {
  Boot([] { Store::SetInt("KEY", 40); });
  Screens().OpenPopupChestKey({.Type = Pet, .Id = 3});
  Click("chest0/btnChest");
  player->Snap("keys");
  EXPECT_EQ(Store::GetInt("KEY"), 39);
  Click("PopupChestKey/btnClose");
  EXPECT_EQ(Store::GetInt("KEY"), 0);
}

TEST_F(Rewards, TheForceBarMultipliesAndCollectPaysOnceWhenTheOpeningHasEnded) {
  Boot([] { Store::SetString("DataLevel", R"({"displayLevel":2})"); });
  Screens().OpenUiWin(100);
  UI::ForceBar& bar = Screens().UiWin->forceBar;
  bar.StopRunning();
  // With 100 gold won, the handle's place gives 2, 4 or 6 times that, and places beyond either end
  // count as the end. 375 comes last because the handle stays there for the click below, which
  // pays 600.
  for (const auto& [x, bonus] :
       {std::pair{-40, "+200"}, {150, "+400"}, {750, "+200"}, {9000, "+200"}, {375, "+600"}}) {
    bar.handle->SetX(x);
    player->Frames();
    EXPECT_EQ(Text("btnX3Coin/objAdMark"), bonus);
  }
  EXPECT_FALSE(IsUsable("btnCollectGold"));
  player->Wait(1);
  player->Snap("win");
  Click("btnX3Coin");
  player->AwaitLevel();
  EXPECT_EQ(Gold(), 600);

  Screens().OpenUiWin(100);
  player->Wait(0.6f);
  // Two taps must add 100 once: 600 and 100 make 700, not 800.
  for (int taps = 0; taps < 2; ++taps) player->Click("btnCollectGold");
  EXPECT_FALSE(Shows("btnX3Coin"));
  player->Wait(1);
  EXPECT_EQ(Gold(), 700);
  EXPECT_FALSE(Shows("UiWin"));
}

TEST_F(Rewards, RetryComesLateAndTheReviveRunsOutAfterTheLatestShowing) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  for (int showing = 0; showing < 2; ++showing) {
    Screens().OpenUiLose();
    player->Wait(3.3f);
    EXPECT_FALSE(IsUsable("btnRetry"));
    player->Wait(3);
  }
  player->Snap("lose");
  // The second showing is 6.3 seconds old here and the first 12.6. The button is gone by 10.3
  // seconds after a showing, so a countdown left from the first would have removed it already.
  EXPECT_TRUE(Shows("btnSkipLevel"));
  player->Wait(4);
  EXPECT_FALSE(Shows("btnSkipLevel"));
  // The reference turns false once the old level's scene is destroyed, which shows that the retry
  // loaded a new one.
  const Ref<Scene> lost = Game().LevelScene();
  Click("btnRetry");
  player->AwaitLevel();
  EXPECT_FALSE(lost || Shows("UiLose"));
}

}  // namespace
