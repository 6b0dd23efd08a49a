#pragma once

// Haptics, while the player's vibration setting is on.
namespace Vibration {

void Vibrate(int milliseconds);
void Vibrate();  // for the device's usual length

}  // namespace Vibration
