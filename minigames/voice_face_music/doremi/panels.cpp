/*
 * Handles the choice of mode, the choice of theme and the animated tutorial. The two choices act
 * through DoReMiManager and settle isInChooseMode as they close, so that the lobby can start once
 * no choice is open. Voice mode first needs the microphone permission, whose answer comes back
 * later through a callback. The tutorial is an endless routine that Init starts afresh.
 */
#include "minigames/voice_face_music/doremi/panels.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "minigames/voice_face_music/doremi/doremi.h"
#include "platform/platform.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/kit/permission.h"

namespace Pelquin::DoReMi {

void UIChooseModeDoReMi::OnStart() {
  BtnVoice->clicked.Add(*this, &UIChooseModeDoReMi::OnVoice);
  BtnTapTap->clicked.Add(*this, &UIChooseModeDoReMi::OnTapTap);
  BtnBackHome->clicked.Add(*this, &UIChooseModeDoReMi::OnBackHome);
}

void UIChooseModeDoReMi::OnVoice() {
  if (Platform::Get().permissions->IsGranted(Platform::kMicrophonePermission)) return InitializeMicroPhone();
  AskMicroPhonePermission();
  SoundManager::Instance()->PlaySoundButton();
}

void UIChooseModeDoReMi::AskMicroPhonePermission() {
  AskPermission(*this, Platform::kMicrophonePermission, [this](bool granted) {
    if (!isShow) return;  // the player has chosen otherwise meanwhile
    if (!granted) {
      objWarning->SetActive(true);
      return;
    }
    Start(PermissionGranted());
  });
}

Routine UIChooseModeDoReMi::PermissionGranted() {
  // Leaves the permission callback first and opens the microphone a frame later.
  co_await NextFrame();
  InitializeMicroPhone();
}

void UIChooseModeDoReMi::InitializeMicroPhone() {
  objWarning->SetActive(false);
  DoReMiManager::Ins()->InitVoice();
  // InitVoice may just have opened the theme panel, as it does from the third level on. The flag
  // then has to stay set until that panel closes, so it is read after the call.
  DoReMiManager::Ins()->isInChooseMode = DoReMiManager::Ins()->uIChooseSkinDoReMi->IsShow();
  Show(false, true);
}

void UIChooseModeDoReMi::OnTapTap() {
  objWarning->SetActive(false);
  // Runs while this panel is still active. OpenTut looks for that and puts a first tutorial off
  // until the panel has closed, so Show(false) has to come after it.
  DoReMiManager::Ins()->InitTapTap();
  DoReMiManager::Ins()->isInChooseMode = DoReMiManager::Ins()->uIChooseSkinDoReMi->IsShow();
  SoundManager::Instance()->PlaySoundButton();
  Show(false, true);
}

void UIChooseModeDoReMi::OnBackHome() {
  // With 0 stored, the next visit opens on the choice of mode.
  Store::SetInt(Utilities::Helper::kIsPlayingKey, 0);
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  SoundManager::Instance()->PlaySoundButton();
  PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

void UIChooseSkinDoReMi::OnCreate() {
  // The theme panel draws two themes other than the one on show.
  if (::Count(spriteSkin) < 3) throw std::invalid_argument("the theme panel needs three themes or more");
}

void UIChooseSkinDoReMi::Init(int numThemeNow, bool free) {
  isFree = free;
  std::vector<int> others;
  for (int theme = 0; theme < ::Count(spriteSkin); ++theme) {
    if (theme != numThemeNow) others.push_back(theme);
  }
  const int one = Random::Range(0, ::Count(others));
  numThemeOne = others[one];
  // Taking the first draw out keeps the two offers different. With four themes and 1 on show, the
  // list is 0, 2, 3; if 2 is drawn, the second comes from 0 and 3.
  others.erase(others.begin() + one);
  numThemeTwo = Random::Pick(others);
  SetOffers({numThemeOne, spriteSkin.at(numThemeOne), isFree},
            {numThemeTwo, spriteSkin.at(numThemeTwo), isFree});
}

void UIChooseSkinDoReMi::ChangeThemeAll(int numChange) {
  DoReMiManager::Ins()->skinManager->ChangeMatAll(numChange);
}

// The card's own click was the sound: a video's reward comes later.
void UIChooseSkinDoReMi::OnChosen(int index) {
  ChangeThemeAll(index);
  BackTurnOff();
}

void UIChooseSkinDoReMi::OnBackPressed() {
  BackTurnOff();
  SoundManager::Instance()->PlaySoundButton();
}

// The way out for both a choice and the back button. It brings back the prompt that the manager
// hid when it opened the panel.
void UIChooseSkinDoReMi::BackTurnOff() {
  const Ref<DoReMiManager> game = DoReMiManager::Ins();
  game->objTapToPlay->SetActive(true);
  game->isInChooseMode = false;
  Show(false, true);
}

void TutDoreMi::Init() {
  ChangeFinger(false);
  doVibra.Pause();
  pointBall->At(0, kBallLow);
  // Without this, a tutorial opened again would have two loops moving the same ball and finger.
  loop_.Stop();
  loop_ = Start(Loop());
}

void TutDoreMi::ChangeFinger(bool isOn) {
  objFinger1->SetActive(isOn);
  objFinger2->SetActive(!isOn);
  if (isOn) fxTouch->Play();
}

Routine TutDoreMi::Loop() {
  while (true) {
    txtTut->text = "TAP TO BRING UP";
    co_await Yielders::Get(0.5f);
    Animate(pointBall).Move(Vec2(0, static_cast<float>(Random::Cosmetic().Range(0, 500))), 2);
    int i = 0;
    ChangeFinger(true);
    co_await Yielders::Get(0.2f);
    // With the wait before it, the tapping lasts 10 x 0.2 = 2 seconds, as long as the ball's rise.
    while (++i <= 9) {
      ChangeFinger(i % 2 == 0);
      co_await Yielders::Get(0.2f);
    }
    txtTut->text = "HOLD TO KEEP HEIGHT";
    ChangeFinger(true);
    doVibra.Restart();
    co_await Yielders::Get(2);
    ChangeFinger(false);
    txtTut->text = "RELEASE TO DROP";
    co_await Yielders::Get(0.4f);
    doVibra.Pause();
    Animate(pointBall).Move(Vec2(0, kBallLow), 0.5f);
    // The fall takes half a second, so the ball rests low for a while before the next round.
    co_await Yielders::Get(2);
  }
}

}  // namespace Pelquin::DoReMi
