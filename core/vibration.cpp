/*
 * Passes a vibration to the device only while a GameManager exists and its isVibration is set.
 */
#include "core/vibration.h"

#include "core/game_manager.h"
#include "platform/platform.h"

void Vibration::Vibrate(int milliseconds) {
  const auto game = Pelquin::GameManager::Instance();
  if (game && game->isVibration) Platform::Get().haptics->Vibrate(milliseconds);
}

void Vibration::Vibrate() { Vibrate(Platform::Haptics::kDefaultMilliseconds); }
