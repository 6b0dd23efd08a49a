/*
 * Breaks the active children into lines, measures them and sets their positions in the box.
 * Measure fills `shown_` and `lines_`, and PlaceChildren then walks the two in step, so each pass
 * has to measure first.
 */
#include "engine/ui/layout.h"

void Layout::Arrange() {
  // Innermost first, since a fitted box is what its parent measures.
  const std::vector<Layout*> layouts = Owner().AllBelow<Layout>();
  for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
    if ((*layout)->IsEnabled()) (*layout)->PlaceChildren();
  }
}

Vec2 Layout::Measure() {
  shown_.clear();
  lines_.clear();
  for (int i = 0; i < Owner().ChildCount(); ++i) {
    Object& child = Owner().Child(i);
    if (!child.IsActiveSelf() || child.IsDoomed()) continue;
    if (cellSize != Vec2(0)) child.Size(cellSize);
    // Starting at minus one spacing cancels the one added before the first child: two children 50
    // wide, 10 apart, come to -10 + 60 + 60 = 110.
    if (lines_.empty() || lines_.back().count >= columns) lines_.push_back({.size = {-spacing.x, 0}});
    Line& line = lines_.back();
    ++line.count;
    line.size = {line.size.x + spacing.x + child.Size().x, std::max(line.size.y, child.Size().y)};
    shown_.push_back(&child);
  }
  Vec2 content(0, lines_.empty() ? 0 : -spacing.y);
  for (const Line& line : lines_)
    content = {std::max(content.x, line.size.x), content.y + spacing.y + line.size.y};
  return content;
}

void Layout::PlaceChildren() {
  Object& owner = Owner();
  const Vec2 content = Measure();
  if (fitsContent) {
    // On an axis where the anchors are apart the size set is kept, since there the parent decides
    // the box.
    const auto stretched = glm::notEqual(owner.Anchors().Size(), Vec2(0));
    owner.Size(glm::mix(content + 2.0f * padding, owner.SizeSet(), stretched));
  }

  const Rect box = owner.Box();
  const Vec2 spare = box.Size() - 2.0f * padding - content;
  // With 100 to spare, an `align` of 0.5 leaves 50 on each side.
  const Vec2 bottomLeft = box.min + padding + spare * align;
  float top = bottomLeft.y + content.y;
  auto child = shown_.begin();
  for (const Line& line : lines_) {
    // A grid's last line stays in its columns; single children line up by `align`.
    float left = bottomLeft.x + (columns == kColumn ? (content.x - line.size.x) * align.x : 0);
    for (int i = 0; i < line.count; ++i, ++child) {
      Object& object = **child;
      const Vec2 size = object.Size();
      const Vec2 corner(left, top - line.size.y + (line.size.y - size.y) * align.y);
      // A position counts from the child's anchor point, so that point is taken off the place in
      // the box where the pivot should land.
      object.At(corner + size * object.Pivot() - box.At(object.Anchors().At(object.Pivot())));
      left += size.x + spacing.x;
    }
    top -= line.size.y + spacing.y;
  }
}
