/*
 * Runs the win screen, whose centrepiece is a photo of the finished level. Show opens it through
 * UICanvas and calls Celebrate, which hides the interface, starts the capture and counts the win
 * for the current mode. At the end of the frame ScreenshotToImage takes the picture and raises
 * ActTakePhotoDone; ShowPhoto then crops it to the card's window and reveals the interface. The
 * same picture is kept in `screenTexture`, from which SavePhoto later writes a PNG to the gallery.
 */
#include "shell_ui/ui_game_win.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/screen.h"
#include "engine/render/gl_device.h"
#include "engine/render/particles.h"
#include "engine/render/png_stream.h"
#include "engine/render/renderer.h"
#include "engine/render/still_screens.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "platform/platform.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/decor.h"
#include "shell_ui/end_screen.h"
#include "shell_ui/mascot.h"
#include "shell_ui/overlays.h"
#include "shell_ui/rate_popup.h"
#include "shell_ui/settings_popup.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

using namespace Pelquin;

namespace {

constexpr int kFirstStepToAskForRating = 3;
constexpr int kNormalWinsToAskForRating = 4;
constexpr Vec2 kPhotoWindow{640, 740};
constexpr const char* kAlbum = "MiniGame";

}  // namespace

Routine ScreenshotToImage::Capture() {
  // Celebrate has just hidden the interface and the corner buttons; waiting lets a frame be drawn
  // without them before the picture is taken.
  co_await Yielders::EndOfFrame;
  Renderer::ReleaseUnused();  // with the photo, a level is at its largest
  // It stays in the driver: reading it back and shrinking it would hold up this frame for some 20 ms. It is
  // the still that the screen shows under it.
  screenTexture = StillScreens::Take(*uIGameWin);
  ActTakePhotoDone(screenTexture);  // what the release gave back goes to the system at the end of this frame
  // These two hang on the root, outside `objUI`, so showing `objUI` in ShowPhoto does not bring
  // them back.
  uIGameWin->btnHome->SetActive(true);
  uIGameWin->btnSetting->SetActive(true);
  UI::UiController::Instance()->UIEmoji->HidePraise();
}

void UIGameWin::OnCreate() {
  screenshotToImage->ActTakePhotoDone.Add(*this, &UIGameWin::ShowPhoto);
  btnNext->clicked.Add(*this, &UIGameWin::OnClickNext);
  btnReplay->clicked.Add(*this, &UIGameWin::OnClickReplay);
  btnHome->clicked.Add(*this, &UIGameWin::OnClickHome);
  btnSavePhoto->clicked.Add(*this, &UIGameWin::OnClickSavePhoto);
  btnSetting->clicked.Add(*this, [] { UI::UiController::Instance()->uISetting->Open(); });
  _buttonFavourite->clicked.Add(*this, &UIGameWin::OnClickFavourite);
}

void UIGameWin::OnDestroy() { EndScreen::ShowRectangleAd(false); }

void UIGameWin::Show(bool isShown, bool isShowAni) {
  if (isShown && EndScreen::IsTooLate()) return;
  UICanvas::Show(isShown, isShowAni);
  // Reads the state that the base has settled on, not the argument: a handler of ActionClose may
  // have opened the screen again during the call.
  if (isShow) Celebrate();
  EndScreen::ShowRectangleAd(*this, isShow);
}

void UIGameWin::Celebrate() {
  EndScreen::Announce(true);
  EndScreen::HearNoTapAtFirst(*this);
  // Goes before the capture, because ShowPhoto crops around the position that this gives to
  // `Icon`.
  PlaceScreenshot();
  btnHome->SetActive(false);
  btnSetting->SetActive(false);
  objUI->SetActive(false);
  txtNotiSaveImage->SetActive(false);
  screenshotToImage->CaptureScreenshot();
  SetTextLikes(Random::Cosmetic().Range(8000, 10000));
  After(0.5f, [this] { fxConffeti->Play(); });

  const bool isChallenge = GameManager::Instance()->IsChallenge();
  // Just one of the two is shown, as they stand in the same place.
  btnNext->SetActive(isChallenge);
  btnReplay->SetActive(!isChallenge);
  isChallenge ? CountChallengeWin() : CountNormalWin();
}

