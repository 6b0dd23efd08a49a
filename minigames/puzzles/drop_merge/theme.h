#pragma once

#include <array>

namespace Pelquin::Merge {

enum class ThemeMerge { Fruit_0, BrainRot_1, BrainRot_2 };

enum class Booster { DeleteSmall, DeleteOne, UpSize, Vibra };
inline constexpr int kBoosterCount = 4;

// What each theme stores its game under, and the ad placements it asks for.
struct ThemeNames {
  const char* boardFile;
  const char* countKey;
  const char* readyKey;
  const char* scoreKey;
  const char* bestKey;
  const char* tutorialKey;
  const char* dayKey;
  std::array<const char*, kBoosterCount> freeUseKeys;  // by Booster

  const char* inGameAd;
  const char* resetAd;
  const char* reviveAd;
  std::array<const char*, kBoosterCount> boosterAds;
};

const ThemeNames& NamesOf(ThemeMerge theme);

}  // namespace Pelquin::Merge
