#include "tools/bench/levels.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/catalogue.h"
#include "core/game_manager.h"
#include "engine/render/renderer.h"
#include "shell_ui/kit/level_kit.h"
#include "tests/support/bot.h"

namespace {

// Keeps, beside the stats, the most fill of the frames in which a level is loaded and not yet decided.
// Who fills a frame, as an object of paths and screens, leaving out the smallest shares.
Json SharesOf(const Renderer::FillShares& shares) {
  Json named = Json::Object({});
  for (const auto& [path, fill] : shares) {
    if (fill >= 0.02f) named.Set(path.empty() ? "(the renderer)" : path, std::round(fill * 100) / 100);
  }
  return named;
}

struct PlayFill {
  Json fill;  // null where no frame showed a level in play
  Renderer::FillShares by;
};

class BenchPlayer : public Player {
 public:
  // A run that draws nothing explains its fill, from the splash on.
  explicit BenchPlayer(bool submits)
      : Player(
            [this, submits] {
              if (!submits) ExplainFill();
            },
            Player::DefaultHeight(), submits) {}

  PlayFill TakePlayFill() { return std::exchange(playFill_, {}); }

 private:
  // From when the curtain has cleared a level until its kit has decided it. The puzzles that go on from board
  // to board without a kit are in play all the while they are shown.
  bool IsInPlay() const {
    const Ref<Pelquin::GameManager> game = Pelquin::GameManager::Instance();
    return game && game->IsLevelShown() && !IsDecided();
  }
  void AfterFrame() override {
    Player::AfterFrame();
    if (!IsInPlay() || (!playFill_.fill.IsNull() && playFill_.fill.AsNumber() >= Renderer::Fill())) return;
    playFill_ = {double{Renderer::Fill()}, FillShares()};
  }
  float FillToExplain() const override {
    const float most = Player::FillToExplain();
    if (!IsInPlay() || playFill_.fill.IsNull()) return IsInPlay() ? 0 : most;
    return std::min<float>(most, playFill_.fill.AsNumber());
  }

  PlayFill playFill_;
};

Json Row(std::string_view name, std::string_view mode, const Driver::Stats& stats, PlayFill play = {}) {
  Json row = Json::Object({{"level", std::string(name)},
                           {"mode", std::string(mode)},
                           {"frames", stats.frames},
                           {"cpu_ms_p99", stats.cpuMsP99},
                           {"cpu_ms_max", stats.cpuMsMax},
                           {"draw_calls", stats.drawCallsMax},
                           {"fill", stats.fillMax},
                           {"fill_play", play.fill},
                           {"fill_end", stats.fillEndMax}});
  // Only a run that explains fill has these.
  if (!stats.fillBy.empty()) row.Set("fill_by", SharesOf(stats.fillBy));
  if (!play.by.empty()) row.Set("fill_play_by", SharesOf(play.by));
  if (!stats.fillEndBy.empty()) row.Set("fill_end_by", SharesOf(stats.fillEndBy));
  return row;
}

// The play that takes the level to an ending in that mode, or plays it for a while.
const Bot::Play& PlayFor(const Bot& bot, TypeLevelPlay mode) {
  if (mode == TypeLevelPlay::NORMAL) return bot.AnyNormal();
  if (bot.winChallenge) return bot.winChallenge;
  return bot.playChallenge ? bot.playChallenge : bot.loseChallenge;
}

}  // namespace

bool SavePhotoIfWon(Player& player) {
  if (!GameDriver::IsShowing("UIGameWin/btnSavePhoto")) return false;
  player.Wait(1);  // the win screen has come up, and takes taps
  player.Click("UIGameWin/btnSavePhoto");
  if (!player.WaitUntil([] { return GameDriver::IsShowing("txtNotiSaveImage"); }, 10))
    throw std::runtime_error("the photo was not saved");
  return true;
}

