/*
 * Runs a theme's session from the tap in the menu to the return, and keeps its singers in step. A
 * chosen theme's content is read first, then its screen is built behind the shell's curtain, after
 * the locks stored for that theme are known. While it is open, one singer is the conductor: the
 * first instrument placed starts at once, later ones wait in a queue, and the frame loop releases
 * them when the conductor's position wraps. Stripping the conductor raises an event that picks a
 * successor. The shell may be absent, and then the toy runs without curtain, overlay or
 * interstitials.
 */
#include "minigames/voice_face_music/music_box/music_box.h"

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/content/baked.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "services/remote_config.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/ui_controller.h"

namespace Minigame::Kovra {
namespace {

// Whether the key exists is what counts; its value is not read here.
constexpr const char* kTutorialKey = "MusicBoxTutorial";
constexpr const char* kInterstitial = "MB_ingame_inter";
constexpr float kAdSeconds = 45;
constexpr float kHintSeconds = 2.5f;

Ref<MusicBoxManager>& Live() { return PerRun<Ref<MusicBoxManager>>(); }

// The theme's name is the key, so renaming a theme starts it over from its default locks.
std::string LockKey(const std::string& themeName) { return "MBInstrument_" + themeName; }

// Null when there is no game manager, so callers test the result and go on without a curtain.
Pelquin::UI::UiController* Shell() {
  const Ref<Pelquin::GameManager> game = Pelquin::GameManager::Instance();
  return game ? game->uiController.Get() : nullptr;
}

}  // namespace

// Starts from the defaults and replaces them only by a list that was read to the end. Stored locks
// of [3, 3, 99, 5] give TAMBO and COWBELL: the repeat and the number out of range are skipped.
InstrumentSaveData InstrumentSaveData::Read(const std::string& themeName,
                                            const std::vector<InstrumentType>& defaults) {
  InstrumentSaveData record{themeName, defaults};
  const std::string key = LockKey(themeName);
  if (!Store::Has(key)) return record;
  try {
    const Json stored = Json::Parse(Store::GetString(key));
    const Json& name = stored["themeName"];
    const Json& locks = stored["lockedInstruments"];
    if (!name.IsString() || name.AsString() != themeName || !locks.IsArray()) return record;
    std::vector<InstrumentType> read;
    for (const Json& item : locks.AsArray()) {
      if (!item.IsInt() || item.AsInt() < 0 || item.AsInt() >= kInstrumentCount) continue;
      const auto type = static_cast<InstrumentType>(item.AsInt());
      if (std::ranges::find(read, type) == read.end()) read.push_back(type);
    }
    // An empty stored list counts as a valid record: it means that nothing is locked any more, and
    // the defaults do not come back.
    record.lockedInstruments = std::move(read);
  } catch (const JsonError&) {
    Log::Info("the stored locks of {} are unreadable, so the theme's own count", themeName);
  }
  return record;
}

// Locks are stored as enum numbers, so moving or inserting an InstrumentType changes what existing
// records mean. New types belong at the end.
void InstrumentSaveData::Write() const {
  Json::Array locks;
  for (const InstrumentType type : lockedInstruments) locks.emplace_back(static_cast<int>(type));
  Json record = Json::Object({{"themeName", themeName}, {"lockedInstruments", std::move(locks)}});
  Store::SetString(LockKey(themeName), record.Dump());
}

bool InstrumentSaveData::IsLocked(InstrumentType type) const {
  return std::ranges::find(lockedInstruments, type) != lockedInstruments.end();
}

// Rebuilds saveData in the order of MusicBoxGeneralAll, so that one index in `candidates` serves
// both lists. The choice falls on a theme first and then on one of its locks, so themes with few
// locks left are drawn as readily as full ones.
bool MusicBoxThemeAll::GetRandomLockNew(Image& spriteIcon) {
  saveData.clear();
  std::vector<int> candidates;
  for (const MusicBoxGeneral& entry : MusicBoxGeneralAll) {
    saveData.push_back(InstrumentSaveData::Read(entry.themeName, entry.lockedInstruments));
    if (!saveData.back().lockedInstruments.empty()) candidates.push_back(Count(saveData) - 1);
  }
  if (candidates.empty()) {
    if (MusicBoxGeneralAll.empty()) return false;
    const MusicBoxGeneral& entry = Random::Pick(MusicBoxGeneralAll);
    if (!entry.iconSkins.empty()) spriteIcon.sprite = Random::Pick(entry.iconSkins);
    return false;
  }
  const int picked = Random::Pick(candidates);
  InstrumentSaveData& record = saveData[picked];
  const MusicBoxGeneral& entry = MusicBoxGeneralAll[picked];
  const int position = Random::Range(0, Count(record.lockedInstruments));
  const InstrumentType type = record.lockedInstruments[position];
  // Icons follow the default order, while the stored list has gaps. With defaults SNARE, TAMBO,
  // CLOCK and SNARE, CLOCK still stored, position 1 is CLOCK, which is found at 2 and takes the
  // third icon.
  const auto j = std::ranges::find(entry.lockedInstruments, type) - entry.lockedInstruments.begin();
  if (j < Count(entry.iconSkins)) spriteIcon.sprite = entry.iconSkins[j];
  record.lockedInstruments.erase(record.lockedInstruments.begin() + position);
  record.Write();
  return true;
}

// Stops at the first failed check. Code of the play screen relies on these limits without testing
// them again.
void Validate(const MBPlayScreen& screen, const std::string& fileName) {
  if (screen.singers.size() < 3) throw Baked::Error(fileName, "a play screen needs three singers or more");
  // MBThemeCompCtrl::UpdateCycle divides by partCount - 1, which would be zero for a single step.
  if (screen.partCount < 2) throw Baked::Error(fileName, "the loop indicator needs two steps or more");
  if (screen.instrumentOptions.empty()) throw Baked::Error(fileName, "the deck has no slots");
  if (Count(screen.instrumentOptions) > kDeckIcons)
    throw Baked::Error(fileName, fmt::format("the deck has room for {} instruments", kDeckIcons));
  for (size_t slot = 0; slot < screen.instrumentOptions.size(); ++slot) {
    const auto& options = screen.instrumentOptions[slot];
    if (options.empty()) throw Baked::Error(fileName, fmt::format("deck slot {} is empty", slot + 1));
    for (const InstrumentType type : options) {
      // Each option is checked, not just the first, since any of them may be drawn for a play.
      const auto found = std::ranges::find(screen.instruments, type, &MBInstrumentData::type);
      if (found == screen.instruments.end())
        throw Baked::Error(fileName, fmt::format("deck slot {} names {}, which the theme does not have",
                                                 slot + 1, NameOf(type)));
      if (!found->audio || found->audio.Seconds() <= 0)
        throw Baked::Error(fileName, fmt::format("{} has no loop", NameOf(type)));
    }
  }
}

Ref<MusicBoxManager> MusicBoxManager::Instance() { return Live(); }

// Publishes the manager and reads the tutorial flag here rather than in OnStart, because
// MusicBoxMenuUI::OnStart uses both.
void MusicBoxManager::OnCreate() {
  Live() = *this;
  showTutorial = !Store::Has(kTutorialKey);
}

void MusicBoxManager::OnStart() { showCtrlPanel = false; }

// Behind the curtain, which stays up until the screen is built or has failed: either way it comes down and
// the player is on a screen that answers.
void MusicBoxManager::SetUp(const MusicBoxTheme& theme) {
  // `busy` covers the time until the curtain work is done, and playUIControl the time a screen is
  // open, so a second tap cannot start another build.
  if (busy || playUIControl) return;
  busy = true;
  // A failed read does not stop here: its error travels in chosen_ and is thrown by
  // BuildPlayScreen, where the way back to the menu is handled.
  chosen_ = LoadPlayScreen(theme.playData);
  if (std::exchange(resetCappingTime, false)) Pelquin::PelquinAdManager::InitCappingTime();
  Pelquin::UI::UiController* shell = Shell();
  if (!shell) {
    menuUI->Show(false);
    return FinishSetUp(theme);
  }
  autoHideCtrlPanel = BrisolRemoteConfig::GetBoolConfig("auto_hide_ctrl_panel", true);
  Analytics::LogEventByName("MB_choose_" + theme.themeName);
  const Ref<MusicBoxManager> self = *this;
  // The callback may run after this call has returned, so it holds its own copy of the theme and
  // tests that the manager still exists.
  shell->OpenLoading(true, -1, [self, theme] {
    if (!self) return;
    self->menuUI->Show(false);
    self->FinishSetUp(theme);
  });
}

// Clears what the last screen left, builds, and on an exception puts the menu back. `busy` is
// cleared on both paths and before the shell is tested, or later taps would be ignored for good.
void MusicBoxManager::FinishSetUp(const MusicBoxTheme& theme) {
  queuedEntities.clear();
  conductor = {};
  conductorStrip_.End();
  ReleasePlayScreen();
  currentTheme = theme;
  bool built = false;
  try {
    BuildPlayScreen(theme);
    built = true;
  } catch (const std::exception& error) {
    Log::Problem(fmt::format("the theme {} could not be opened: {}", theme.themeName, error.what()));
    // The build can fail before or after playUIControl was set. Releasing handles both, and also
    // restores the menu's backdrop and instruction.
    ReleasePlayScreen();
    menuUI->Show(true);
  }
  busy = false;
  Pelquin::UI::UiController* shell = Shell();
  if (!shell) return;
  shell->OpenLoading(false);
  if (built) {
    Pelquin::GameManager::Instance()->SetupStartCountTime();
  } else {
    Pelquin::UI::PopupDialogCanvas::Instance()->Show("This theme could not be opened.");
  }
}

void MusicBoxManager::BuildPlayScreen(const MusicBoxTheme& theme) {
  // Taking the content out leaves chosen_ empty, so one read serves one build.
  LoadedPlayScreen loaded = std::exchange(chosen_, {});
  if (!loaded.content) throw std::runtime_error(loaded.error);
  MBThemeCompCtrl& screen = BuildThemeScreen(*this, std::move(loaded.content));
  if (menuBackdrop) menuBackdrop->SetActive(false);
  if (kit && kit->txtInstruction) kit->txtInstruction->text = playInstruction;
  playUIControl = screen;
  animatedBackground = screen.animatedBackground;
  entities = screen.entities;
  // Has to come before SetUpIntrument, whose icons ask this record whether they are locked.
  saveData = InstrumentSaveData::Read(theme);
  screen.SetUpIntrument();
}

// Also works with no screen open, as FinishSetUp calls it before each build. References to singers
// are dropped at once, so the frame loop does not reach into a screen that is about to go.
void MusicBoxManager::ReleasePlayScreen() {
  // Later in the frame, since a button of the screen may be what asked.
  if (playUIControl) playUIControl->Owner().SetActive(false).Destroy();
  if (menuBackdrop) menuBackdrop->SetActive(true);
  if (kit && kit->txtInstruction) kit->txtInstruction->text = menuInstruction;
  playUIControl = {};
  entities.clear();
  queuedEntities.clear();
  currentEntity = {};
  conductor = {};
  conductorStrip_.End();
  animatedBackground = {};
  hasInstrument = false;
}

void MusicBoxManager::ReturnToMenu() {
  if (busy || !playUIControl) return;
  Pelquin::UI::UiController* shell = Shell();
  // Captures the bare manager, so the delayed callback below tests `self` before calling it.
  const auto back = [this] {
    menuUI->Show(true);
    ReleasePlayScreen();
    busy = false;
  };
  if (!shell) return back();
  busy = true;
  const Ref<MusicBoxManager> self = *this;
  shell->OpenLoading(true, -1, [self, back] {
    if (!self) return;
    back();
    Pelquin::UI::UiController* shell = Shell();
    if (!shell) return;
    shell->OpenLoading(false);
    Pelquin::PelquinAdManager::ShowInterstitialInGame(kInterstitial);
  });
}

// Ends the old subscription first, so that just one singer's strip can trigger a new search. An
// empty reference only stops listening.
void MusicBoxManager::Listen(Ref<MusicBoxEntity> entity) {
  conductorStrip_.End();
  if (entity) conductorStrip_ = entity->OnStripInstrument.Add(*this, &MusicBoxManager::FindConductor);
}

// Gives the selected singer an instrument and decides when it sounds: at once if nobody conducts,
// otherwise at the conductor's next wrap. Does nothing without a selection.
void MusicBoxManager::SetInstrument(InstrumentType type, bool moveNext) {
  if (!currentEntity) return;
  const Ref<MusicBoxEntity> entity = currentEntity;
  // A singer that already had an instrument is stripped inside this call. If it was the conductor,
  // FindConductor has run by the next line, and the singer either queues behind a successor or,
  // with none, conducts again.
  entity->SetInstrument(type);
  if (!conductor) {
    conductor = entity;
    Listen(entity);
    entity->PlayInstrument();
    lastPlayTime = 0;
    if (animatedBackground) animatedBackground->Active();
  } else if (std::ranges::find(queuedEntities, entity) == queuedEntities.end()) {
    // The check above keeps a singer that changes instruments while waiting from being queued
    // twice.
    queuedEntities.push_back(entity);
  }
  if (moveNext) SelectEntity(GetNextEntity(false));
  UpdateCtrlPanel();
  if (showTutorial) {
    showTutorial = false;
    Store::SetInt(kTutorialKey, 1);
    if (playUIControl) playUIControl->handPointer->ForceFade();
  }
  ShowBreak();
  // Placing an instrument restarts the count, so the timed interstitial comes 45 seconds after the
  // last placement at the earliest.
  timeShowAds = 0;
}

// Prefers a singer that is already playing, so the beat goes on unbroken, and falls back on one
// that holds an instrument but still waits. The longest loop wins, and between equals the earlier
// in `entities`. The stripped singer cannot be chosen, since its state is cleared before the
// event.
void MusicBoxManager::FindConductor() {
  conductorStrip_.End();
  conductor = {};
  const auto longest = [&](auto&& counts) {
    Ref<MusicBoxEntity> best;
    for (const Ref<MusicBoxEntity>& entity : entities) {
      if (!entity || !counts(*entity)) continue;
      if (!best || entity->GetTrackLength() > best->GetTrackLength()) best = entity;
    }
    return best;
  };
  conductor = longest([](const MusicBoxEntity& entity) { return entity.IsPlaying; });
  if (!conductor) conductor = longest([](const MusicBoxEntity& entity) { return entity.Activated(); });
  Listen(conductor);
  if (!conductor && animatedBackground) animatedBackground->Deactive();
}

// Hints, the conductor's wrap, the panels and the timed interstitial are handled here, in that
// order, and only while a play screen is open.
void MusicBoxManager::OnFrame() {
  if (!playUIControl) return;
  const auto now = static_cast<float>(Time::Now());
  if (showTutorial && now > tutorialTime && !hasInstrument) {
    playUIControl->ShowTutorial();
    tutorialTime = now + kHintSeconds;
  }

  if (conductor) {
    // A position lower than last frame's means the loop has wrapped: 3.98 s and then 0.01 s
    // releases the queue, 1.20 s and then 1.22 s does not.
    const float t = conductor->GetCurrentTime();
    playUIControl->UpdateCycle(t / std::max(conductor->GetTrackLength(), 1e-3f));
    // A conductor taken from the queue has not started: it starts with the rest, from the top.
    if (t < lastPlayTime || !conductor->IsPlaying) {
      if (!conductor->IsPlaying) conductor->PlayInstrument();
      for (const Ref<MusicBoxEntity>& entity : queuedEntities) {
        // The conductor may be in the queue itself when it was promoted while waiting, and it has
        // just been started. A singer stripped while waiting is still listed too, but
        // PlayInStepWith ignores it.
        if (entity && entity != conductor) entity->PlayInStepWith(*conductor);
      }
      queuedEntities.clear();
    }
    // Read again instead of reusing `t`, because the conductor may have been started in between.
    lastPlayTime = conductor->GetCurrentTime();
  } else {
    playUIControl->UpdateCycle(0);
    lastPlayTime = 0;
  }

  if (autoHideCtrlPanel) {
    // A press brings the panels up, and the release starts their delayed fade.
    if (!showCtrlPanel && Input::Pressed()) {
      showCtrlPanel = true;
      UpdateCtrlPanel();
    }
    if (showCtrlPanel && Input::Released()) {
      showCtrlPanel = false;
      playUIControl->HideCtrlPanel();
    }
  }

  if (Pelquin::GameManager::Instance()) {
    timeShowAds += Time::Delta();
    if (timeShowAds > kAdSeconds) {
      ShowBreak();
      timeShowAds = 0;
    }
  }
}

void MusicBoxManager::ShowBreak() {
  if (!Pelquin::GameManager::Instance()) return;
  Pelquin::PelquinAdManager::ShowInterstitialInGame(kInterstitial);
  // The loops play on through the countdown: the toy never stops for it.
  Time::SetScale(1);
}

// An empty reference just clears the selection.
void MusicBoxManager::SelectEntity(Ref<MusicBoxEntity> entity) {
  DeselectCurrent();
  currentEntity = entity;
  if (!entity) return;
  entity->SelectVisual(true);
  if (playUIControl) playUIControl->handPointer->MoveTo(entity->Owner(), 0.35f, Vec2(0), 1.70158f);
  if (!hasInstrument) UpdateCtrlPanel();
}

// currentEntity is cleared before the panels update, because a panel without a singer of its own
// follows the selection.
void MusicBoxManager::DeselectCurrent() {
  if (!currentEntity) return;
  currentEntity->SelectVisual(false);
  if (playUIControl) playUIControl->handPointer->RunTween(true);
  currentEntity = {};
  UpdateCtrlPanel();
}

// Searches outward from the selected singer, itself first, then left before right. With five
// singers and 2 selected, the order is 2, 1, 3, 0, 4. If none matches, the selected one is
// returned. With no selection, the middle singer is made current first, without its visual.
Ref<MusicBoxEntity> MusicBoxManager::GetNextEntity(bool activated) {
  const int count = static_cast<int>(entities.size());
  if (count == 0) return currentEntity;
  if (!currentEntity) currentEntity = entities[count / 2];
  const int a = static_cast<int>(std::ranges::find(entities, currentEntity) - entities.begin());
  for (int d = 0; d < count; ++d) {
    for (const int i : {a - d, a + d}) {
      if (i >= 0 && i < count && entities[i]->Activated() == activated) return entities[i];
    }
  }
  return currentEntity;
}

void MusicBoxManager::SelectNextEntity(bool activated) { SelectEntity(GetNextEntity(activated)); }

void MusicBoxManager::StripCurrent() {
  if (!currentEntity) return;
  currentEntity->StripInstrument();
  // Moves on to the nearest singer that still has an instrument, or stays here if that was the
  // last.
  SelectEntity(GetNextEntity(true));
}

void MusicBoxManager::StripAll() {
  // Each strip runs event handlers, so the loop goes over a copy of the list.
  for (const Ref<MusicBoxEntity>& entity : std::vector(entities)) {
    if (entity) entity->StripInstrument();
  }
  if (Pelquin::GameManager::Instance()) {
    Pelquin::PelquinAdManager::ShowInterstitialInGame(kInterstitial);
    Time::SetScale(1);
  }
}

void MusicBoxManager::SetMuteAll(bool mute) {
  for (const Ref<MusicBoxEntity>& entity : entities) entity->SetMute(mute);
}

bool MusicBoxManager::GetMuteState(const MusicBoxEntity& entity) const { return entity.Muted(); }

// Solo is worked out from the mutes, not stored: this singer is audible and the others are muted.
// Unmuting another singer therefore ends it.
bool MusicBoxManager::GetSoloState(const MusicBoxEntity& entity) const {
  if (entity.Muted()) return false;
  return std::ranges::all_of(
      entities, [&](const Ref<MusicBoxEntity>& other) { return other.Get() == &entity || other->Muted(); });
}

// Writes at once, so a reward that was earned survives leaving the theme.
void MusicBoxManager::UnlockInstrument(InstrumentType type) {
  std::erase(saveData.lockedInstruments, type);
  saveData.Write();
}

void MusicBoxManager::UpdateCtrlPanel() {
  if (playUIControl) playUIControl->UpdateCtrlPanel();
}

}  // namespace Minigame::Kovra
