/*
 * Slides a content object along one axis behind a mask. A press turns into a drag once it passes
 * the slop; the drag adds up the finger's whole pull, and Give turns what lies past an end into a
 * smaller shift. When no drag is on, OnFrame lets the offset glide to a goal, coast, or spring
 * back into range. ScrollSnap picks whole pages as resting places, and ScrollBar shows the offset
 * as a thumb and sets it from one.
 */
#include "engine/ui/scroll_view.h"

#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace {

constexpr float kSlop = Ui::kDragDistance;
constexpr float kFlick = 400;       // a second: this fast turns a page
constexpr float kSlowest = 20;      // a second: coasting ends here
constexpr float kMostGive = 0.35f;  // of the view's length

// Rates of exponential decay, a second.
constexpr float kFriction = 2.6f;
constexpr float kBrake = 32;  // past an end
constexpr float kSpring = 13;
constexpr float kForgetting = 30;  // of the finger's earlier speed

float Decay(float rate, float seconds) { return std::exp(-rate * seconds); }

// An exponential approach that does arrive.
float Approach(float from, float to, float seconds) {
  // A gap of 100 is down to 27 after a tenth of a second. The last half unit is skipped because
  // Drift compares with the goal exactly to know that a glide is over.
  const float gap = (from - to) * Decay(kSpring, seconds);
  return std::abs(gap) < 0.5f ? to : to + gap;
}

// How far an end gives to a pull, nearing `limit`, and the pull that it takes to give so far.
float Give(float pull, float limit) { return limit > 0 ? pull / (2 + std::abs(pull) / limit) : 0; }
// Undoes Give: with a limit of 100 a pull of 200 gives 50, and 50 leads back to 200. The floor of
// 0.05 keeps the result finite as the give nears the limit.
float PullFor(float give, float limit) {
  return limit > 0 ? 2 * give / std::max(1 - std::abs(give) / limit, 0.05f) : 0;
}

}  // namespace

void ScrollView::OnAttach() {
  Touchable::OnAttach();
  Owner().With<Mask>();
  content_ = Owner().Add("content");
  group_ = content_->With<Group>();
  if (IsVertical()) {
    content_->Anchor(kTopLeft, kTopRight).Pivot(kTop);
  } else {
    content_->Anchor(kBottomLeft, kTopLeft).Pivot(kLeft);
  }
}

void ScrollView::SetLength(float length) { content_->Size(IsVertical() ? Vec2(0, length) : Vec2(length, 0)); }

float ScrollView::MostGive() const { return elastic ? ViewLength() * kMostGive : 0; }

void ScrollView::JumpTo(float offset) {
  goal_.reset();
  velocity_ = 0;
  pulled_ = InRange(offset);
  Place(pulled_);
}

void ScrollView::GlideTo(float offset) {
  goal_ = InRange(offset);
  velocity_ = 0;
}

void ScrollView::OnDisable() {
  Touchable::OnDisable();
  if (IsDragging()) Release();
  touch_ = Touch::None;
  // A glide under way is finished at once, and an offset past an end comes back into range.
  JumpTo(goal_.value_or(offset_));
}

void ScrollView::OnFrame() {
  if (Input::Wheel() != 0 && touch_ == Touch::None && IsUnderPointer()) OnWheel(Input::Wheel());
  if (Input::Pressed() && velocity_ != 0 && IsUnderPointer()) velocity_ = 0;
  if (!IsDragging()) Drift(Time::UnscaledDelta());
  // A press on a racing list only stops it.
  group_->blocksPointer = IsDragging() || std::abs(velocity_) < kFlick;
}

void ScrollView::OnWheel(float notches) { GlideTo(goal_.value_or(offset_) - notches * wheelStep); }

bool ScrollView::IsUnderPointer() const {
  // A hit on something inside the content counts as well, while a touchable lying over the list
  // keeps the wheel and the press from it.
  const Touchable* hit = Ui::HitTest(Input::Position());
  return hit && (hit == this || hit->Owner().IsUnder(*content_));
}

float ScrollView::PointerAlong(Vec2 position) const {
  const Vec2 local = LocalPoint(position);
  // Signed so that it grows with the offset: a finger moving up, or to the left, scrolls onwards.
  return IsVertical() ? local.y : -local.x;
}

void ScrollView::OnPointerDown(const PointerEvent& event) {
  touch_ = Touch::Pressed;
  pointer_ = PointerAlong(event.pressPosition);
  velocity_ = 0;
}

void ScrollView::OnPointerDrag(const PointerEvent& event) {
  if (touch_ == Touch::None) return;
  const float seconds = Time::UnscaledDelta();
  const float limit = MostGive();
  const float pointer = PointerAlong(event.position);
  const float moved = pointer - pointer_;
  if (touch_ == Touch::Pressed) {
    if (std::abs(moved) < kSlop) return;
    touch_ = Touch::Dragging;
    goal_.reset();
    // The slop is not made up for, or the content would leap.
    pulled_ = InRange(offset_) + PullFor(offset_ - InRange(offset_), limit) - std::copysign(kSlop, moved);
    dragBegan();
  }
  pointer_ = pointer;
  pulled_ = elastic ? pulled_ + moved : InRange(pulled_ + moved);
  // Blends in the newest speed by time, not by frame: at 60 frames a second about 0.61 of the
  // earlier value stays. A frame of no length would divide by zero.
  if (seconds > 0) velocity_ = Lerp(moved / seconds, velocity_, Decay(kForgetting, seconds));
  Place(InRange(pulled_) + Give(pulled_ - InRange(pulled_), limit));
}

