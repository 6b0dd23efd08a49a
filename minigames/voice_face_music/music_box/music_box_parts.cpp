/*
 * Turns touches into instruments on singers, and shows the result. Dragging an icon sets the
 * manager's hasInstrument, singers under the pointer then select themselves, and the release hands
 * the icon's instrument to the selected one through the manager. The way back is the singer's
 * strip event, which frees the icon, resets the panel and lets the manager look for a new
 * conductor. Handlers may call the strip again, so it ends early on a singer that has nothing.
 * Singers, icons, panels and menu share their state through the manager, which has to exist before
 * they are used.
 */
#include <numbers>

#include "core/game_manager.h"
#include "core/helper.h"
#include "engine/audio/audio_source.h"
#include "minigames/voice_face_music/music_box/music_box.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace Minigame::Kovra {
namespace {

constexpr float kBeatSeconds = 0.5f;  // every theme's loops are at 120 beats a minute
constexpr float kPanelFadeDelay = 3;
constexpr float kFadeSeconds = 0.5f;

// Needs a live manager, unlike PlayFx below, which tests for one.
MusicBoxManager& Manager() { return *MusicBoxManager::Instance(); }

void Buzz() {
  if (Pelquin::GameManager::Instance()) Vibration::Vibrate();
}

void PlayFx(int index) {
  const Ref<MusicBoxManager> manager = MusicBoxManager::Instance();
  if (manager && manager->kit && manager->kit->soundAll) manager->kit->soundAll->PlayFxSound(index);
}

}  // namespace

// Repeated calls end at the exchange, so a fade under way is not restarted. Killing the old tween
// first keeps a fade down from pulling against this one.
void MBAnimatedBackground::Active() {
  if (std::exchange(dancing, true) || !lights) return;
  Animate(*lights).Kill();
  Animate(*lights).Fade(1, 0.25f);
}

void MBAnimatedBackground::Deactive() {
  if (!std::exchange(dancing, false) || !lights) return;
  Animate(*lights).Kill();
  Animate(*lights).Fade(0, 0.25f);
}

// --- singers

void MusicBoxEntity::OnStart() {
  selectBtn->clicked.Add(*this, &MusicBoxEntity::Select);
  defaultForm->SetActive(true);
  instrumentForm->SetActive(false);
  selectedLook->SetActive(false);
}

// Keeps one entry per type, a repeat replacing the icon and clip. currentInstrument points into
// this vector, so the list is filled before the singer is given anything: growing it could move
// the entries.
void MusicBoxEntity::SetUp(InstrumentType type, Sprite icon, Clip audio) {
  const auto found = std::ranges::find(instruments, type, &MBEntityInstrument::type);
  if (found != instruments.end()) {
    found->icon = std::move(icon);
    found->soundClip = std::move(audio);
  } else {
    instruments.push_back({type, std::move(icon), std::move(audio)});
  }
}

void MusicBoxEntity::SelectVisual(bool selected) {
  selectedLook->SetActive(selected);
  if (selected) Animate(*selectedLook).Punch({0.15f, 0.15f}, 0.3f);
}

// Shows the instrument and loads its clip but starts no sound, which is left to PlayInstrument or
// PlayInStepWith. The old instrument is stripped first, so that its icon in the deck is freed. A
// type that the singer was not given leaves it idle.
void MusicBoxEntity::SetInstrument(InstrumentType type) {
  if (Activated()) StripInstrument();
  const auto found = std::ranges::find(instruments, type, &MBEntityInstrument::type);
  if (found == instruments.end()) return;
  currentInstrument = &*found;
  defaultForm->SetActive(false);
  instrumentForm->SetActive(true);
  instrumentIcon->sprite = found->icon;
  audioSource->Stop();
  audioSource->clip = found->soundClip;
  // Mute belongs to the singer and outlasts a change of instrument, so a muted one shows its new
  // instrument at half strength.
  instrumentForm->Get<Group>()->alpha = Muted() ? 0.5f : 1;
  Animate(*instrumentForm).Punch({0.25f, -0.2f}, 0.35f);
  PlayFx(0);
  Buzz();
}

void MusicBoxEntity::PlayInstrument() {
  if (!Activated()) return;
  audioSource->Play();
  IsPlaying = true;
}

// Follows the leader's audio source rather than starting by its own clock, which is what keeps the
// loops together.
void MusicBoxEntity::PlayInStepWith(const MusicBoxEntity& leader) {
  if (!Activated()) return;
  audioSource->PlayInStepWith(*leader.audioSource);
  IsPlaying = true;
}

