#pragma once

#include <optional>

#include "engine/render/drawable.h"
#include "engine/ui/touchable.h"

// A window on something longer than its object's box. The finger drags it, also from a button inside; it
// coasts, gives at both ends and follows the wheel. It runs on unscaled time.
//
//   auto& view = panel.Add("list").Stretch().With<ScrollView>();
//   view.Content().Add("row").Anchor(kTop).At(0, -100);
//   view.SetLength(4000);
class ScrollView : public Touchable {
 public:
  enum class Axis { Vertical, Horizontal };

  explicit ScrollView(Axis axis = Axis::Vertical) : axis_(axis) {}

  bool coasts = true;
  bool elastic = true;    // false: the ends are hard stops
  float wheelStep = 220;  // how far a notch scrolls

  Event<> dragBegan;
  Event<> dragEnded;

  // What scrolls. It spans the view across, and begins at its top or left edge.
  Object& Content() const { return *content_; }
  // Sizes the content along the axis, unless a layout does.
  void SetLength(float length);
  float Length() const { return Along(content_->Size()); }
  float ViewLength() const { return Along(Owner().Size()); }
  bool IsVertical() const { return axis_ == Axis::Vertical; }

  // How far it is scrolled from the top or left: 0 to Range, and a little beyond while it gives.
  float Offset() const { return offset_; }
  float Range() const { return std::max(0.0f, Length() - ViewLength()); }
  float Fraction() const { return InverseLerp(0, Range(), offset_); }
  float Velocity() const { return velocity_; }  // of the offset, a second

  // Each keeps within the range, and ends any coasting.
  void JumpTo(float offset);
  void JumpToFraction(float fraction) { JumpTo(fraction * Range()); }
  void GlideTo(float offset);

  bool IsDragging() const { return touch_ == Touch::Dragging; }
  bool IsMoving() const { return IsDragging() || goal_ || velocity_ != 0 || offset_ != InRange(offset_); }

  void OnAttach() override;
  void OnDisable() override;
  void OnFrame() override;
  bool TakesDrag(const PointerEvent&) const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { Release(); }

 protected:
  virtual void OnWheel(float notches);
  // Where a released drag should come to rest; nothing lets it coast.
  virtual std::optional<float> RestingPlace() { return std::nullopt; }

 private:
  enum class Touch { None, Pressed, Dragging };

  float Along(Vec2 size) const { return IsVertical() ? size.y : size.x; }
  float InRange(float offset) const { return std::clamp(offset, 0.0f, Range()); }
  bool IsUnderPointer() const;
  float PointerAlong(Vec2 position) const;
  float MostGive() const;
  void Release();
  void Drift(float seconds);
  void Place(float offset);

  Axis axis_;
  Ref<Object> content_;
  Ref<Group> group_;
  Touch touch_ = Touch::None;
  float pointer_ = 0;  // PointerAlong at the press, then in the last frame of the drag
  float pulled_ = 0;   // the offset that the finger asks for, before the ends resist
  float offset_ = 0;
  float velocity_ = 0;
  std::optional<float> goal_;
};

// A scroll view that comes to rest on whole pages. The content's children are the pages: it lines them up,
// each the size of the view.
class ScrollSnap : public ScrollView {
 public:
  explicit ScrollSnap(Axis axis = Axis::Horizontal) : ScrollView(axis) {}

  Event<int> pageChanged;

  int Page() const { return page_; }
  int PageCount() const { return Content().ChildCount(); }
  void GlideToPage(int page);
  void JumpToPage(int page);

  void OnLateFrame() override { LineUp(); }

 private:
  void OnWheel(float notches) override;
  std::optional<float> RestingPlace() override;
  void LineUp();
  float Choose(int page);  // gives its offset

  int page_ = 0;
};

// Shows where a scroll view stands: its object is the track, which `thumb` slides along. Dragging the track
// scrolls the view.
class ScrollBar : public Touchable {
 public:
  ScrollBar(ScrollView& view, Object& thumb) : view_(view), thumb_(thumb) { keepsDrag = true; }

  float shortestThumb = 80;

  void OnPointerDrag(const PointerEvent& event) override;
  void OnLateFrame() override;

 private:
  float ThumbShare() const;  // of the track's length

  Ref<ScrollView> view_;
  Ref<Object> thumb_;
};
