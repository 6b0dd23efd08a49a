#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <sstream>

#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/storage/store.h"
#include "shell_ui/shop/shop_content.h"
#include "tools/playtest/game_driver.h"

namespace {

using Pelquin::PlayerDataManager;
using Pelquin::TypeEquipment;
using Pelquin::UI::Shop::ItemSkinShop;

int UnlockedItems() {
  int unlocked = 0;
  for (const TypeEquipment type :
       {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::Skin, TypeEquipment::Pet}) {
    for (int id = 0; id < 32; ++id) unlocked += PlayerDataManager::Instance()->GetUnlockSkin(type, id);
  }
  return unlocked;
}

// Buys in the shop through real taps. It says on `report` what each finished frame left in the store, and
// what each purchase costs before it taps it, and then waits for a byte on `goAhead`.
class Shopper : public GameDriver {
 public:
  Shopper(std::filesystem::path folder, int report, int goAhead)
      : GameDriver({.dataFolder = std::move(folder)}), report_(report), goAhead_(goAhead) {}

  void Say(const std::string& line) {
    const std::string whole = line + "\n";
    if (write(report_, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) _exit(3);
  }

  void BuyEverything() {
    for (const char* tab : {"tabHat", "tabSkin", "tabPet", "tabMask"}) {
      if (Find(tab, IsWithinReach)) Click(tab);
      Wait(0.3f);
      for (ItemSkinShop* item : Scenes::FindAll<ItemSkinShop>()) {
        const Ref<Button>& buy = item->listBtnBehavior.at(ItemSkinShop::kBuy);
        if (!buy || !buy->Owner().IsActive() || !IsWithinReach(buy->Owner())) continue;
        Say(fmt::format("buy {}", std::atoi(item->txtCoin->text.c_str())));
        char go = 0;
        if (read(goAhead_, &go, 1) != 1) _exit(4);
        Tap(*buy);
        Wait(0.1f);
      }
    }
  }

 protected:
  void AfterFrame() override {
    GameDriver::AfterFrame();
    if (PlayerDataManager::Instance())
      Say(fmt::format("done {} {}", PlayerDataManager::Instance()->GetGold(), UnlockedItems()));
  }

 private:
  int report_;
  int goAhead_;
};

struct Saved {
  int gold = 0;
  int unlocked = 0;
  bool operator==(const Saved&) const = default;
  friend void PrintTo(const Saved& saved, std::ostream* out) {
    *out << saved.gold << " gold, " << saved.unlocked << " items";
  }
};

// What the shopper's report says: the last finished frame, and a purchase tapped since whose frame did not
// finish.
struct Report {
  std::optional<Saved> finished;
  std::optional<int> pending;  // its price

  void Take(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string word;
    words >> word;
    if (word == "done") {
      Saved saved;
      words >> saved.gold >> saved.unlocked;
      // A tap buys as the finger lifts, a frame after it was announced.
      if (finished && saved.unlocked != finished->unlocked) pending.reset();
      finished = saved;
    } else if (word == "buy") {
      pending.emplace();
      words >> *pending;
    }
  }
};

// The process is killed at a random moment of a shopping spree: within a few frames of a purchase that is
// picked at random. The next start finds what the last finished frame stored, or that and the purchase
// under way, whole.
TEST(Killed, TheNextStartFindsEveryFinishedFrameAndNoHalfPurchase) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("pelquin-kill-{}", getpid());
  // Lines the child wrote before its kill are still read, and the answer to one of them then goes to a
  // pipe with no reader: that write must fail, not end the test.
  struct IgnoredPipeSignal {
    void (*old)(int) = signal(SIGPIPE, SIG_IGN);
    ~IgnoredPipeSignal() { signal(SIGPIPE, old); }
  } ignoredPipeSignal;
  Rng chance(7);
  int purchases = 0;
  int keptWhole = 0;  // purchases under way at the kill that the store kept
  for (int round = 0; round < 24; ++round) {
    std::filesystem::remove_all(folder);
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(toParent[0]);
      close(toChild[1]);
      try {
        Shopper shopper(folder, toParent[1], toChild[0]);
        Store::SetInt("GOLD", 1'000'000);
        shopper.Boot();
        shopper.Click("btnShop");
        shopper.Wait(0.5f);
        shopper.BuyEverything();
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    close(toParent[1]);
    close(toChild[0]);

    // The first round runs to the end and counts the purchases.
    const int target = round == 0 ? -1 : chance.Range(0, purchases);
    FILE* lines = fdopen(toParent[0], "r");
    Report report;
    int bought = 0;
    for (char line[256]; std::fgets(line, sizeof line, lines);) {
      report.Take(line);
      if (!std::string_view(line).starts_with("buy")) continue;
      if (write(toChild[1], "g", 1) != 1) break;
      if (bought++ == target) {
        usleep(static_cast<useconds_t>(chance.Range(0, 4000)));
        kill(child, SIGKILL);
      }
    }
    std::fclose(lines);
    close(toChild[1]);
    int status = 0;
    waitpid(child, &status, 0);
    if (round == 0) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the shopper failed";
      purchases = bought;
      ASSERT_GT(purchases, 3) << "the shop has too little to sell";
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
    }
    ASSERT_TRUE(report.finished);

    GameDriver next({.dataFolder = folder});
    next.Boot();
    const Saved found{PlayerDataManager::Instance()->GetGold(), UnlockedItems()};
    if (report.pending && found != *report.finished) {
      ++keptWhole;
      EXPECT_EQ(found, (Saved{report.finished->gold - *report.pending, report.finished->unlocked + 1}))
          << "killed in round " << round;
    } else {
      EXPECT_EQ(found, *report.finished) << "killed in round " << round;
    }
  }
  std::filesystem::remove_all(folder);
  fmt::print("{} kills fell after a purchase was stored and before its frame ended\n", keptWhole);
}

}  // namespace
