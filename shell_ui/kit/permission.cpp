/*
 * Passes on a permission's answer, holding the owner by a reference that a late reply checks
 * first.
 */
#include "shell_ui/kit/permission.h"

#include "core/helper.h"
#include "platform/platform.h"

namespace Pelquin {

void AskPermission(Entity& owner, std::string_view permission, std::function<void(bool)> answer) {
  Platform::Permissions& permissions = *Platform::Get().permissions;
  if (permissions.IsGranted(permission)) return answer(true);
  // Set before the request, so that it already stands when the prompt pauses the app.
  Utilities::Helper::IsPausePermission() = true;
  permissions.Request(permission, [owner = Ref(owner), answer = std::move(answer)](bool granted) {
    if (owner) answer(granted);
  });
}

}  // namespace Pelquin
