/*
 * Starts the game from a table of levels. The table is sorted by level, its names and icons are
 * copied into the platform's promotions, and it is then handed to GameBuild with the two scene
 * builders. The recipes for the shared singletons are registered after that, so that both are in
 * place before the splash scene is loaded.
 */
#include "app/launch.h"

#include "app/catalogue.h"
#include "app/scenes.h"
#include "core/material_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/templates.h"
#include "minigames/shared/kovra/tickets.h"
#include "platform/platform.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/rate_popup.h"

namespace Pelquin {
namespace {

template <class T>
void RegisterSingleton(Template<> recipe) {
  Templates::Register(std::string(T::kSingleton.Name), std::move(recipe));
}

void RegisterTemplates() {
  RegisterSingleton<SoundManager>([](Object& parent) -> Object& { return AddSoundManager(parent).Owner(); });
  RegisterSingleton<UI::PopupDialogCanvas>(UI::AddPopupDialog);
  RegisterSingleton<UI::WaitingCanvas>(UI::AddWaitingCanvas);
  RegisterSingleton<UI::PopupRateGame>(UI::AddRatePopup);
  Templates::Register(ExtraMaterialManager::kAddress, AddMaterialManager);
  RegisterSingleton<Minigame::Kovra::TicketManager>(Minigame::Kovra::AddTicketManager);
}

}  // namespace

void Launch() { Launch(Catalogue()); }

void Launch(std::vector<LevelEntry> levels) {
  // The catalogue's own order must not decide anything.
  std::ranges::sort(levels, {}, &LevelEntry::level);
  // Has to run before the next statement, which moves `levels` away. Being after the sort, it adds
  // the promotions in level order.
  for (const LevelEntry& level : levels) Platform::Get().promotions.push_back({level.name, level.icon});
  GameBuild::Get() = {.splash = BuildSplash, .master = BuildMaster, .levels = std::move(levels)};
  RegisterTemplates();
  Scenes::Load("SplashScene", BuildSplash);
}

}  // namespace Pelquin