namespace {

// The first row that ends on the win screen saves its photo there, reading it back, encoding and writing it.
Json PlayLevel(LEVEL_NAME level, TypeLevelPlay mode, bool submits, bool& photoSaved) {
  const std::string_view modeName = mode == TypeLevelPlay::NORMAL ? "normal" : "challenge";
  BenchPlayer player(submits);
  player.Wait(1);
  player.Level(level, mode);
  player.TakeStats();
  player.TakePlayFill();
  try {
    PlayFor(*BotFor(level), mode)(player);
    player.Wait(1.5f);
    if (!photoSaved) photoSaved = SavePhotoIfWon(player);
  } catch (const std::exception& error) {
    Json row = Row(NameOf(level), modeName, player.TakeStats(), player.TakePlayFill());
    row.Set("error", std::string(error.what()));
    return row;
  }
  return Row(NameOf(level), modeName, player.TakeStats(), player.TakePlayFill());
}

// The splash, the level list, and the shell's screens and popups, each opened from the list, kept up a while
// and closed again.
void PlayScreens(const std::function<void(const Json&)>& print, bool submits) {
  struct Screen {
    const char* name;
    const char* open;
    const char* close;
  };
  BenchPlayer player(submits);
  print(Row("splash", "boot", player.TakeStats()));  // its fade over the list included
  player.Wait(1);
  player.TakeStats();
  player.Wait(4);
  print(Row("home", "idle", player.TakeStats()));
  for (const Screen& screen : {Screen{"settings", "btnSetting", "UISetting/btnClose"},
                               {"shop", "btnShop", "ShopCharacter/btnClose"},
                               {"wheel", "btnSpin", "LuckyWheel/btnClose"}}) {
    try {
      player.ClickWhenReady(screen.open);
      player.Wait(2);
      if (GameDriver::IsShowing(screen.close)) player.Click(screen.close);
      player.Wait(1);
      print(Row(screen.name, "open", player.TakeStats()));
    } catch (const std::exception& error) {
      Json row = Row(screen.name, "open", player.TakeStats());
      row.Set("error", std::string(error.what()));
      print(row);
    }
  }
  // The curtain: it closes over the list, stays while the level loads, and opens over the level.
  try {
    player.Level(Pelquin::Catalogue().front().level, TypeLevelPlay::NORMAL);
    print(Row("curtain", "load", player.TakeStats()));
  } catch (const std::exception& error) {
    Json row = Row("curtain", "load", player.TakeStats());
    row.Set("error", std::string(error.what()));
    print(row);
  }
}

// Which rows a run plays: every row, those whose name contains a text, or the i-th of n shares.
class RowFilter {
 public:
  explicit RowFilter(std::string_view rows) : text_(rows) {
    int share = 0, shares = 0;
    char end = 0;
    if (std::sscanf(text_.c_str(), "%d/%d%c", &share, &shares, &end) == 2) {
      if (shares < 1 || share < 1 || share > shares) throw std::runtime_error("no such share: " + text_);
      share_ = share - 1;
      shares_ = shares;
    }
  }
  bool Screens() const { return shares_ ? share_ == 0 : text_.empty() || text_ == "screens"; }
  // Called once for each level in turn.
  bool Level(std::string_view name) {
    if (shares_) return index_++ % shares_ == share_;
    return name.find(text_) != std::string_view::npos;  // the empty text is in every name
  }

 private:
  std::string text_;
  int share_ = 0, shares_ = 0, index_ = 0;
};

Json PlayAll(bool submits, std::string_view pick) {
  RowFilter filter(pick);
  bool photoSaved = !submits;  // a run that draws nothing has no photo to save
  Driver::Stats worst;
  double playFill = 0;
  int rows = 0, errors = 0;
  const auto print = [&](const Json& row) {
    fmt::print("{}\n", row.Dump());
    std::fflush(stdout);
    ++rows;
    errors += !row["error"].IsNull();
    worst.frames += static_cast<int>(row["frames"].AsNumber());
    worst.cpuMsP99 = std::max(worst.cpuMsP99, row["cpu_ms_p99"].AsNumber());
    worst.cpuMsMax = std::max(worst.cpuMsMax, row["cpu_ms_max"].AsNumber());
    worst.drawCallsMax = std::max<int>(worst.drawCallsMax, row["draw_calls"].AsNumber());
    worst.fillMax = std::max<float>(worst.fillMax, row["fill"].AsNumber());
    worst.fillEndMax = std::max<float>(worst.fillEndMax, row["fill_end"].AsNumber());
    if (!row["fill_play"].IsNull()) playFill = std::max(playFill, row["fill_play"].AsNumber());
  };
  if (filter.Screens()) PlayScreens(print, submits);
  for (const Pelquin::LevelEntry& entry : Pelquin::Catalogue()) {
    if (!BotFor(entry.level) || !filter.Level(NameOf(entry.level))) continue;
    for (const TypeLevelPlay mode : {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE}) {
      if (mode == TypeLevelPlay::CHALLENGE && entry.level >= kLevelCount) continue;  // only the list opens it
      print(PlayLevel(entry.level, mode, submits, photoSaved));
    }
  }
  Json summary = Row("all", "worst", worst, {playFill, {}});
  summary.Set("rows", rows);
  summary.Set("errors", errors);
  return summary;
}

}  // namespace

Json BenchLevels(std::string_view rows) { return PlayAll(true, rows); }

Json BenchFill(std::string_view rows) { return PlayAll(false, rows); }
