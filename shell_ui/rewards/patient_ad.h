#pragma once

#include <functional>
#include <string>

#include "engine/scene/ref.h"

namespace Pelquin::UI {

// Asks for a rewarded ad behind the waiting overlay, and goes on asking for two seconds before it tells the
// player that there is none. It ends with `owner`, which need not be active.
void ShowAdPatiently(Entity& owner, std::string placement, std::function<void()> onRewarded);

}  // namespace Pelquin::UI
