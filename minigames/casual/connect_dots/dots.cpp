/*
 * Runs the dot-linking level from loading a board to its result. LinkDotGameplayController spawns
 * the stored board and points it back at itself; the board counts its dots on start, and each
 * linked dot reports through SetIsDone to MinusDot. The last one moves the state to WIN, which
 * ends the level with the kit and, once the win is shown, stores the next board. Time running out
 * goes straight to LoseGame. The hint buttons and the tutorial hand work beside this and remember
 * their use in Store flags.
 */
#include "minigames/casual/connect_dots/dots.h"

#include "core/game_manager.h"
#include "minigames/casual/connect_dots/dot_drawing.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"

namespace ConnectDots {
namespace {

using MG_PhysicsDraw2D::PD2_DrawingManager;

constexpr std::string_view kBoardKey = "LvlConnect";
constexpr std::string_view kTutorialKey = "TutConnectDot";
constexpr std::string_view kFreeHintKey = "FreeConnectDot";

}  // namespace

const LinkDotModel* DataLinkDot::GetLinkDot(TypeDot typeDot) const {
  const auto found = std::ranges::find(_listLinkDot, typeDot, &LinkDotModel::TypeDot);
  return found == _listLinkDot.end() ? nullptr : &*found;
}

void DotElement::InitDot() {
  // The kind must have an entry in _dataLinkDot, since the lookup isn't checked for null here.
  const LinkDotModel& model = *_dataLinkDot->GetLinkDot(_typeDot);
  _iconDot->sprite = model.IconDot;
  ColorLink = model.ColorLink;
  TextureLink = model.TextureLink;
}

void DotElement::ChangeIconFun() {
  _iconDot->sprite = _dataLinkDot->GetLinkDot(_typeDot)->iconDone;
  doScaleIcon->Get().Rewind();
  Animate(_iconDot).Punch({0.45f, 0.45f}, 0.5f);
}

void DotElement::SetIsDone(bool isDone) {
  // There is no check for a repeat, so true must come once per dot; MeetAt keeps to that by
  // turning away dots already done.
  if (isDone) Owner().GetAbove<LevelLinkDotController>()->MinusDot();
  _isDone = isDone;
}

void LevelLinkDotController::OnStart() {
  _numDot = Count(Owner().AllBelow<DotElement>());
  controller->GamePlayState = GAMEPLAYSTATE::PLAYING;
}

void LevelLinkDotController::MinusDot() {
  // Each link takes two off: a board of three pairs starts at 6 and wins when the third link
  // brings it to 0.
  if (--_numDot > 0) return;
  controller->TransitionState(GAMEPLAYSTATE::WIN);
  float delay = 0.3f;
  for (DotElement* dot : Owner().AllBelow<DotElement>()) {
    // The delay grows before it is used, so the first dot hops at 0.34 seconds, the second at
    // 0.38, and a wave runs over the board.
    Animate(dot->_iconDot).MoveY(0.35f, 0.2f).Yoyo(6).Delay(delay += 0.04f);
  }
}

void LevelLinkDotController::Excite(TypeDot typeDot) {
  for (DotElement* dot : Owner().AllBelow<DotElement>()) {
    if (dot->_typeDot != typeDot) continue;
    Animate(dot->_iconDot).Wobble(22, 0.7f, 5);
    Particles::Burst(Owner(), "ui/ring", dot->Owner().WorldPosition(), dot->ColorLink);
  }
}

void UIConnectDot::OnCreate() {
  btnRetry->clicked.Add(*this, &UIConnectDot::OnClickBtnReset);
  btnHint->clicked.Add(*this, &UIConnectDot::OnClickBtnHint);
  btnCloseHint->clicked.Add(*this, &UIConnectDot::OnClickBtnCloseHint);
}

void UIConnectDot::Init(int numLvl) {
  // Board 0 offers no hint. For the others spriteHint is indexed by board, so it needs an entry
  // for each.
  btnHint->SetActive(numLvl > 0);
  if (numLvl > 0) Spawn(spriteHint.at(numLvl), imgHint);
  isVideo = Store::GetInt(kFreeHintKey) != 0;
  objVideo->SetActive(isVideo);
  objFree->SetActive(!isVideo);
}

void UIConnectDot::OnClickBtnHint() {
  if (isVideo) {
    Pelquin::PelquinAdManager::ShowAdsReward(
        *this, [this] { ShowHint(); }, "video_hint_connect");
  } else {
    ShowHint();
    Store::SetInt(kFreeHintKey, 1);
  }
}

void UIConnectDot::ShowHint() {
  // A hint once opened stays free until the next Init, even if an ad paid for it.
  isVideo = false;
  objFree->SetActive(false);
  objVideo->SetActive(false);
  objHint->SetActive(true);
  for (TweenPlayer* opening : objHint->AllBelow<TweenPlayer>()) opening->Get().Restart();
}

void UIConnectDot::OnClickBtnReset() {
  Pelquin::GameManager::Instance()->LoadLevelReplay();
  Pelquin::PelquinAdManager::ShowInterstitial("inter_reset_connect", true);
}

void Tut::OnEnable() {
  doneDot_ = PD2_DrawingManager::Instance()->A_DoneDot.Add(*this, &Tut::DespawnHand);
  MoveToTarget();
}

void Tut::OnDisable() {
  doneDot_.End();
  Animate(_hand).Kill();
}

void Tut::MoveToTarget() {
  _hand->SetWorldPosition(Vec2(_start->WorldPosition()) + _offSet);
  Animate(_hand).MoveInWorld(Vec2(_target->WorldPosition()) + _offSet + Vec2(0.6f, 0), 1.3f).OnDone([this] {
    MoveToTarget();
  });
}

void LinkDotGameplayController::OnCreate() {
  if (Ins()) return Owner().DestroyNow();
  PerRun<Ref<LinkDotGameplayController>>() = this;
}

void LinkDotGameplayController::OnStart() {
  kit->Begin({.onTimeOut = [this] { LoseGame(); }});
  uIConnectDot->btnRetry->SetActive(!kit->IsChallenge());
  lvl = LoadCurrentLevelChallenge();
  LoadLevel(lvl);
  uIConnectDot->Init(lvl);

  if (Store::GetInt(kTutorialKey) != 0) return;
  const std::vector<DotElement*> dots = levelClone->Owner().AllBelow<DotElement>();
  objTut->_start = dots.at(0)->Owner();
  objTut->_target = dots.at(1)->Owner();
  objTut->SetActive(true);
}

int LinkDotGameplayController::LoadCurrentLevelChallenge() const {
  return Store::GetIndex(kBoardKey, Count(levelNew));
}
void LinkDotGameplayController::SaveLevelChallenge(int index) { Store::SetInt(kBoardKey, index); }

void LinkDotGameplayController::LoadLevel(int index) {
  TurnOffTut();
  if (levelClone) levelClone->Owner().DestroyNow();
  levelClone = Spawn(levelNew.at(index), Owner());
  // The board's OnStart and its win go through controller, so it must be set before the board
  // starts.
  levelClone->controller = this;
}

void LinkDotGameplayController::TransitionState(GAMEPLAYSTATE gameplayState) {
  if (GamePlayState != GAMEPLAYSTATE::PLAYING) return;
  GamePlayState = gameplayState;
  if (gameplayState == GAMEPLAYSTATE::WIN) WinGame();
}

void LinkDotGameplayController::WinGame() {
  if (!kit->Win()) return;
  Analytics::LogEndGameConnectDot(lvl, true);
  uIConnectDot->SetActive(false);
  kit->winShown.Add(*this, [this] {
    Store::SetInt(kTutorialKey, 1);
    // The index wraps: with ten boards, 9 is followed by 0.
    SaveLevelChallenge((LoadCurrentLevelChallenge() + 1) % Count(levelNew));
  });
}

void LinkDotGameplayController::LoseGame() {
  PD2_DrawingManager& pen = PD2_DrawingManager::Instance();
  // The line in progress is ended before the pen is switched off, as no later frame would end it.
  pen.OnPointerUp();
  pen.SetEnabled(false);
  TurnOffTut();
  uIConnectDot->SetActive(false);
  kit->ShowLose(0.5f);
}

}  // namespace ConnectDots