void UIGameWin::PlaceScreenshot() {
  const LEVEL_NAME level = GameManager::Instance()->CurrentLevelName;
  const Vec3 offset =
      Owner().GetScene().Data<DataOffsetScreenShotWin>("photo_offsets").GetOffsetOfTypeLevel(level);
  Log::Info("{}/({}, {}, {})", NameOf(level), offset.x, offset.y, offset.z);
  // A zero offset leaves the picture where it is. Only x and y are used; z is merely logged.
  if (offset != Vec3(0)) Icon->Owner().At(offset.x, offset.y);
}

// The photo is the screen at the window's width, about the place that PlaceScreenshot gave it: the window
// shows the part of it that lies within, as that part of the picture.
void UIGameWin::ShowPhoto(const Sprite& photo) {
  // If the screen is twice as tall as wide and `Icon` is at (0, 100), the whole photo is 640 by
  // 1280 and spans y from -540 to 740. The window spans -370 to 370 and lies wholly within it, so
  // the part shown runs from 170/1280 to 910/1280 of the height.
  const Rect whole =
      Rect::Around(Vec2(Icon->Owner().Position()), Vec2(kPhotoWindow.x, kPhotoWindow.x * Screen::Tallness()));
  const Rect window = Rect::Around(Vec2(0), kPhotoWindow);
  // The far corner is never let below the near one, so a photo wholly outside the window gives an
  // empty rectangle, not an inverted one: with x from 380 to 1020 against a window that ends at
  // 320, both sides become 380.
  const Rect shown{glm::max(whole.min, window.min),
                   glm::max(glm::max(whole.min, window.min), glm::min(whole.max, window.max))};
  Icon->sprite = photo.Part({(shown.min - whole.min) / whole.Size(), (shown.max - whole.min) / whole.Size()});
  // The sprite is now just the visible part, so the object shrinks to that part and moves to its
  // centre.
  Icon->Owner().At(shown.Centre()).Size(shown.Size());
  // The photo is opaque: the card need not be drawn under it.
  const Object& frame = *Icon->Owner().Parent();
  // `shown` is measured from the window's centre and the hole from the card's, so the window's
  // place in the card is added: with the window at y = 72, -370 to 370 becomes -298 to 442. This
  // holds because the window is neither turned nor scaled within the card.
  const Vec2 inCard = Vec2(frame.Position());
  frame.Parent()->Get<Image>()->hole = Rect{shown.min + inCard, shown.max + inCard};
  objUI->SetActive(true);
  SoundManager::Instance()->PlayFxSound(Clip("shell/shutter"));
}

void UIGameWin::CountChallengeWin() {
  GameManager& game = GameManager::Instance();
  const PlayerDataManager& player = PlayerDataManager::Instance();
  if (game.LevelDisplay >= kFirstStepToAskForRating) UI::PopupRateGame::OfferOnce(*this);
  Log::Warning("{}", NameOf(LEVEL_NAME(player.GetDataLevel())));
  Analytics::LogEndGameWin(player.GetDisplayLevel());
  // Comes last, so that the two logs above are written before the level moves on. NEXT then has
  // only to load.
  game.SetDataLevelNew();
}

void UIGameWin::CountNormalWin() {
  UI::UiController::Instance()->UIInGameNormal->Show(false, true);
  if (UI::PopupRateGame::WasOffered()) return;
  const int earlierWins = Store::GetInt("winNormal");
  // The stored count goes 1, 2, 3 over the first three wins; the fourth reads 3, which is 4 - 1,
  // and makes the offer without storing more.
  if (earlierWins >= kNormalWinsToAskForRating - 1) return UI::PopupRateGame::OfferOnce(*this);
  Store::SetInt("winNormal", earlierWins + 1);
}

void UIGameWin::SetTextLikes(int coin) {
  tweenCoin.Kill();
  tweenCoin = Animate().Value(tmpCoin, coin, 0.5f, [this](float likes) { ShowLikes(std::lround(likes)); });
}

// Keeps `tmpCoin` equal to the label, as both the count and a tap on the heart go on from it.
void UIGameWin::ShowLikes(int likes) {
  tmpCoin = likes;
  txtLikes->text = fmt::format("{} LIKES", likes);
}