// Clears the state before raising the event. Handlers such as Deselect and DoStrip call this again
// and return at the first line, and FindConductor no longer counts this singer.
void MusicBoxEntity::StripInstrument() {
  if (!Activated()) return;
  currentInstrument = nullptr;
  defaultForm->SetActive(true);
  instrumentForm->SetActive(false);
  audioSource->Stop();
  IsPlaying = false;
  Manager().UpdateCtrlPanel();
  Buzz();
  // Stops a punch still running and restores the scale, so quick repeats do not leave the creature
  // misshapen.
  Animate(*defaultForm).Kill();
  defaultForm->SetScale(1);
  Animate(*defaultForm).Punch({0.3f, -0.25f}, 0.45f);
  PlayFx(1);
  OnStripInstrument();
}

void MusicBoxEntity::SetMute(bool mute) {
  audioSource->mute = mute;
  instrumentForm->Get<Group>()->alpha = mute ? 0.5f : 1;
  Buzz();
}

// With useButton a tap selects the singer, to be filled by a tap on an icon. Otherwise icons are
// dragged, and a tap takes the instrument away.
void MusicBoxEntity::Select() {
  if (Manager().useButton) {
    Manager().SelectEntity(*this);
  } else {
    StripInstrument();
  }
}

float MusicBoxEntity::GetCurrentTime() const { return Activated() ? audioSource->Position() : 0; }

// The clip stays in place after a strip, so a length above zero does not mean that the singer has
// an instrument.
float MusicBoxEntity::GetTrackLength() const { return audioSource->clip ? audioSource->clip.Seconds() : 0; }

// Dances on the loop's beats: a hop on each, leaning left and right by turns; waits swaying while queued.
void MusicBoxEntity::OnAnimate() {
  if (!Activated()) return;
  Object& figure = *instrumentForm;
  if (!IsPlaying) {
    // Unscaled time keeps the sway going whatever the time scale is.
    danceTime_ += Time::UnscaledDelta();
    figure.SetAngle(4 * std::sin(static_cast<float>(danceTime_) * 3));
    figure.SetScale(1);
    return;
  }
  // Taken from the audio position, so the dance cannot drift from the sound. At 1.25 s this is 2.5
  // beats: half-way through beat 2 the hop is 1, and the even beat leans 7 degrees at a scale of
  // 1.06 by 0.95.
  const float beats = GetCurrentTime() / kBeatSeconds;
  const float inBeat = beats - std::floor(beats);
  const float hop = std::sin(inBeat * std::numbers::pi_v<float>);
  const bool odd = static_cast<int>(beats) % 2 == 1;
  figure.SetAngle((odd ? -7.0f : 7.0f) * hop);
  figure.SetScale(1 + 0.06f * hop, 1 - 0.05f * hop);
}

void MusicBoxEntity::OnPointerEnter(const PointerEvent&) {
  if (Manager().hasInstrument) Manager().SelectEntity(*this);
}

void MusicBoxEntity::OnPointerExit(const PointerEvent&) {
  // Another singer may have been entered before this exit arrives, so only the singer's own
  // selection is undone.
  if (Manager().hasInstrument && Manager().currentEntity.Get() == this) Manager().DeselectCurrent();
}

// --- control panels

void MusicBoxCtrlPanel::OnStart() {
  muteToggle->changed.Add(*this, &MusicBoxCtrlPanel::DoMute);
  soloToggle->changed.Add(*this, &MusicBoxCtrlPanel::DoSolo);
  stripToggle->clicked.Add(*this, &MusicBoxCtrlPanel::DoStrip);
  // A strip can also come from a tap, the reset button or a new instrument, and DoStrip then still
  // has to release solo.
  if (targetEntity) targetEntity->OnStripInstrument.Add(*this, &MusicBoxCtrlPanel::DoStrip);
  Close();
}

// A panel without a singer of its own serves whichever is selected.
Ref<MusicBoxEntity> MusicBoxCtrlPanel::Target() const {
  return targetEntity ? targetEntity : Manager().currentEntity;
}

void MusicBoxCtrlPanel::UpdateVisual() {
  const Ref<MusicBoxEntity> target = Target();
  if (!target || !target->Activated()) return Close();
  Open();
  // Set quietly, since this only shows the state: a change event here would run DoMute or DoSolo.
  muteToggle->SetQuietly(Manager().GetMuteState(*target));
  soloToggle->SetQuietly(Manager().GetSoloState(*target));
}

void MusicBoxCtrlPanel::Open() {
  Owner().SetActive(true);
  RunTween(false);
}

