#pragma once

#include <string>

#include "shell_ui/kit/level_kit.h"

namespace Pelquin {

// What most scene builders start from: the kit, the game's stage and its component there.
template <class Game>
struct GameStage {
  LevelKit& kit;
  Object& stage;
  Game& game;
};

// Adds the kit, a stage named `name` with the backdrop, and the game's component on the stage, holding the
// kit already. `Game` has a `Ref<LevelKit> kit`.
//
//   auto [kit, stage, game] =
//       AddGameStage<AnimalTooth>(scene, "AnimalTooth", tuning.kit, tuning.backdrop, px);
template <class Game>
GameStage<Game> AddGameStage(Scene& scene, std::string name, const KitSetup& setup, const Backdrop& backdrop,
                             Pixels px) {
  LevelKit& kit = AddKit(scene, setup);
  Object& stage = AddStage(scene, std::move(name));
  AddBackdrop(stage, backdrop, px);
  auto& game = stage.With<Game>();
  game.kit = kit;
  return {kit, stage, game};
}

}  // namespace Pelquin
