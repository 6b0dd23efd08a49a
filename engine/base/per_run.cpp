/*
 * Runs the registered releases, the last registered first, until none is left.
 */
#include "engine/base/per_run.h"

#include <vector>

namespace {
std::vector<void (*)()> releases;
}

void RunDetail::AtEnd(void (*release)()) { releases.push_back(release); }

void RunDetail::End() {
  while (!releases.empty()) {
    const auto release = releases.back();
    // Popped before the call, since a release may register another.
    releases.pop_back();
    release();
  }
}