// Hides at once, without a tween. `fading` is left true so that the next Open fades in from zero.
void MusicBoxCtrlPanel::Close() {
  fadeRoutine_.Stop();
  Animate(Owner()).Kill();
  group->alpha = 0;
  group->interactable = false;
  fading = true;
  Owner().SetActive(false);
}

// The singer's own button follows the panel, and is set ahead of the early returns so that it is
// right even when no tween is needed. Fading out takes 0.5 / 0.5 = 1 s and fading in 0.5 / 2 =
// 0.25 s.
void MusicBoxCtrlPanel::RunTween(bool fade) {
  if (const Ref<MusicBoxEntity> target = Target()) target->selectBtn->interactable = !fade;
  if (fade) {
    if (fading) return;
    fading = true;
    group->interactable = false;
    Animate(Owner()).Kill();
    Animate(Owner()).Fade(0, kFadeSeconds / 0.5f);
  } else {
    // Comes before the check, so that a touch cancels the pending fade of a panel that is already
    // up.
    fadeRoutine_.Stop();
    if (!fading) return;
    fading = false;
    group->interactable = true;
    Animate(Owner()).Kill();
    Animate(Owner()).Fade(1, kFadeSeconds / 2);
  }
}

void MusicBoxCtrlPanel::StartFade() {
  if (!Owner().IsActive()) return;
  // Restarts the wait, so the three seconds count from the latest release.
  fadeRoutine_.Stop();
  fadeRoutine_ = After(kPanelFadeDelay, [this] { RunTween(true); });
}

void MusicBoxCtrlPanel::DoMute(bool mute) {
  const Ref<MusicBoxEntity> target = Target();
  if (!target) return;
  target->SetMute(mute);
  Manager().UpdateCtrlPanel();
}

// Sets all mutes one way and then frees the target: on leaves it alone audible, off leaves
// everyone audible.
void MusicBoxCtrlPanel::DoSolo(bool solo) {
  const Ref<MusicBoxEntity> target = Target();
  if (!target) return;
  Manager().SetMuteAll(solo);
  target->SetMute(false);
  Manager().UpdateCtrlPanel();
}

void MusicBoxCtrlPanel::DoStrip() {
  // Solo is released before the strip, or the other singers would stay muted with no one left to
  // hear.
  if (soloToggle->IsOn()) DoSolo(false);
  if (targetEntity) {
    targetEntity->StripInstrument();
  } else {
    Manager().StripCurrent();
  }
  Manager().UpdateCtrlPanel();
}

// --- the hand

void FadeHandPointer::OnStart() {
  Owner().Get<Group>()->alpha = 0;
  fading = true;
}

void FadeHandPointer::MoveTo(const Object& target, float time, Vec2 targetPos, float overshoot) {
  Object& hand = Owner();
  Animate(hand).Kill();
  // Keeps its place in the world while changing parent, so the hand glides over from where it was
  // instead of jumping.
  hand.SetParent(const_cast<Object&>(target), Object::Keep::World);
  Animate(hand).Move(targetPos, time).Eased(Ease::OutBack, overshoot);
  RunTween(false);
  // Has to follow RunTween(false), which stops fadeRoutine_ and would cancel the new timer.
  fadeRoutine_ = After(3, [this] { RunTween(true); });
}

void FadeHandPointer::RunTween(bool fade) {
  Object& hand = Owner();
  if (fade) {
    if (fading) return;
    fading = true;
    Animate(hand).Fade(0, kFadeSeconds / 0.5f);
  } else {
    fadeRoutine_.Stop();
    if (!fading) return;
    fading = false;
    Animate(hand).Fade(1, kFadeSeconds / 2);
  }
}

void FadeHandPointer::ForceFade() {
  fadeRoutine_.Stop();
  RunTween(true);
}

void FadeHandPointer::ForceShow() {
  fadeRoutine_.Stop();
  Owner().Get<Group>()->alpha = 1;
  fading = false;
}

// --- deck icons

void MusicBoxInstElement::OnStart() { toggle->changed.Add(*this, &MusicBoxInstElement::OnValueChange); }

// Asks the manager's record for the lock, so that record must already be the current theme's.
void MusicBoxInstElement::SetUp(Sprite icon, InstrumentType type) {
  icon_ = icon;
  iconImage->sprite = std::move(icon);
  targetInstrumentType = type;
  lockedIcon->SetActive(false);
  locked = false;
  if (Manager().saveData.IsLocked(type)) Lock();
}

// Changes the deck's picture alone: the type stays, and a singer given the instrument shows its
// real icon.
void MusicBoxInstElement::ShowAsRandom() { iconImage->sprite = randomSprite; }

