#pragma once

#include <string_view>

#include "core/equipment.h"
#include "engine/scene/object.h"

class Image;

// An item as a prize. One that the player owns already stands for its gold instead.
namespace Pelquin::UI::Prize {

bool IsOwned(const RewardEndGame& prize);

// Puts the item's icon, or the coin, into the image at its own size. True if it is the coin.
bool Show(Image& image, const RewardEndGame& prize);

// Unlocks and equips the item, or pays the gold.
void Grant(const RewardEndGame& prize, std::string_view source);

// Announces the item in the reward popup, and unlocks and equips it.
void Give(const RewardEndGame& prize);

// Adds gold, with the reward sound.
void Pay(int gold, std::string_view source);

// An image for Show.
Image& AddIcon(Object& object);

}  // namespace Pelquin::UI::Prize
