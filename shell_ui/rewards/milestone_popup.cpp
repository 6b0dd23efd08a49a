/*
 * Moves the player one step along the milestone rewards and animates the result.
 * PopupShowRewards::Show leads through SetupRewardEndGame to MilestoneView::Step, which reads the
 * index and step count from PlayerDataManager, writes them back and starts the animations, so
 * calling Step just to redraw would cost a step. PopupRewardEndGame is what moves the index on to
 * the next reward. UiWin embeds the same view and calls Step itself.
 */
#include "shell_ui/rewards/milestone_popup.h"

#include "core/game_manager.h"
#include "core/level_progress.h"
#include "core/player_data_manager.h"
#include "services/remote_config.h"
#include "shell_ui/decor.h"
#include "shell_ui/rate_popup.h"
#include "shell_ui/rewards/prize.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::UI {
namespace {

constexpr float kFillSeconds = 1;

}  // namespace

bool MilestoneView::Step() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  const std::vector<RewardEndGame>& rewards = player.DataRewardEndGame.Datas;
  // SetupNextReward only adds one, so the stored index can be past the last reward. The corrected
  // index is stored for the next addition to start from.
  const int index = IndexOrFirst(player.GetCurrentIndexRewardEndGame(), Count(rewards));
  player.SetCurrentIndexRewardEndGame(index);
  const RewardEndGame& reward = rewards.at(index);

  Prize::Show(iconRewardBg, reward);
  txtCoinReward->SetActive(Prize::Show(iconReward, reward));
  txtCoinReward->text = fmt::format("+{}", reward.NumberCoinReplace);

  const int steps = player.GetProcessReceiveRewardEndGame() + 1;
  const bool isEarned = steps >= reward.NumberWin;
  // With NumberWin at 3 and 2 steps stored, steps is 3: the reward is earned and 0 is stored. With
  // 1 stored, 2 is kept.
  player.SetProcessReceiveRewardEndGame(isEarned ? 0 : steps);
  if (isEarned) {
    // The callback runs after Step has returned, so it holds its own copy of the reward.
    After(kFillSeconds,
          [reward] { UiController::Instance()->OpenPopupReward(reward, TypeDialogReward::END_GAME); });
  }

  for (Image& image : {imgProcessReward, iconReward}) {
    image.fill = 0;
    Animate(image).Kill();
    Animate(image).Fill(isEarned ? 1 : static_cast<float>(steps) / reward.NumberWin, kFillSeconds);
  }
  // Integer division rounds down: 2 steps of 3 give 66.
  SetPercentReward(isEarned ? 100 : 100 * steps / reward.NumberWin);
  return isEarned;
}

void MilestoneView::SetPercentReward(int percent) {
  // The count starts from the number last shown, so an older count must stop before it changes
  // tmpPercent again.
  tweenCoin.Kill();
  tweenCoin = Animate().Value(tmpPercent, percent, kFillSeconds, [this](float value) {
    tmpPercent = static_cast<int>(std::lround(value));
    txtProcessReward->text = fmt::format("{}%", tmpPercent);
  });
}

void PopupShowRewards::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (isShow) SetupRewardEndGame();
}

void PopupShowRewards::SetupRewardEndGame() {
  if (view->Step()) return;
  const int displayLevel = GameManager::Instance()->DataLevel().DisplayLevel();
  if (displayLevel >= BrisolRemoteConfig::GetIntConfig("config_show_rate_game", 1000))
    PopupRateGame::MarkOffered();
}

MilestoneView& AddMilestoneView(Object& object) {
  auto& view = object.With<MilestoneView>();
  Object& picture = object.Add("picture").At(0, 70);
  AddRays(picture, 620, kYellow);
  view.iconRewardBg = Prize::AddIcon(picture.Add("iconRewardBg").SetScale(1.5f)).Tint(kInk.WithAlpha(0.85f));
  view.iconReward = Prize::AddIcon(picture.Add("iconReward").SetScale(1.5f));
  view.iconReward->fillFrom = Image::FillFrom::Bottom;
  view.txtCoinReward =
      picture.Add("txtCoinReward").At(0, -130).Hidden().With<Label>("", Outlined(84, kYellow));

  Object& bar = object.Add("imgProcessReward").At(0, -200);
  view.imgProcessReward = ProgressBar(bar, 620);
  view.txtProcessReward = bar.Add("txtProcessReward").With<Label>("0%", Outlined(60));
  return view;
}

PopupShowRewards& AddMilestonePopup(Object& canvas) {
  Object& root = AddScreen(canvas, "PopupShowRewards");
  auto& popup = root.With<PopupShowRewards>();
  Object& panel = AddPopupPanel(root, "NEXT PRIZE", {820, 900});
  popup.view = AddMilestoneView(panel.Add("view").At(0, 70));
  TextButton(panel.Add("btnContinue").At(0, -300), "CONTINUE")
      .clicked.Add(popup, &PopupShowRewards::OnBackPressed);
  return popup;
}

}  // namespace Pelquin::UI
