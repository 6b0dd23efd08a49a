#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/scroll_view.h"

// A scroll view of any number of rows that keeps only those in sight, and fills them anew as they come round.
class RecyclingList : public ScrollView {
 public:
  // Where the rows come from. The list gives each row its box: the view's breadth by the row's size.
  struct Source {
    int count = 0;
    std::function<float(int index)> size;
    Template<> make;
    std::function<void(Object& row, int index)> fill;
  };

  using ScrollView::ScrollView;

  // Empty space before the first row and after the last.
  float paddingStart = 0;
  float paddingEnd = 0;

  // Fills every row afresh, scrolled to the start. Rows made earlier are used again, so `make` must not
  // change.
  void Reload(Source source);
  // Scrolls so that the row is in the middle, as far as the ends allow.
  void JumpToRow(int index);
  // Null while that row is out of sight.
  Object* Row(int index) const;

  void OnLateFrame() override { Recycle(); }

 private:
  void Recycle();
  void Show(int index);
  void Shelve(Object& row);

  Source source_;
  std::vector<float> edges_{0};  // row i lies between edges i and i + 1
  std::map<int, Ref<Object>> shown_;
  std::vector<Ref<Object>> spare_;
};
