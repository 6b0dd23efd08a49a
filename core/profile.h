#pragma once

#include <string_view>

namespace Pelquin {

// The player's purse. A negative amount spends; `analytic` says where it came from and is not used.
class Profile {
 public:
  int GetGold() const;
  int GetKey() const;
  void AddGold(int goldBonus, std::string_view analytic);
  void AddKey(int amount, std::string_view analytic);
};

}  // namespace Pelquin
