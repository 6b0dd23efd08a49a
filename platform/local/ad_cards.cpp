/*
 * Builds the banner, rectangle and full-screen ad cards, which show the promotions in turn. A
 * Poster on each card picks its game through NextPromotion, and in the two views it moves on after
 * a while. The full-screen card pauses the game, and its FullScreenCard component either closes on
 * a tap or, when `earned` is set, first counts down to a reward. What happens to a card goes back
 * to the caller through CardEvents.
 */
#include "platform/local/ad_cards.h"

#include "engine/app/app.h"
#include "engine/engine.h"
#include "engine/render/sunburst.h"
#include "platform/local/later.h"
#include "platform/local/system_ui.h"
#include "platform/look.h"
#include "platform/platform.h"

namespace Platform {

namespace {

constexpr float kRefreshSeconds = 30;
// A full-screen card takes no tap at first, or the second tap of a double tap that opened it would close it.
constexpr float kDeafSeconds = 0.5f;
constexpr Vec2 kIconSize{416, 264};
constexpr const char* kRectangleName = "MRecAd";

// All cards share one turn that starts at a random promotion and counts up: with 3 promotions and
// a start of 2, the order is 2, 0, 1.
const Promotion& NextPromotion() {
  struct Rota {
    int turn = Random::Cosmetic().Range(0, Count(Get().promotions));
  };
  return Get().promotions.at(PerRun<Rota>().turn++ % Get().promotions.size());
}

// Shows a game and, if it stays long enough, the next one.
class Poster : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> title;
  std::function<void()> refreshed;

  void ShowNext() {
    const Promotion& promotion = NextPromotion();
    icon->sprite = promotion.icon;
    title->text = promotion.name;
    age_ = 0;
  }

  void OnFrame() override {
    // The pause is tested first, so time spent paused adds nothing to the age. A card under a
    // full-screen ad therefore keeps its game, and so does the full-screen card itself.
    if (App::IsPaused() || (age_ += Time::UnscaledDelta()) < kRefreshSeconds) return;
    ShowNext();
    Raise(refreshed);
  }

 private:
  float age_ = 0;
};

// `events.earned` doubles as the state: while it is set the reward is pending and taps outside the
// close button do not close the card; once it is emptied, or when it was never set, they do.
class FullScreenCard : public Component {
 public:
  CardEvents events;
  Ref<Label> txtHint;
  Ref<Object> rewardPending;  // the bar, until the ad has paid
  Ref<Image> progress;
  Ref<Object> rewardEarned;

  void OnFrame() override {
    if (!events.earned) return;
    watched_ += Time::UnscaledDelta();
    progress->fill = Clamp01(watched_ / kRewardSeconds);
    // Rounds up, so after 0.4 of 3 seconds it still reads 3. The text of the last frame is
    // overwritten below.
    txtHint->text = fmt::format("Your reward in {}...", std::ceil(kRewardSeconds - watched_));
    if (watched_ < kRewardSeconds) return;
    txtHint->text = "Reward earned! Tap to go on";
    rewardPending->SetActive(false);
    rewardEarned->SetActive(true);
    Animate(*rewardEarned).Scale(0.2f, 0.3f).From().Eased(Ease::OutBack).Unscaled();
    Animate(*txtHint).Punch({0.2f, 0.2f}, 0.4f).Unscaled();
    // Emptied before the call, so the reward is paid once and the next frame returns at the first
    // test.
    std::exchange(events.earned, {})();
  }

  // A tap that closes the ad is no click on it.
  void OnCardTapped() { events.earned ? Raise(events.clicked) : Close(); }
  void OnTapped() {
    if (!events.earned) Close();
  }

  void Close() {
    Owner().DestroyNow();
    App::Resume();
    Raise(events.closed);
  }

 private:
  float watched_ = 0;
};

void AddAdTag(Object& tag) {
  tag.Size(84, 52).With<Image>("ui/rounded").Tint(kInk).borderScale = 0.4f;
  tag.Add("txtAd").Stretch().With<Label>("AD", Plain(36, kYellow));
}

Button& AddTapArea(Object& object, const std::function<void()>& clicked) {
  auto& button = object.With<Button>();
  button.squashes = false;
  if (clicked) button.clicked.Add(object, clicked);
  return button;
}

void AddPoster(Object& card, Object& icon, Label& title, const CardEvents& events) {
  auto& poster = card.With<Poster>();
  poster.icon = icon.With<Image>();
  poster.title = title;
  poster.refreshed = events.refreshed;
  // Fills the card at once; this first game does not raise `refreshed`.
  poster.ShowNext();
}

// The card of the rectangle and, enlarged, of the full-screen ad.
void AddBigCard(Object& card, float scale, const CardEvents& events) {
  card.Size(Vec2(600, 490) * scale).With<Image>("ui/panel");
  Object& icon = card.Add("icon").At(0, 44 * scale).Size(kIconSize * 1.25f * scale);
  Object& title = card.Add("txtGame").At(0, -172 * scale).Size(Vec2(520, 80) * scale);
  AddPoster(card, icon, title.With<Label>("", Plain(62 * scale)), events);
  // The tag has a fixed size inside, so it is scaled as a whole while the other parts have their
  // sizes multiplied.
  AddAdTag(card.Add("tag").At(Vec2(-206, 172) * scale).SetScale(scale));
}

}  // namespace