void ScrollView::Release() {
  // Clearing the touch first means that `dragEnded` is called once for a drag, and not at all for
  // a press that never became one.
  if (std::exchange(touch_, Touch::None) != Touch::Dragging) return;
  // RestingPlace reads the velocity, which GlideTo then clears, so the order matters.
  if (const std::optional<float> place = RestingPlace()) GlideTo(*place);
  if (!coasts || offset_ != InRange(offset_)) velocity_ = 0;
  dragEnded();
}

void ScrollView::Drift(float seconds) {
  if (goal_) {
    // Clamped again each frame, since the range may have changed after the goal was set.
    const float goal = InRange(*goal_);
    Place(Approach(offset_, goal, seconds));
    if (offset_ == goal) goal_.reset();
    return;
  }
  const float rate = offset_ == InRange(offset_) ? kFriction : kBrake;
  // The exact distance covered under decaying speed, so that frame rate does not change where a
  // list stops: 1000 a second with friction 2.6 coasts about 385 in all.
  float offset = offset_ + velocity_ * (1 - Decay(rate, seconds)) / rate;
  velocity_ *= Decay(rate, seconds);

  const float end = InRange(offset);
  if (std::abs(velocity_) < kSlowest || (!elastic && offset != end)) velocity_ = 0;
  Place(std::clamp(Approach(offset, end, seconds), end - MostGive(), end + MostGive()));
}

void ScrollView::Place(float offset) {
  if (std::exchange(offset_, offset) == offset) return;
  content_->At(IsVertical() ? Vec2(0, offset) : Vec2(-offset, 0));
}

void ScrollSnap::GlideToPage(int page) { GlideTo(Choose(page)); }
void ScrollSnap::JumpToPage(int page) { JumpTo(Choose(page)); }
void ScrollSnap::OnWheel(float notches) { GlideToPage(page_ + (notches > 0 ? -1 : 1)); }

std::optional<float> ScrollSnap::RestingPlace() {
  const float pages = Offset() / std::max(ViewLength(), 1.0f);
  // A slow release at 1.4 pages goes back to page 1; a flick onwards from there goes to page 2.
  if (std::abs(Velocity()) < kFlick) return Choose(static_cast<int>(std::round(pages)));
  return Choose(static_cast<int>(Velocity() > 0 ? std::ceil(pages) : std::floor(pages)));
}

float ScrollSnap::Choose(int page) {
  LineUp();
  page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
  // The page is stored before the call, so a listener sees the new one, and if it chooses another
  // page, that one decides the offset returned.
  if (std::exchange(page_, page) != page) pageChanged(page);
  return page_ * ViewLength();
}

void ScrollSnap::LineUp() {
  const float length = ViewLength();
  if (std::abs(Length() - length * PageCount()) < 0.01f) return;
  // Has to come before JumpToPage, which gets back here through Choose: the check above then finds
  // the length right and ends the recursion.
  SetLength(length * PageCount());
  for (int i = 0; i < PageCount(); ++i) {
    const float middle = (i + 0.5f) * length;
    Content()
        .Child(i)
        .Anchor(IsVertical() ? kTop : kLeft)
        .Pivot(kCentre)
        .Size(Owner().Size())
        .At(IsVertical() ? Vec2(0, -middle) : Vec2(middle, 0));
  }
  JumpToPage(page_);
}

float ScrollBar::ThumbShare() const {
  const float track = view_->IsVertical() ? Owner().Size().y : Owner().Size().x;
  // With nothing to scroll, or a track no longer than the shortest thumb, the thumb fills the
  // track.
  if (view_->Range() <= 0 || track <= shortestThumb) return 1;
  // A view of 300 on content of 1200 asks for 0.25, but a shortest thumb of 60 on a track of 200
  // raises that to 0.3.
  return std::max(view_->ViewLength() / view_->Length(), shortestThumb / track);
}

void ScrollBar::OnPointerDrag(const PointerEvent& event) {
  const Rect& track = Owner().Box();
  const Vec2 at = (LocalPoint(event.position) - track.min) / track.Size();
  // The thumb's middle stays half a thumb from either end: with a share of 0.2, the track from 0.1
  // to 0.9 covers the whole scroll.
  const float margin = ThumbShare() / 2;
  view_->JumpToFraction(InverseLerp(margin, 1 - margin, view_->IsVertical() ? 1 - at.y : at.x));
}

void ScrollBar::OnLateFrame() {
  const float share = ThumbShare();
  const float from = view_->Fraction() * (1 - share);
  if (view_->IsVertical()) {
    thumb_->Anchor({0, 1 - from - share}, {1, 1 - from});
  } else {
    thumb_->Anchor({from, 0}, {from + share, 1});
  }
  // The anchors alone span the thumb, so it gets no size beyond them.
  thumb_->Size(0, 0);
}