void MusicBoxInstElement::Lock() {
  lockedIcon->SetActive(true);
  locked = true;
}

// A change during a drag is undone, and switching off takes the instrument back. A locked icon
// goes back to off and offers a video, and opens only in SendReward. A tap on an open icon places
// it only with useButton.
void MusicBoxInstElement::OnValueChange(bool value) {
  if (inDrag) return toggle->SetQuietly(!value);
  if (!value) return Deselect();
  if (locked) {
    toggle->SetQuietly(false);
    const Ref<MusicBoxInstElement> self = *this;
    Pelquin::PelquinAdManager::ShowAdsReward(
        *this, [self] { self->SendReward(); }, "MB_unlock_" + Manager().currentTheme.themeName);
    return;
  }
  if (Manager().useButton) return Select(true);
  toggle->SetQuietly(false);
}

// With `forced`, a missing selection is filled by the nearest idle singer, and the selection then
// moves on. Without it, an icon released over no singer does nothing.
void MusicBoxInstElement::Select(bool forced) {
  MusicBoxManager& manager = Manager();
  if (!manager.currentEntity) {
    if (!forced) return;
    manager.SelectNextEntity(false);
  }
  // Taken before SetInstrument, which may move the manager's selection to the next singer.
  currentEntity = manager.currentEntity;
  manager.SetInstrument(targetInstrumentType, forced);
  stripListen_.End();
  // Listening starts after SetInstrument, because that strips the singer's former instrument and
  // the event would deselect this icon straight away.
  stripListen_ = currentEntity->OnStripInstrument.Add(*this, &MusicBoxInstElement::Deselect);
  toggle->SetQuietly(true);
}

// Serves both ways round: switching the icon off strips the singer, and a singer stripped
// elsewhere frees the icon. currentEntity is emptied before the strip, so a nested call ends at
// the first line.
void MusicBoxInstElement::Deselect() {
  if (!currentEntity) return;
  stripListen_.End();
  const Ref<MusicBoxEntity> entity = std::exchange(currentEntity, {});
  entity->StripInstrument();
  toggle->SetQuietly(false);
}

void MusicBoxInstElement::SendReward() {
  locked = false;
  lockedIcon->SetActive(false);
  Animate(Owner()).Punch({0.3f, 0.3f}, 0.5f);
  PlayFx(2);
  Manager().UnlockInstrument(targetInstrumentType);
  // Places the instrument only if a singer is selected as the reward arrives; the unlock is stored
  // either way.
  Select(false);
}

void MusicBoxInstElement::BeginDrag() {
  // An icon already on a singer or still locked cannot be dragged. inDrag then stays false, which
  // OnPointerDrag tests after this call.
  if (toggle->IsOn() || locked) return;
  Manager().DeselectCurrent();
  if (Manager().playUIControl) Manager().playUIControl->handPointer->ForceFade();
  Owner().BringToFront();
  inDrag = true;
}

void MusicBoxInstElement::OnPointerDrag(const PointerEvent& event) {
  if (!inDrag) {
    // Shorter movements are left to count as a tap on the toggle.
    if (glm::distance(event.position, event.pressPosition) < Ui::kDragDistance) return;
    BeginDrag();
    if (!inDrag) return;
  }
  Manager().hasInstrument = true;
  displayElement->At(toggle->LocalPoint(event.position));
  displayElement->SetScale(1.15f);
}

void MusicBoxInstElement::OnPointerUp(const PointerEvent&) {
  if (!inDrag) return;
  inDrag = false;
  displayElement->At(0, 0);
  displayElement->SetScale(1);
  Manager().hasInstrument = false;
  // The singer under the pointer selected itself on entry and lost the selection on exit, so a
  // release elsewhere finds none.
  Select(false);
  if (!Manager().useButton) Manager().DeselectCurrent();
}

// --- the play screen

void MBThemeCompCtrl::OnStart() {
  if (resetButton) resetButton->clicked.Add(*this, [] { Manager().StripAll(); });
  returnButton->clicked.Add(*this, [] { Manager().ReturnToMenu(); });
}

void MBThemeCompCtrl::OnDestroy() {
  // The backdrop is an object apart from this one and would otherwise stay behind.
  if (world) world->Destroy();
}

