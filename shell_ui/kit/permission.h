#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/ref.h"
#include "platform/prompts.h"

namespace Pelquin {

// Answers at once if the permission is held, and otherwise after the prompt, unless `owner` is gone by then.
// The pause that the prompt causes brings no app-open ad.
void AskPermission(Entity& owner, std::string_view permission, std::function<void(bool granted)> answer);

}  // namespace Pelquin
