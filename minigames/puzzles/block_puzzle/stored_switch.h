#pragma once

#include "engine/storage/store.h"

namespace BlockPuzzle {

// A setting that is stored as 0 for on and 1 for off, so that a missing key means on.
struct StoredSwitch {
  std::string_view key;

  bool IsOn() const { return Store::GetInt(key) == 0; }

  // Turns `isOn` over, stores it and returns it.
  bool Flip(bool& isOn) const {
    isOn = !isOn;
    Store::SetInt(key, isOn ? 0 : 1);
    return isOn;
  }
};

}  // namespace BlockPuzzle
