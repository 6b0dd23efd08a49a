// The colour themes, the sound player, the window switcher and the grid list.

#include "core/player_data_manager.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "minigames/puzzles/one_line/frame.h"

namespace OnelineGame {

// ---- Colour themes ----

Ref<GameColorManager> GameColorManager::instance() { return PerRun<Ref<GameColorManager>>(); }

// A colorModeID set before creation may be out of range and then falls back to 0. With no themes
// it is 0 as well, and Current() gives null.
void GameColorManager::OnCreate() {
  PerRun<Ref<GameColorManager>>() = *this;
  if (colorModeID < 0 || colorModeID >= Count(listColorModeDefine)) colorModeID = 0;
}

// Only the upper bound is tested, since OnCreate and ChangeColor keep the index from going
// negative. An empty list fails 0 < 0 and gives null, which GetColor turns into white.
const GameColorModeDefine* GameColorManager::Current() const {
  return colorModeID < Count(listColorModeDefine) ? &listColorModeDefine[colorModeID] : nullptr;
}

Color GameColorManager::GetColor(GameElementColorType type) {
  const Ref<GameColorManager> manager = instance();
  const GameColorModeDefine* theme = manager ? manager->Current() : nullptr;
  if (!theme) return kWhite;
  const auto found = theme->listColorModule.find(type);
  return found == theme->listColorModule.end() ? kWhite : found->second;
}

void GameColorManager::ChangeColor() {
  if (listColorModeDefine.empty()) return;
  // Wraps at the end: with three themes, 0 goes to 1, 2 and back to 0. The index has to move
  // before the event, because listeners read the new theme through GetColor.
  colorModeID = (colorModeID + 1) % Count(listColorModeDefine);
  onColorChange();
}

void ColorUI::OnStart() {
  if (const Ref<GameColorManager> manager = GameColorManager::instance())
    manager->onColorChange.Add(*this, &ColorUI::OnChangeColor);
  // The event fires only on a change, so the first colour is taken here. With no manager nothing
  // is subscribed and the item is painted white.
  OnChangeColor();
}

void ColorUI::OnChangeColor() {
  const Color color = GameColorManager::GetColor(type);
  for (Drawable* drawable :
       {static_cast<Drawable*>(Owner().Get<SpriteView>()), static_cast<Drawable*>(Owner().Get<Image>())}) {
    if (drawable) drawable->color = color;
  }
  if (Label* label = Owner().Get<Label>()) label->style.color = color;
}

// ---- Sound ----

Ref<AudioManager> AudioManager::instance() { return PerRun<Ref<AudioManager>>(); }

void AudioManager::OnCreate() {
  PerRun<Ref<AudioManager>>() = *this;
  // The stored number is reduced to on or off: 0.3 loads as 1, and so does a missing key.
  soundVolume = Store::GetFloat("soundVolume", 1) > 0 ? 1 : 0;
  const Ref<Pelquin::PlayerDataManager> player = Pelquin::PlayerDataManager::Instance();
  // Mute follows the shell's setting and volume follows this game's own, so a source is heard only
  // when both allow it. Without player data nothing is muted.
  const bool silent = player && !player->GetSoundSetting();
  for (const Ref<AudioSource>& source : listAudioSourcePlacePipe) source->mute = silent;
  AS_SOUND->mute = silent;
  AS_MUSIC->mute = silent;
  AS_MUSIC->group = Audio::Group::Music;
  // Called for its side effects: it puts the loaded volume on AS_SOUND and the matching picture on
  // the root's sound button.
  GetSoundStatus();
}

void AudioManager::PlaySound(AudioClipType type) {
  if (const auto found = audioDic.find(type); found != audioDic.end()) AS_SOUND->PlayOnce(found->second);
}

// Plays a random step on the first idle source and turns the previous one down to a fifth, so that
// quick steps overlap without piling up. When every source is busy the new step is dropped.
void AudioManager::PlaySoundPipe() {
  if (listAudioPlacePipe.empty()) return;
  const int clip = Random::Range(0, Count(listAudioPlacePipe));
  Ref<AudioSource> free;
  for (const Ref<AudioSource>& source : listAudioSourcePlacePipe) {
    if (!source->IsPlaying()) {
      free = source;
      break;
    }
  }
  if (currentAudioSource) currentAudioSource->volume = 0.2f * soundVolume;
  if (!free) return;
  // Must follow the turning down above: an idle source can be currentAudioSource itself, which has
  // just been set to 0.2 and needs its full volume back.
  free->volume = soundVolume;
  free->clip = listAudioPlacePipe[clip];
  free->Play();
  currentAudioSource = free;
}

void AudioManager::PlayMusic(AudioClipType type) {
  AS_MUSIC->Stop();
  AS_MUSIC->clip = GetAudioClip(type);
  AS_MUSIC->Play();
}

void AudioManager::PlaySoundTime(AudioClipType type, float startTime, float stopTime) {
  const Clip clip = GetAudioClip(type);
  if (clip) AS_SOUND->PlayOnce(clip.Excerpt(startTime, stopTime));
}

// A type with no entry gives an empty Clip, which PlaySoundTime tests before cutting its excerpt.
Clip AudioManager::GetAudioClip(AudioClipType type) const {
  const auto found = audioDic.find(type);
  return found == audioDic.end() ? Clip() : found->second;
}

Sprite AudioManager::GetSoundStatus() {
  const Sprite picture = soundVolume > 0 ? sprSoundOn : sprSoundOff;
  SetSoundStatus(soundVolume);
  if (const Ref<GameDefine> root = GameDefine::instance(); root && root->bSound) {
    if (Image* image = root->bSound->Owner().GetBelow<Image>()) image->sprite = picture;
  }
  return picture;
}

Sprite AudioManager::GetMusicStatus() const { return soundVolume > 0 ? sprMusicOn : sprMusicOff; }

void AudioManager::SetSoundStatus(float volume) {
  AS_SOUND->volume = volume;
  soundVolume = volume;
}

void AudioManager::SetMusicStatus(float volume) {
  AS_MUSIC->volume = volume;
  soundVolume = volume;
}

void AudioManager::ChangeSoundStatus() {
  // The setter updates soundVolume first, so the line after it stores the new value: from 1 it
  // sets 0 and stores 0.
  SetSoundStatus(soundVolume > 0 ? 0 : 1);
  Store::SetFloat("soundVolume", soundVolume);
}

void AudioManager::ChangeMusicStatus() {
  SetMusicStatus(soundVolume > 0 ? 0 : 1);
  Store::SetFloat("soundVolume", soundVolume);
}

// ---- Windows ----

Ref<WindowManager> WindowManager::instance() { return PerRun<Ref<WindowManager>>(); }

void WindowManager::OnCreate() {
  PerRun<Ref<WindowManager>>() = *this;
  openingWindow = nullptr;
}

// The pointer leads into listWindows, and both openingWindow and a waiting Open keep it. Adding or
// removing windows while one is held can leave it dangling.
const WindowModule* WindowManager::GetWindowByName(WindowName name) const {
  for (const WindowModule& window : listWindows) {
    if (window.name == name) return &window;
  }
  return nullptr;
}

// A window whose Open is still waiting out its delay has an entry in opening_ and doesn't count as
// open yet, even if it is still active from before.
bool WindowManager::IsOpen(WindowName name) const {
  const WindowModule* window = GetWindowByName(name);
  return window && window->obj->IsActiveSelf() && !opening_.contains(name);
}

namespace {

std::vector<TweenPlayer*> AutoTweens(Object& window) {
  std::vector<TweenPlayer*> tweens;
  for (TweenPlayer* tween : window.AllBelow<TweenPlayer>(Object::Among::All)) {
    if (tween->autoPlay) tweens.push_back(tween);
  }
  return tweens;
}

}  // namespace

// The new window waits for the old one's longest tween: if that lasts 0.3 seconds, the new one
// appears after 0.3. With nothing recorded as open it comes with no delay.
void WindowManager::OpenWindow(WindowName name) {
  const Ref<WindowManager> manager = instance();
  if (!manager) return;
  const WindowModule* window = manager->GetWindowByName(name);
  if (!window || (manager->openingWindow == window && window->obj->IsActiveSelf())) return;
  float delay = 0;
  if (manager->openingWindow) {
    manager->Close(*manager->openingWindow, true);
    // Read only after Close, which has just worked it out from the outgoing window's tweens.
    delay = manager->maxDuration;
  }
  manager->Start(manager->Open(window, delay, true));
}

// Opens on top of the current window. openingWindow is left alone, so a later switch closes the
// recorded window and not this one.
void WindowManager::OpenMoreWindow(WindowName name) {
  const Ref<WindowManager> manager = instance();
  const WindowModule* window = manager ? manager->GetWindowByName(name) : nullptr;
  if (window && !window->obj->IsActiveSelf()) manager->Start(manager->Open(window, 0, false));
}

void WindowManager::CloseWindow(WindowName name) {
  const Ref<WindowManager> manager = instance();
  const WindowModule* window = manager ? manager->GetWindowByName(name) : nullptr;
  if (window && window->obj->IsActiveSelf()) manager->Close(*window, false);
}

void WindowManager::Close(const WindowModule& window, bool resetsDuration) {
  // Without the reset the earlier maximum still counts: 0.5 left over and tweens of 0.2 hide the
  // window after 0.5 seconds.
  if (resetsDuration) maxDuration = 0;
  // Calls off an Open that is still waiting: when it resumes it finds 0 in place of its serial.
  opening_.erase(window.name);
  for (TweenPlayer* tween : AutoTweens(*window.obj)) {
    maxDuration = std::max(maxDuration, tween->Get().Duration());
    tween->Get().SmoothRewind();
  }
  // The hiding runs later, so it holds its own Ref and a copy of the name rather than the window
  // reference.
  const Ref<Object> object = window.obj;
  const uint64_t closing = ++serial_;
  closing_[window.name] = closing;
  After(maxDuration, [this, object, name = window.name, closing] {
    // Unless it has been opened again since.
    if (closing_[name] == closing && object) object->SetActive(false);
  });
}

// Claims the window with a fresh serial, waits, and goes on only if the claim still stands. If a
// second Open with serial 3 comes during the wait of one with serial 1, the first finds 3 and
// leaves.
Routine WindowManager::Open(const WindowModule* window, float delay, bool records) {
  const uint64_t opening = ++serial_;
  opening_[window->name] = opening;
  // Serials start at 1, so 0 matches none and a hide still pending from Close does nothing.
  closing_[window->name] = 0;
  if (records) openingWindow = window;
  co_await Wait{delay};
  if (opening_[window->name] != opening) co_return;
  opening_.erase(window->name);
  window->obj->SetActive(true);
  for (TweenPlayer* tween : AutoTweens(*window->obj)) tween->Get().Restart();
}

// ---- The grid list ----

void GridView::OnCreate() { Build(); }

// At creation, or at the first item if the list's window asks for one before.
void GridView::Build() {
  // The pool doubles as the sign that the view is built, so AddContent can call this each time.
  // Size, cellSize, Spacing and contentPrefap must be set before the first call.
  if (pool_) return;
  buttonPools = Owner().Add("Pools").Hidden();
  pool_ = buttonPools->With<Pool>(contentPrefap);
  std::vector<Ref<Object>> preloaded;
  // All are taken before any goes back; returning each at once could hand out the same copy again
  // instead of making a new one.
  for (int i = 0; i < kPreloaded; ++i) preloaded.emplace_back(pool_->Take());
  for (const Ref<Object>& item : preloaded) pool_->Return(*item);

  Object& scroll = Owner().Add("Scroll").Stretch();
  scrollRect = scroll.With<ScrollView>();
  scrollRect->dragBegan.Add(*this, &GridView::OnDrag);
  scrollRect->dragEnded.Add(*this, &GridView::EndDrag);
  contentPanel = scrollRect->Content();
  // Rounds to the nearest count: a width of 630 with cells of 160 and spacing of 15 gives 3.6, so
  // 4 columns. A very narrow view still gets one.
  const int columns =
      std::max(1, static_cast<int>(std::nearbyint(Owner().Size().x / (cellSize.x + Spacing.x))));
  auto& layout = contentPanel->With<Layout>(columns, Spacing);
  layout.cellSize = cellSize;
  layout.padding = {0, 16};  // room for the first row's pop and the last row's shade
  layout.align = kTop;
  layout.fitsContent = true;
}

void GridView::OnEnable() {
  if (scrollRect) scrollRect->JumpTo(0);
}

Object& GridView::AddContent() {
  Build();
  Object& item = pool_->Take();
  item.SetParent(*contentPanel, Object::Keep::Local);
  item.SetScale(1);
  listContentObject.emplace_back(item);
  return item;
}

// The item moves under the hidden pool object before it is returned, so it no longer takes a place
// in the grid.
void GridView::RemoveContent(Object& obj) {
  obj.SetParent(*buttonPools, Object::Keep::Local);
  pool_->Return(obj);
  std::erase(listContentObject, Ref<Object>(obj));
}

void GridView::ClearAllContent() {
  // Walks a copy, because RemoveContent erases from the list itself. The final clear drops the
  // empty references skipped here.
  for (const Ref<Object>& item : std::vector(listContentObject)) {
    if (item) RemoveContent(*item);
  }
  listContentObject.clear();
}

// isDraging stays true for half a second after the release, so code that reads it just then still
// sees a drag.
void GridView::EndDrag() {
  After(0.5f, [this] { SetFalseDrag(); });
}

}  // namespace OnelineGame
