#include "engine/base/log.h"

#include <gtest/gtest.h>

TEST(Log, TheGameSwitchesItOffUnlessADeveloperAskedForIt) {
  Log::SetAsked(true);
  Log::SetEnabled(false);  // as the game manager does when it wakes
  EXPECT_TRUE(Log::IsEnabled());
  Log::SetAsked(false);
  EXPECT_FALSE(Log::IsEnabled());
  Log::SetEnabled(true);
  EXPECT_TRUE(Log::IsEnabled());
  Log::SetEnabled(false);
  EXPECT_FALSE(Log::IsEnabled());
  Log::SetEnabled(true);
}
