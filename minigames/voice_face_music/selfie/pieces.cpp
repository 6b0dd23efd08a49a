/*
 * Moves the falling pieces of both modes and runs the buttons that choose a character. The selfie
 * controller sets IsMove to start a fall and IsStop to end it, then asks CheckPerfect how the
 * piece landed. A click on an unlocked button changes the selection that the controller holds,
 * while a locked one offers a rewarded video first.
 */
#include "minigames/voice_face_music/selfie/pieces.h"

#include "core/sound_manager.h"
#include "minigames/voice_face_music/selfie/selfie.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Selfie {

void ObjFaceMoveDown::OnStart() { IsMove = IsStop = false; }

void ObjFaceMoveDown::OnFrame() {
  if (IsMove && !IsStop) Owner().MoveBy(Vec2(0, -kSpeed * Time::Delta()));
}

bool ObjFaceMoveDown::CheckPerfect() {
  if (std::abs(Owner().Position().y - _posPerfect) >= kPerfectWindow) return false;
  _fxPerfect->Play();
  Log::Info("Perfect");
  return true;
}

void ObjectFaceMoveDownAI::OnStart() {
  IsMove = IsStop = false;
  look->SetEnabled(false);
}

void ObjectFaceMoveDownAI::OnFrame() {
  // A stopped part stays visible, because IsStop keeps it shown for the rest of the game.
  look->SetEnabled(IsMove || IsStop);
  if (IsMove && !IsStop) Owner().MoveBy(Vec2(0, -kSpeed * Time::Delta()));
}

bool ObjectFaceMoveDownAI::CheckPerfect() {
  // Measured in the world, not against a stored height, so the character has to stand with its
  // face at world height 0.
  if (std::abs(Owner().WorldPosition().y) >= kPerfectWindow) return false;
  _fxPerfect->Play();
  Log::Info("Perfect");
  return true;
}

void AICharactorFace::OnStart() {
  _listPosPartStart.clear();
  for (Object& part : _transParts) {
    _listPosPartStart.push_back(part.WorldPosition());
    // The 20 units take 2.5 seconds to fall at 8 units a second.
    part.MoveBy(Vec2(0, kRaise));
  }
  _iconFacePLaying->SetActive(false);
  _iconFaceDemo->SetActive(true);
}

void AICharactorFace::StartGame() {
  _iconFacePLaying->SetActive(true);
  _iconFaceDemo->SetActive(false);
  Log::Info("start game");
}

bool ElementPics::IsCollectIcon() const {
  return Store::GetInt(fmt::format("CollectIcon{}", _indexIcon)) == 1;
}

void ElementPics::SetCollectIcon(bool collected) const {
  Store::SetInt(fmt::format("CollectIcon{}", _indexIcon), collected ? 1 : 0);
}

void ElementPics::OnStart() {
  _sellectButton->clicked.Add(*this, &ElementPics::OnClick);
  if (_indexIcon >= 0 && _indexIcon < Count(_sprIcons)) _icon->sprite = _sprIcons[_indexIcon];
  Init();
}

void ElementPics::Init() {
  // Init only ever clears the flag, so it can be run again whenever the mode is entered.
  if (_isUseAdsRW && IsCollectIcon()) _isUseAdsRW = false;
  _iconAds->SetActive(_isUseAdsRW);
}

void ElementPics::Sellect() {
  _sellectImage->sprite = _iconSellect;
  Animate(_icon).Punch({0.15f, 0.15f}, 0.3f);
}

void ElementPics::DeSellect() { _sellectImage->sprite = _iconNoneSellect; }

void ElementPics::OnClick() {
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  SelfieController& game = *SelfieController::Ins();
  if (game.kit->isDoneGame) return;
  if (!_isUseAdsRW) {
    // The old button is released before this one is marked, so clicking the selected button again
    // leaves it selected.
    if (game.CurrentElementPic) game.CurrentElementPic->DeSellect();
    Sellect();
    game.CurrentElementPic = this;
    game.ChangeCharacterAI(_typeCharacterAI);
    return;
  }
  // The unlock is stored whenever the video pays, and selects nothing: a late reward leaves the player where
  // they have gone since.
  Pelquin::PelquinAdManager::ShowAdsReward(
      *this,
      [this] {
        SetCollectIcon(true);
        Init();
      },
      kPlacement, true);
}

}  // namespace Selfie