void UIGameWin::OnClickNext() {
  PelquinAdManager::ShowInterstitial("inter_end_game_win_next", false);
  GameManager::Instance()->LoadLevelRandom();
}

void UIGameWin::OnClickReplay() {
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadLevelReplay();
  PelquinAdManager::ShowInterstitial("inter_end_game_win_replay", true);
}

void UIGameWin::OnClickHome() {
  Store::SetInt(Utilities::Helper::kIsPlayingKey, 0);
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  PelquinAdManager::ShowInterstitial("inter_end_game_win_home", true);
}

void UIGameWin::OnClickSavePhoto() { Start(SavePhoto()); }

// Over several frames, none held up: the driver hands the pixels back a band a frame, and they are encoded
// as they come on threads of their own, so that no copy of the whole screen is made.
Routine UIGameWin::SavePhoto() {
  std::unique_ptr<Render::PixelReading> reading = Renderer::ReadLater(screenshotToImage->screenTexture);
  // With nothing to read from, the tap ends here and no notice appears.
  if (!reading) co_return;
  // Shared with the background jobs, so the encoder lives until the last of them is done, even if
  // this routine goes first.
  const auto png = std::make_shared<PngStream>(reading->Size());
  std::vector<uint32_t> rows;  // in, and waiting for the encoder to finish the band before
  bool isRead = false;
  Background<bool> band;
  // Named: a temporary this large, awaited, would be destroyed twice.
  const ::WaitUntil isEncoded{[&] {
    // Reads on only after the last rows have been handed over, so at most one band waits while
    // another is being encoded.
    if (rows.empty() && !isRead) {
      isRead =
          reading->Advance([&](std::span<const uint32_t> more) { rows.assign(more.begin(), more.end()); });
    }
    // One band at a time: the rows reach the encoder in order, and no two threads use it at once.
    const bool isEncoderFree = !band.IsStarted() || band.IsReady();
    if (!rows.empty() && isEncoderFree) {
      if (band.IsStarted()) band.Take();  // rethrows what it threw
      // The exchange moves the rows into the job and leaves `rows` empty, which is what lets the
      // next poll read more.
      band = Background<bool>([png, rows = std::exchange(rows, {})] {
        png->Add(rows);
        return true;
      });
    }
    // Reading to the end is not enough: the last band must also have been handed over and encoded
    // before Finish may run.
    return isRead && rows.empty() && (!band.IsStarted() || band.IsReady());
  }};
  co_await isEncoded;
  reading.reset();
  if (band.IsStarted()) band.Take();
  Background<std::string> encoding([png] { return png->Finish(); });
  co_await ::WaitUntil{[&] { return encoding.IsReady(); }};

  Platform::Gallery& gallery = *Platform::Get().gallery;
  // The answer may come after the screen has gone, so the callback holds a ref to the notice in
  // place of `this` and tests it first. A failed save shows nothing.
  gallery.SaveImage(encoding.Take(), kAlbum, "minigame.png",
                    [notice = txtNotiSaveImage, where = gallery.PlaceOf(kAlbum)](bool saved) {
                      if (!saved || !notice) return;
                      notice->GetBelow<Label>(Object::Among::All)->text = fmt::format("Saved in {}", where);
                      notice->SetActive(true);
                    });
}

void UIGameWin::OnClickFavourite() {
  _iconFavourite->color = {1, 0, 0, 1};
  Spawn(_favourteSpawn, _buttonFavourite->Owner()).At(0, 0);
  ShowLikes(tmpCoin + 1);
}

