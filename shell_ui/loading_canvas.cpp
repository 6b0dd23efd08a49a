#include "shell_ui/loading_canvas.h"

#include "core/player_data_manager.h"
#include "engine/app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_view.h"
#include "engine/render/still_screens.h"
#include "engine/ui/canvas.h"
#include "shell_ui/decor.h"
#include "shell_ui/mascot.h"
#include "shell_ui/style.h"

using Pelquin::PlayerDataManager;

void CardSound::PlaySound() {
  co = AfterUnscaled(0.1f, [this] {
    if (PlayerDataManager::Instance()->GetSoundSetting()) aus->Play();
  });
}

namespace {

// The box of `object` in the space of `space`, both upright.
Rect BoxIn(const Object& object, const Object& space) {
  const Mat4 into = glm::inverse(space.Matrix()) * object.Matrix();
  const Rect box = object.Box();
  const Vec2 a = into * glm::vec4(box.min, 0, 1), b = into * glm::vec4(box.max, 0, 1);
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

void IrisPicture::Draw(Painter& painter) {
  if (!picture || !iris) return;
  const Rect box = BoxIn(*iris, Owner());
  painter.LeaveOut(inside ? Hole::OutsideOval(box) : Hole::Oval(box));
  painter.Quad(picture, Owner().Box(), kWhite);
}

void LoadingCanvas::OnCreate() {
  _startPos = icon->Position();
  _speedCardBtn->clicked.Add(*this, &LoadingCanvas::OnClickSpeedCard);
  // A picture of the old shape would show stretched: it is taken afresh once the new shape is laid out, in
  // this frame's late hook.
  App::ScreenResized().Add(*this, [this] {
    if (look_ == Look::Live) return;
    wantsUnder_ = look_ == Look::Under;
    SetLook(Look::Live);
  });
}

void LoadingCanvas::OpenLoading(std::function<void()> actDone, int levelid) {
  Open(levelid, true, std::move(actDone));
}

void LoadingCanvas::OpenLoadingChallenge(std::function<void()> actDone, int idlevel) {
  Open(idlevel, false, std::move(actDone));
}

void LoadingCanvas::InitIconMiniGame(int numChoose) {
  const DataTexture& games = PlayerDataManager::Instance()->DataTexture;
  // Only a level that is being loaded comes here, and only a built one can be.
  const int level = IndexOrFirst(numChoose, kRowCount);
  iconMiniGame->sprite = games.spriteItem[level].empty() ? Sprite() : Sprite(games.spriteItem[level]);
  nameMiniGame->text = games.nameGame[level];
  _boxGame->SetActive(true);
}

void LoadingCanvas::OnClickSpeedCard() {
  if (tweenMoveCard1.IsAlive()) {
    firstLegSpeed_ = std::min(firstLegSpeed_ + 3, 6.0f);
    tweenMoveCard1.SetTimeScale(firstLegSpeed_);
  }
  tweenMoveCard2.SetTimeScale(3);
}

void LoadingCanvas::Open(int level, bool canHurrySecondLeg, std::function<void()> actDone) {
  StopMotion();
  InitIconMiniGame(level);
  const bool isShut = IsOpen() && circleMask->Scale().x <= 0;
  if (!IsOpen()) circleMask->SetScale(6);
  objParent->SetActive(true);
  isOpening_ = false;
  SetLook(Look::Live);
  // Once this frame has settled what lies under the curtain.
  wantsUnder_ = !isShut;
  Animate(*circleMask).Scale(0, 0.3f).Unscaled();

  icon->At(_startPos).SetScale(0).SetAngle(-18);
  firstLegSpeed_ = 1;
  // Chained by callbacks, which lose no frame between the legs.
  Animate(*icon).Scale(0.8f, 0.2f).Eased(Ease::OutBack).Delay(0.1f).Unscaled().OnDone([=, this] {
    tweenMoveCard1 =
        Animate(*icon).Move(Vec2(_cardInput1->Position()), 0.35f).Delay(0.25f).Eased(Ease::OutSine);
    tweenMoveCard1.OnUpdate([this] { icon->SetAngle(-18 * (1 - tweenMoveCard1.Progress())); });
    tweenMoveCard1.OnDone([=, this] { InsertCard(canHurrySecondLeg, actDone); });
  });
}

void LoadingCanvas::InsertCard(bool canHurry, std::function<void()> actDone) {
  _cardSound->PlaySound();
  icon->SetAngle(0);
  const Tween leg =
      Animate(*icon).Move(Vec2(_cardInput2->Position()), 0.5f).Eased(Ease::InOutSine).OnDone([this, actDone] {
        Animate(*icon->Parent()).Punch({0.05f, -0.06f}, 0.3f).Unscaled();
        if (actDone) actDone();
      });
  if (canHurry) tweenMoveCard2 = leg;
}

void LoadingCanvas::Close(float delay, std::function<void()> actDone) {
  StopMotion();
  // What lay under it has changed.
  wantsUnder_ = false;
  if (look_ == Look::Under) SetLook(Look::Live);
  isOpening_ = true;
  _boxGame->SetActive(false);
  // Gone by the time the iris begins to open, so that the rest is one picture around it.
  Animate(*icon).Scale(0, std::min(0.2f, delay)).Unscaled();
  Animate(*circleMask).Scale(7, 0.35f).Delay(delay).Unscaled().OnDone([this, actDone] {
    isOpening_ = false;
    SetLook(Look::Live);
    objParent->SetActive(false);
    icon->At(_startPos);
    if (actDone) actDone();
    cleared();
  });
}

void LoadingCanvas::OnLateFrame() {
  if (look_ != Look::Live && Renderer::Captures() != capture_) SetLook(Look::Live);
  if (!IsOpen()) return;
  if (std::exchange(wantsUnder_, false)) TakeUnder();
  if (look_ == Look::Under && circleMask->Scale().x <= 0) SetLook(Look::Live);  // shut: nothing shows through
  if (look_ == Look::Under) {
    _cloth->hole = Hole::Oval(BoxIn(*circleMask, _cloth->Owner()));
    for (const Ref<Group>& part : _toyParts) part->alpha = IsWithinHole(part->Owner()) ? 0 : 1;
  }
  // Taken as the iris begins to open, with the card gone: for the moment that the iris takes, the rest of the
  // curtain is one picture around it.
  const bool isBeginning = isOpening_ && circleMask->Scale().x > 0 && icon->Scale().x <= 0;
  if (look_ == Look::Live && isBeginning && !StillScreens::IsAnyOpen()) TakeCover();
}

void LoadingCanvas::TakeUnder() {
  _under->picture = Renderer::CaptureGame(&Owner());
  capture_ = Renderer::Captures();
  SetLook(Look::Under);
}

void LoadingCanvas::TakeCover() {
  Object& holder = *_cover->Owner().Parent();
  holder.SetActive(true);  // where the picture stops
  _iris->SetEnabled(false);
  const Sprite picture = Renderer::CaptureGame(&holder);
  _iris->SetEnabled(true);
  capture_ = Renderer::Captures();
  SetLook(Look::Cover);
  _cover->picture = picture;
}

void LoadingCanvas::SetLook(Look look) {
  // A screen still up under the curtain showed the picture that this one took over.
  if (look_ != Look::Live && look == Look::Live && Renderer::Captures() == capture_) StillScreens::Retake();
  look_ = look;
  _iris->SetEnabled(look != Look::Under);
  _cloth->hole = {};
  for (const Ref<Group>& part : _toyParts) part->alpha = 1;
  _iris->Owner().SetActive(look != Look::Cover);
  _under->Owner().SetActive(look == Look::Under);
  _backstop->Owner().SetActive(look == Look::Under);
  _cover->Owner().Parent()->SetActive(look == Look::Cover);
  if (look != Look::Under) _under->picture = {};
  if (look != Look::Cover) _cover->picture = {};
}

// Whether the hole shows all that the part draws, so that the cloth around it hides none of it.
bool LoadingCanvas::IsWithinHole(const Object& part) const {
  const Vec2 centre = circleMask->WorldPosition();
  const float radius = circleMask->Box().Size().x / 2 * circleMask->WorldScale().x;
  const auto isWithin = [&](Vec2 point, float reach) {
    return glm::distance(point, centre) + reach <= radius;
  };
  if (&part == _rays.Get()) {
    return isWithin(part.WorldPosition(), part.Box().Size().x / 2 * part.WorldScale().x);
  }
  for (const Drawable* drawable : part.AllBelow<Drawable>()) {
    const Rect bounds = drawable->WorldBounds();
    for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopRight, kTopLeft}) {
      if (!isWithin(bounds.At(corner), 0)) return false;
    }
  }
  return true;
}