// Draws one instrument from each slot, fills the icons, and gives each singer the whole deck, so
// that any icon can go on any singer. The deck's pointers lead into `content`, which has to live
// as long as the screen.
void MBThemeCompCtrl::SetUpIntrument() {
  deck.clear();
  for (const auto& options : instrumentOptions) deck.push_back(Random::Pick(options));
  if (randomizeInstrument) Random::Shuffle(deck);
  for (size_t i = 0; i < instElements.size(); ++i) {
    MusicBoxInstElement& element = *instElements[i];
    element.Owner().SetActive(i < deck.size());
    if (i >= deck.size()) continue;
    element.SetUp(deck[i]->icon, deck[i]->type);
    if (randomizeInstrument) element.ShowAsRandom();
  }
  // Shuffling the positions and taking the first five locks five different icons, and the minimum
  // of six leaves at least one outside the draw. Lock changes the icon alone, so the draw itself
  // is not stored.
  if (randomizeInstrument && deck.size() >= 6) {
    std::vector<int> places(deck.size());
    for (size_t i = 0; i < places.size(); ++i) places[i] = static_cast<int>(i);
    Random::Shuffle(places);
    for (int i = 0; i < 5; ++i) instElements[places[i]]->Lock();
  }
  for (const Ref<MusicBoxEntity>& entity : entities) {
    entity->instruments.clear();
    for (const MBInstrumentData* instrument : deck)
      entity->SetUp(instrument->type, instrument->icon, instrument->audio);
  }
}

void MBThemeCompCtrl::UpdateCycle(float rate) {
  // Rounds up to whole steps: with 8 parts, a rate of 0.3 gives ceil(2.4) - 1 = 2, and 2 / 7 fills
  // about 0.29. A rate of 0 gives -1, which the clamp below turns into an empty ring.
  const float steps = std::ceil(partCount * std::clamp(rate, 0.0f, 1.0f)) - 1;
  cycleImage->fill = std::clamp(steps / (partCount - 1), 0.0f, 1.0f);
}

void MBThemeCompCtrl::UpdateCtrlPanel() {
  for (const Ref<MusicBoxCtrlPanel>& panel : controlPanels) panel->UpdateVisual();
}

void MBThemeCompCtrl::HideCtrlPanel() {
  for (const Ref<MusicBoxCtrlPanel>& panel : controlPanels) panel->StartFade();
}

void MBThemeCompCtrl::ShowTutorial() {
  tutorial_.Stop();
  // The screen is passed as a parameter, since a coroutine does not keep its lambda's captures
  // alive.
  tutorial_ = Start([](MBThemeCompCtrl& self) -> Routine {
    if (self.instElements.empty() || self.entities.size() < 3) co_return;
    self.handPointer->MoveTo(self.instElements[0]->Owner(), 0.4f, {-40, -80}, 0);
    co_await Pelquin::Yielders::Get(0.8f);
    // Skipped if the player has begun to drag during the wait. The whole hint takes 0.8 + 1.2 = 2
    // s, which fits in the 2.5 s before the manager repeats it.
    if (!Manager().hasInstrument)
      self.handPointer->MoveTo(self.entities[2]->Owner(), 1.2f, Vec2(0), 1.70158f);
  }(*this));
}

// --- the menu

void MBThemeElementUI::OnStart() { button->clicked.Add(*this, &MBThemeElementUI::OnClick); }

void MBThemeElementUI::SetUp(const ThemeData& themeData) {
  targetTheme = themeData;
  iconDisplay->sprite = themeData.selectionSprite;
  button->interactable = !themeData.disable;
  disk->SetActive(!themeData.disable);
}

void MBThemeElementUI::OnClick() {
  if (!targetTheme.disable) Manager().SetUp(targetTheme.data);
}

void MusicBoxMenuUI::OnStart() {
  // Themes are matched to elements by position, and at() throws if there are fewer themes than
  // elements.
  for (size_t i = 0; i < elements.size(); ++i) elements[i]->SetUp(themeList.at(i));
  Show(true);
  if (Manager().showTutorial && !elements.empty()) {
    pointer->SetParent(elements[0]->Owner(), Object::Keep::Local);
    pointer->At(-40, 40);
    pointer->SetActive(true);
  }
}

// The shell's overlay comes and goes with the menu. The pointer is switched separately, and
// returns with the menu until the first instrument has been placed.
void MusicBoxMenuUI::Show(bool show) {
  Owner().SetActive(show);
  if (!show) pointer->SetActive(false);
  if (show && Manager().showTutorial && !elements.empty()) pointer->SetActive(true);
  const Ref<Pelquin::GameManager> game = Pelquin::GameManager::Instance();
  if (game && game->uiController && game->uiController->UIInGameNormal)
    game->uiController->UIInGameNormal->Show(show, true);
}

}  // namespace Minigame::Kovra
