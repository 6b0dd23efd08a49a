/*
 * Gives end screens their common parts and keeps the play from showing or sounding through them.
 * State that must outlast a call sits in two components on the screen's own object: RectangleAd,
 * put there by Add, and PlayCover, put there by the first CoverPlay. The functions that take a
 * screen look the component up and pass the request on. IsTooLate is asked both before the ad
 * appears and while it is up, so a level load takes it away.
 */
#include "shell_ui/end_screen.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/render/drawable.h"
#include "engine/render/still_screens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touchable.h"
#include "services/ads/ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/overlays.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_canvas.h"
#include "shell_ui/ui_controller.h"

namespace {

constexpr float kComingInSeconds = 0.3f;  // of the screen's dimmer
constexpr float kDeafSeconds = 0.35f;     // about the time it takes to see that the play has ended

// Keeps the rectangle ad to the time when its screen is there to be seen.
class RectangleAd : public Component {
 public:
  void Show(bool isShow) {
    // A repeated request must not restart the wait, or the ad would come later with each call.
    if (isShow == isWanted_) return;
    isWanted_ = isShow;
    // Ends a wait still under way, so that a screen closed within 0.3 seconds is not followed by
    // its ad.
    comingIn_.Stop();
    if (!isShow) return Set(false);
    comingIn_ = AfterUnscaled(kComingInSeconds, [this] {
      // Asked when the wait ends, not when it starts, since loading may have begun in between.
      if (!EndScreen::IsTooLate()) Set(true);
    });
  }

  void OnFrame() override {
    // Checked each frame, with isShown_ making sure that the ad is told to go only once.
    if (isShown_ && EndScreen::IsTooLate()) Set(false);
  }

 private:
  void Set(bool isShown) {
    isShown_ = isShown;
    EndScreen::ShowRectangleAd(isShown);
  }

  Task comingIn_;
  // What was last asked for, while isShown_ is what was last passed on; the two differ during the
  // wait and after a level load has taken the ad away.
  bool isWanted_ = false;
  bool isShown_ = false;
};

// What a lose screen has taken away of the play, to be given back if it closes in place.
class PlayCover : public Component {
 public:
  void Set(bool cover) {
    // In a scene without a kit only the overlays are dealt with.
    if (const auto* kit = Owner().GetScene().GetBelow<Pelquin::LevelKit>(Object::Among::All)) {
      Object& hud = *kit->hud;
      Group* group = hud.Get<Group>();
      (group ? *group : hud.With<Group>()).alpha = cover ? 0 : 1;
    }
    if (!cover) {
      // Something else may have opened the overlay again meanwhile. Forgetting it afterwards keeps
      // a second uncovering from opening it once more.
      if (closed_ && !closed_->IsShow()) closed_->Show(true, true);
      closed_ = {};
      return;
    }
    const auto game = Pelquin::GameManager::Instance();
    if (!game) return;
    Pelquin::UI::UiController& ui = game->uiController;
    for (UICanvas* overlay : {static_cast<UICanvas*>(ui.UIInGameChallenge.Get()),
                              static_cast<UICanvas*>(ui.UIInGameNormal.Get())}) {
      // Covering twice is harmless to the memory: an overlay already closed is passed over, so
      // closed_ keeps what the first call stored.
      if (!overlay || !overlay->IsShow()) continue;
      overlay->Show(false, true);
      closed_ = *overlay;
    }
  }

 private:
  Ref<UICanvas> closed_;
};

}  // namespace

Object& EndScreen::Add(Object& canvas, std::string name) {
  Object& screen = AddScreen(canvas, std::move(name));
  screen.With<Canvas>(CanvasOrder::kEndScreen);
  screen.With<RectangleAd>();
  return screen;
}

// With the ad along the bottom, the middle of the free part lies half the ad's height above the
// screen's middle.
Object& EndScreen::AddBody(Object& screen) { return screen.Add("body").At(0, kRectangleAdHeight / 2); }

bool EndScreen::IsTooLate() {
  const auto game = Pelquin::GameManager::Instance();
  return game && game->IsLevelLoading();
}

void EndScreen::Announce(bool withWinSound) {
  if (const auto sounds = Pelquin::SoundManager::Instance()) {
    sounds->StopSound(GameSound::BGM);
    sounds->PlayFxSound(withWinSound ? LevelResult::Win : LevelResult::Lose);
  }
  Pelquin::PelquinAdManager::LoadBannerCollab(false);
}

void EndScreen::HearNoTapAtFirst(Component& screen) {
  for (Button* button : screen.Owner().AllBelow<Button>(Object::Among::All)) button->DeafFor(kDeafSeconds);
}

void EndScreen::CoverPlay(Component& screen, bool cover) {
  // The component stays on the screen between calls, because uncovering needs the overlay that
  // covering remembered.
  PlayCover* playCover = screen.Owner().Get<PlayCover>();
  (playCover ? *playCover : screen.Owner().With<PlayCover>()).Set(cover);
  cover ? StillScreens::Open(screen) : StillScreens::Close(screen);
}

void EndScreen::ShowRectangleAd(Component& screen, bool isShow) {
  // A screen that was not made by Add has no such component, and the call does nothing.
  if (auto* ad = screen.Owner().Get<RectangleAd>()) ad->Show(isShow);
}

void EndScreen::ShowRectangleAd(bool isShow) {
  if (const auto ads = Pelquin::AdManager::Instance()) ads->ShowMREC(isShow);
}