void LoadingCanvas::StopMotion() {
  Animate(*icon).Kill();
  Animate(*circleMask).Kill();
}

LoadingCanvas& AddLoadingCanvas(Object& canvas) {
  Object& root = canvas.Add("LoadingCanvas").Stretch();
  auto& curtain = root.With<LoadingCanvas>();
  curtain._cardSound = root.With<CardSound>();
  curtain._cardSound->aus = root.With<AudioSource>("shell/curtain");

  Object& shown = root.Add("objParent").Stretch().Hidden();
  curtain.objParent = shown;
  // At scale 6 the hole clears the corners of the tallest screen.
  curtain.circleMask = shown.Add("circleMask").Size(460, 460).Hidden();
  curtain._backstop = shown.Add("backstop").Hidden().With<Backstop>();
  Object& cloth = shown.Add("cloth").Stretch();
  auto& iris = cloth.With<Mask>(true);
  iris.inverted = true;
  iris.shape = curtain.circleMask->With<Image>("ui/disc");
  curtain._iris = iris;
  curtain._cloth = AddWallpaper(cloth, Color::Hex(0x3fb4ea), kViolet);

  Object& toy = cloth.Add("toy").At(0, -190);
  curtain._rays = AddRays(toy, 1500, kWhite.WithAlpha(0.45f)).At(0, 150);
  curtain.icon = toy.Add("icon").At(230, 850).With<Image>("screens/cartridge").Owner();
  curtain._cardInput1 = toy.Add("_cardInput1").At(0, 720);
  curtain._cardInput2 = toy.Add("_cardInput2").At(0, 410);
  toy.Add("console").With<Image>("screens/console");
  toy.Add("txtGo").At(0, 170).With<Label>("GO!", Outlined(220, kGreen));

  curtain._boxGame =
      toy.Add("_boxGame").At(0, 170).Size(508, 428).With<Image>("ui/rounded").Tint(kCream).Owner();
  curtain.iconMiniGame = curtain._boxGame->Add("iconMiniGame").At(0, 46).Size(468, 297).With<Image>(Sprite());
  curtain.nameMiniGame =
      curtain._boxGame->Add("nameMiniGame").At(0, -156).Size(468, 90).With<Label>("", Plain(66));
  Pelquin::AddMascot(toy.Add("Mascot").At(350, -560).SetScale(0.52f), Pelquin::Mascot::Mood::Cheering)
      .showsPet = false;
  for (int i = 0; i < toy.ChildCount(); ++i) curtain._toyParts.push_back(toy.Child(i).With<Group>());

  Object& under = shown.Add("under").Stretch().Hidden();
  curtain._under = under.With<IrisPicture>();
  curtain._under->iris = curtain.circleMask;
  curtain._under->inside = true;
  Object& cover = shown.Add("cover").Stretch().Hidden();
  auto& around = cover.With<Mask>();
  around.inverted = true;
  around.shape = iris.shape;
  around.stamps = false;
  curtain._cover = cover.Add("picture").Stretch().With<IrisPicture>();
  curtain._cover->iris = curtain.circleMask;
  curtain._cover->coversScreen = true;

  curtain._speedCardBtn = shown.Add("_speedCardBtn").Stretch().With<Button>();
  return curtain;
}
