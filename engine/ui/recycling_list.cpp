/*
 * Gives objects only to the rows in or near the view. Reload adds the row sizes up into edges, and
 * Recycle searches those for the range in sight. Rows that left it are shelved before new ones are
 * shown, so that the same objects can serve again.
 */
#include "engine/ui/recycling_list.h"

namespace {

// Rows this near the view are kept too, since a badge or a shadow may reach past its row.
constexpr float kMargin = 60;

}  // namespace

void RecyclingList::Reload(Source source) {
  for (const auto& [index, row] : std::exchange(shown_, {})) Shelve(*row);
  source_ = std::move(source);
  edges_ = {paddingStart};
  for (int i = 0; i < source_.count; ++i) edges_.push_back(edges_.back() + source_.size(i));
  SetLength(edges_.back() + paddingEnd);
  JumpTo(0);
  Recycle();
}

void RecyclingList::JumpToRow(int index) {
  // A row from 400 to 500 in a view of 300 wants the offset (900 - 300) / 2 = 300. An index
  // without a row makes `at` throw.
  JumpTo((edges_.at(index) + edges_.at(index + 1) - ViewLength()) / 2);
  Recycle();
}

Object* RecyclingList::Row(int index) const {
  const auto found = shown_.find(index);
  return found == shown_.end() ? nullptr : found->second.Get();
}

void RecyclingList::Recycle() {
  // With edges 0, 100 and 250, offset 120 falls in row 1. Before the first edge this gives -1 and
  // past the last one the row count, hence the clamping below; with no rows, `last` is -1 and
  // nothing is shown.
  const auto rowAt = [&](float offset) {
    return static_cast<int>(std::ranges::upper_bound(edges_, offset) - edges_.begin()) - 1;
  };
  const int first = std::max(rowAt(Offset() - kMargin), 0);
  const int last = std::min(rowAt(Offset() + ViewLength() + kMargin), source_.count - 1);

  std::erase_if(shown_, [&](const auto& entry) {
    if (entry.first >= first && entry.first <= last) return false;
    Shelve(*entry.second);
    return true;
  });
  for (int index = first; index <= last; ++index) {
    if (!shown_.contains(index)) Show(index);
  }
}

void RecyclingList::Show(int index) {
  if (spare_.empty()) spare_.emplace_back(Spawn(source_.make, Content()));
  Object& row = *spare_.back();
  spare_.pop_back();
  shown_[index] = row;

  const float size = edges_[index + 1] - edges_[index];
  const float middle = edges_[index] + size / 2;
  if (IsVertical()) {
    row.Anchor(kTopLeft, kTopRight).Size(0, size).At(0, -middle);
  } else {
    row.Anchor(kBottomLeft, kTopLeft).Size(size, 0).At(middle, 0);
  }
  // Tree order follows row order, so that rows overlap the same way however the list got here.
  const auto next = shown_.upper_bound(index);
  // The furthest row stays in front; any other then takes the place of the next shown row.
  row.BringToFront();
  if (next != shown_.end()) row.SetSiblingIndex(next->second->SiblingIndex());
  row.SetActive(true);
  source_.fill(row, index);
}

void RecyclingList::Shelve(Object& row) {
  row.SetActive(false);
  spare_.emplace_back(row);
}