Object& ShowBannerCard(std::string name, Color background, CardEvents events) {
  Object& canvas = AddSystemCanvas(std::move(name), CanvasOrder::kBanner);
  Object& strip = canvas.Add("strip").Anchor(kBottomLeft, kBottomRight).Pivot(kBottom).Size(0, kBannerHeight);
  strip.With<Image>().Tint(background);

  Object& card = strip.Add("card").Size(960, kBannerHeight - 10);
  card.With<Image>("ui/slot");
  AddTapArea(card, events.clicked);
  TextStyle title = Plain(54), line = Plain(34, kViolet);
  title.align = line.align = kLeft;
  Object& icon = card.Add("icon").At(-372, 0).Size(kIconSize * 0.39f);
  AddPoster(card, icon, card.Add("txtGame").At(35, 20).Size(600, 64).With<Label>("", title), events);
  card.Add("txtLine").At(35, -30).Size(600, 40).With<Label>("Find it among the mini games!", line);
  AddAdTag(card.Add("tag").At(404, 0));
  return canvas;
}

Object& ShowRectangleCard(CardEvents events) {
  Object& canvas = AddSystemCanvas(kRectangleName, CanvasOrder::kBanner);
  Object& card = canvas.Add("card").Anchor(kBottom).At(0, kRectangleAdHeight / 2);
  AddBigCard(card, 1, events);
  AddTapArea(card, events.clicked);
  return canvas;
}

// Searches for the canvas by name, so there is no flag to reset when the caller destroys it.
bool IsRectangleShowing() { return Scenes::System().Find(kRectangleName) != nullptr; }

void ShowFullScreenCard(std::string name, CardEvents events) {
  App::Pause();
  Object& canvas = AddSystemCanvas(std::move(name), CanvasOrder::kFullScreenAd);
  auto& ad = canvas.With<FullScreenCard>();
  ad.events = events;

  Object& backdrop = canvas.Add("backdrop").Stretch();
  backdrop.With<Gradient>(kBlue, kViolet);
  Button& backdropTap = AddTapArea(backdrop, {});
  backdropTap.clicked.Add(ad, &FullScreenCard::OnTapped);
  Object& rays = canvas.Add("rays").Size(1900, 1900);
  rays.With<Sunburst>("ui/rays").Tint(kWhite.WithAlpha(0.3f));
  // Unscaled, like the other animations here, so that it moves while the game is paused.
  Animate(rays).Rotate(-360, 30).Linear().Repeat().Unscaled();

  canvas.Add("txtHeadline").At(0, 540).With<Label>("Have you tried this?", Outlined(100, kYellow));
  Object& card = canvas.Add("card").At(0, 40);
  // No events for the poster: clicks go through OnCardTapped, which also decides whether the tap
  // closes.
  AddBigCard(card, 1.5f, {});
  Button& cardTap = AddTapArea(card, {});
  cardTap.clicked.Add(ad, &FullScreenCard::OnCardTapped);
  Animate(card).Scale(0.7f, 0.35f).From().Eased(Ease::OutBack).Unscaled();
  ad.txtHint = canvas.Add("txtHint").At(0, -470).With<Label>("Tap to go on", Outlined(68));
  // Without `earned` these stay unset, which OnFrame allows for by returning before it touches
  // them.
  if (events.earned) {
    ad.rewardPending = canvas.Add("rewardPending").At(0, -590).Size(700, 64);
    ad.rewardPending->With<Image>("ui/bar_back");
    ad.progress = ad.rewardPending->Add("fill").Stretch(10).With<Image>("ui/bar_fill").Tint(kGreen);
    ad.progress->fill = 0;
    ad.rewardEarned = canvas.Add("rewardEarned").At(0, -620).Hidden();
    ad.rewardEarned->With<Image>("ui/round_green");
    ad.rewardEarned->Add("glyph").With<Image>("ui/check");
  }

  Object& close = canvas.Add("btnCloseAd").Anchor(kTopRight).At(-114, -114);
  close.With<Image>("ui/round_red");
  close.Add("glyph").With<Image>("ui/close");
  Button& closeTap = close.With<Button>();
  // Bound to Close directly, past the test for a pending reward, so that the ad can be left early
  // without `earned` being raised.
  closeTap.clicked.Add(ad, &FullScreenCard::Close);
  for (Button* tap : {&backdropTap, &cardTap, &closeTap}) tap->DeafFor(kDeafSeconds);
}

}  // namespace Platform
