/*
 * Asks for a star rating and passes a full score on to the store's review dialog. OfferOnce is the
 * gate that reads and writes the stored flag; Show itself does neither. A tap on a star swaps NO
 * THANKS for CONFIRM, and Confirm then either closes the popup or starts the review, which runs
 * under the waiting cover until EndReview.
 */
#include "shell_ui/rate_popup.h"

#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/render/still_screens.h"
#include "engine/scene/while_alive.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "platform/platform.h"
#include "shell_ui/decor.h"
#include "shell_ui/end_screen.h"
#include "shell_ui/mascot.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/style.h"

namespace Pelquin::UI {
namespace {

constexpr const char* kOfferedKey = "showRate";
constexpr int kStars = 5;

bool Succeeded(Platform::ReviewError error) {
  if (error != Platform::ReviewError::NoError) Log::Info("{}", NameOf(error));
  return error == Platform::ReviewError::NoError;
}

}  // namespace

bool PopupRateGame::WasOffered() { return Store::GetInt(kOfferedKey) != 0; }
void PopupRateGame::MarkOffered() { Store::SetInt(kOfferedKey, 1); }

// Only a popup that has been seen counts as offered: a player who has moved on is asked another time.
void PopupRateGame::OfferOnce(Component& screen) {
  // Tested here and again after the delay: two offers made within the same half second would both
  // get past this line, and the second test stops the later one.
  if (WasOffered()) return;
  screen.After(0.5f, [] {
    if (EndScreen::IsTooLate() || WasOffered()) return;
    MarkOffered();
    Instance()->Show();
  });
}

void PopupRateGame::OnAwake() {
  if (isDestroy) return;
  // Show may have come before this call; closing then would take away a popup that was just
  // opened.
  if (!isShow) Hide();
  btnConfirm->clicked.Add(*this, &PopupRateGame::Confirm);
  btnNoThanks->clicked.Add(*this, &PopupRateGame::Hide);
  for (int i = 0; i < Count(listBtnStar); ++i)
    listBtnStar[i]->clicked.Add(*this, [this, i] { OnClickStar(i + 1); });
}

void PopupRateGame::Show() {
  EndScreen::ShowRectangleAd(false);
  isShow = true;
  SetActive(true);
  // CONFIRM and NO THANKS share one place in the panel, so one of them has to be hidden. Without a
  // star chosen there is nothing to confirm.
  btnConfirm->SetActive(false);
  btnNoThanks->SetActive(true);
  StillScreens::Open(*this);
  // It comes up over the win screen, its NO THANKS where NEXT was, while the player may be on the way there.
  EndScreen::HearNoTapAtFirst(*this);
}

void PopupRateGame::Hide() {
  StillScreens::Close(*this);
  SetActive(false);
  SoundManager::Instance()->PlaySoundButton();
}

void PopupRateGame::OnClickStar(int index) {
  star = index;
  // Redraws the whole row, so a lower choice also empties stars filled before. For index 3, stars
  // 0 to 2 are filled and jump at 0, 0.04 and 0.08 seconds.
  for (int i = 0; i < Count(listImgStar); ++i) {
    listImgStar[i]->sprite = i < star ? "ui/star" : "ui/star_empty";
    if (i < star) Animate(*listImgStar[i]).Punch({0.3f, 0.3f}, 0.3f).Delay(0.04f * i).Unscaled();
  }
  btnConfirm->SetActive(true);
  btnNoThanks->SetActive(false);
}

// One to four stars just close the popup; the number is not sent anywhere from here.
void PopupRateGame::Confirm() { star == kStars ? RequestForReview() : Hide(); }

// The review takes two calls: the request yields a ticket, and the launch spends it. Both
// callbacks touch this popup, so both are wrapped in WhileAlive.
void PopupRateGame::RequestForReview() {
  // Shown with its default timeout and no action: if the store has not answered after 15 seconds
  // the cover leaves and the popup can be used again.
  WaitingCanvas::Instance()->Show();
  Platform::Get().storeReview->Request(WhileAlive(*this, [this](Platform::ReviewError error,
                                                                Platform::StoreReview::Ticket ticket) {
    if (!Succeeded(error)) return EndReview();
    Platform::Get().storeReview->Launch(ticket, WhileAlive(*this, [this](Platform::ReviewError launchError) {
                                          // A failed launch is merely logged, as the popup closes
                                          // either way.
                                          Succeeded(launchError);
                                          EndReview();
                                        }));
  }));
}

void PopupRateGame::EndReview() {
  WaitingCanvas::Instance()->Hide();
  SetActive(false);
}

Object& AddRatePopup(Object& parent) {
  Object& root = parent.Add("PopupRateGame");
  root.With<Canvas>(CanvasOrder::kPopup + 1);
  auto& rate = root.With<PopupRateGame>();
  Object& panel = AddPopupPanel(root, "HAVING FUN?", {900, 980});
  AddMascot(panel.Add("Mascot").At(0, 50).SetScale(0.6f)).showsPet = false;
  panel.Add("txtQuestion").At(0, -30).Size(780, 80).With<Label>("How many stars do we get?", Plain(60));
  for (int i = 0; i < kStars; ++i) {
    // Centred on the third star: x runs over -312, -156, 0, 156 and 312. Image and button go into
    // their lists in the same order, which lets OnClickStar and OnAwake work with plain indices.
    Object& star = panel.Add(fmt::format("btnStar{}", i + 1)).At((i - 2) * 156, -156).SetScale(1.15f);
    rate.listImgStar.emplace_back(star.With<Image>("ui/star_empty"));
    rate.listBtnStar.emplace_back(Clickable(star));
  }
  rate.btnConfirm = TextButton(panel.Add("btnConfirm").At(0, -350), "CONFIRM", Hue::Green, {480, 150});
  rate.btnNoThanks = TextButton(panel.Add("btnNoThanks").At(0, -350), "NO THANKS", Hue::Grey, {480, 140});
  return root;
}

}  // namespace Pelquin::UI