namespace {

Object& AddFloatingHeart(Object& parent) {
  Object& heart = parent.Add("heart");
  heart.With<Image>("ui/heart");
  Animate(heart).Move(Vec2(Random::Cosmetic().Range(-40.0f, 160.0f), 380), 0.9f);
  Animate(heart).Rotate(Random::Cosmetic().Range(-30.0f, 30.0f), 0.9f);
  // The cubic ease keeps the heart visible for most of its flight: halfway, the fade is only 0.125
  // done. All three tweens last 0.9 s, and the object is destroyed at the same time.
  Animate(heart).Fade(0, 0.9f).Eased(Ease::InCubic);
  heart.Destroy(0.9f);
  return heart;
}

// The snapshot, taped up with its likes.
void AddPhoto(Object& root, UIGameWin& win) {
  root.Size(kPhotoWindow + Vec2(76, 220)).With<Image>("ui/card").borderScale = 0.8f;
  Object& window = root.Add("window").At(0, 72).Size(kPhotoWindow);
  // Empty until ShowPhoto fills it. That method climbs from here to the window and on to the
  // card's Image, so this nesting must be kept.
  win.Icon = window.Add("Icon").With<Image>(Sprite());
  // The frame is empty within its border.
  window.Add("frame").Stretch(-12).With<Image>("screens/photo_frame").hole =
      Rect::Around(Vec2(0), kPhotoWindow);
  root.Add("tape").At(-300, 450).SetAngle(32).With<Image>("screens/tape");
  root.Add("tape").At(300, 450).SetAngle(-32).With<Image>("screens/tape");

  constexpr float kCaptionY = -380;
  Object& like = root.Add("_buttonFavourite").At(-258, kCaptionY).Size(130, 130);
  win._buttonFavourite = Clickable(like);
  win._iconFavourite = like.Add("_iconFavourite").With<Image>("screens/like");
  win._iconFavourite->Owner().With<Idle>(Idle::Motion{.pulse = 0.07f, .seconds = 0.8f});
  win._favourteSpawn = AddFloatingHeart;
  win.txtLikes = root.Add("txtLikes").At(0, kCaptionY).Size(370, 90).With<Label>("0 LIKES", Plain(66));
  win.btnSavePhoto =
      RoundButton(root.Add("btnSavePhoto").At(262, kCaptionY).SetScale(0.82f), "ui/save", Hue::Blue);

  win.txtNotiSaveImage = PopIn(root.Add("txtNotiSaveImage").At(0, -220).Size(640, 104).Hidden());
  win.txtNotiSaveImage->With<Image>("ui/pill");
  win.txtNotiSaveImage->Add("text").Stretch(24).With<Label>("Photo saved!", Plain(54));
}

}  // namespace

UIGameWin& AddGameWin(Object& canvas) {
  Object& root = EndScreen::Add(canvas, "UIGameWin");
  auto& win = root.With<UIGameWin>();
  // OnCreate and the capture follow these refs without testing them, so each has to be set before
  // the screen comes to life.
  win.screenshotToImage = root.With<ScreenshotToImage>();
  win.screenshotToImage->uIGameWin = win;

  // Holds all that must stay out of the photo and appear along with it: the dimmer, the card, the
  // title and the button that leads on.
  win.objUI = root.Add("objUI").Stretch();
  FadeIn(AddStill(win.objUI, 0.8f).Owner());
  Object& body = EndScreen::AddBody(win.objUI);
  FadeIn(AddRays(body, 1900, kYellow.WithAlpha(0.6f)));
  AddPhoto(PopIn(body.Add("photo").At(0, 0).SetAngle(2.5f)), win);
  Ribbon(SlideIn(body.Add("title").At(0, 580), {0, 600}, 0.1f), "YOU WIN!", 680);
  AddMascot(PopIn(body.Add("Mascot").At(-392, -666).SetScale(0.47f), 0.3f), Mascot::Mood::Cheering).showsPet =
      false;

  // The pop-in and the pulse are kept on separate objects, because Idle overwrites the scale of
  // the one it sits on.
  Object& onward = PopIn(body.Add("onward").At(0, -588), 0.2f).Add("pulse");
  onward.With<Idle>(Idle::Motion{.pulse = 0.025f, .seconds = 1.1f});
  win.btnNext = TextButton(onward.Add("btnNext"), "NEXT", Hue::Green, {500, 170}, "ui/play");
  win.btnReplay = TextButton(onward.Add("btnReplay").Hidden(), "REPLAY", Hue::Green, {500, 170}, "ui/replay");

  win.btnHome = RoundButton(root.Add("btnHome").Anchor(kTopLeft).At(114, -114), "ui/home");
  win.btnSetting = RoundButton(root.Add("btnSetting").Anchor(kTopRight).At(-114, -114), "ui/settings");
  win.fxConffeti = root.Add("fxConffeti").Anchor(kTop).With<Particles>("screens/shower");
  return win;
}
