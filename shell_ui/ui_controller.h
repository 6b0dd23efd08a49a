#pragma once

#include <functional>

#include "engine/scene/object.h"

class LoadingCanvas;
class UIChooseLevel;
class UIInGameChallenge;
class UIInGameNormal;

namespace Pelquin {

class UIInGame;
struct RewardEndGame;
enum class TypeDialogReward;

namespace UI {

class LuckyWheel;
class PopupChestKey;
class PopupRewardEndGame;
class UiLose;
class UiMainLobby;
class UISetting;
class UiWin;
namespace Shop {
class ShopCharacter;
}

// Where the master scene's screens are found.
class UiController : public Component {
 public:
  static Ref<UiController> Instance();  // the GameManager's; empty without one

  Ref<UI::UiMainLobby> UiMainLobby;
  Ref<UI::UiLose> UiLose;
  Ref<UI::UiWin> UiWin;
  Ref<Shop::ShopCharacter> ShopCharacter;
  Ref<UI::PopupRewardEndGame> PopupRewardEndGame;
  Ref<UI::PopupChestKey> PopupChestKey;
  Ref<UI::LuckyWheel> LuckyWheel;
  Ref<LoadingCanvas> Loading;
  Ref<::UIChooseLevel> UIChooseLevel;
  Ref<::UIInGameChallenge> UIInGameChallenge;
  Ref<::UIInGameNormal> UIInGameNormal;
  Ref<UIInGame> UIEmoji;
  Ref<UISetting> uISetting;

  void Init();  // fills the shop and pays what the last run left owing

  void OpenUiLose();
  void OpenUiWin(int gold);
  void OpenShopCharacter();
  void OpenLuckyWheel();
  void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);  // dropped while one is shown
  void OpenPopupChestKey(const RewardEndGame& reward);
  void OpenChooseLevel(bool isActive);

  // With `isLoading`, draws the curtain for that level (negative: the current one) and then calls `actDone`.
  // Without, takes the curtain away after a moment.
  void OpenLoading(bool isLoading, int idlevel = -1, std::function<void()> actDone = {});
  void OpenLoadingChallenge(bool isLoading, int idlevel, std::function<void()> actDone = {});

  void OnStart() override { Init(); }

 private:
  void CloseLoadingSoon();

  Task closeLoading_;
};

}  // namespace UI
}  // namespace Pelquin
