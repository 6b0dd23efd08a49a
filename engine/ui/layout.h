#pragma once

#include <climits>

#include "engine/scene/object.h"

// Lines up its object's active children by their boxes, from the top left, and keeps them so as they come, go
// and change size. It sets their positions, so tween those on a grandchild; scale is left alone.
//
//   stars.With<Layout>(Layout::kRow, 20);
//   cards.With<Layout>(2, Vec2(36, 40)).fitsContent = true;
class Layout : public Component {
 public:
  static constexpr int kRow = INT_MAX;
  static constexpr int kColumn = 1;

  explicit Layout(int columns, float spacing = 0) : Layout(columns, Vec2(spacing)) {}
  Layout(int columns, Vec2 spacing) : columns(columns), spacing(spacing) {}

  int columns;  // children to a line
  Vec2 spacing;
  Vec2 padding{0};           // inside the box, on both sides
  Vec2 cellSize{0};          // if not zero, every child is given this size
  Vec2 align = kCentre;      // of the lines in the box, and of each child in its line
  bool fitsContent = false;  // the box takes the content's size, along each axis on which it is not stretched

  // Does now, also for the layouts below, what otherwise happens late in each frame.
  void Arrange();

  void OnEnable() override { Arrange(); }
  void OnLateFrame() override { PlaceChildren(); }

 private:
  struct Line {
    int count = 0;
    Vec2 size{0};
  };

  Vec2 Measure();
  void PlaceChildren();

  std::vector<Object*> shown_;  // scratch, kept for its memory
  std::vector<Line> lines_;
};
