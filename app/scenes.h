#pragma once

#include "engine/scene/scene.h"

namespace Pelquin {

// The first scene: the logo and the loading bar, and the services that must be there before all else.
void BuildSplash(Scene& scene);

// The scene that lasts for the run: the managers, the camera and the shell's screens.
void BuildMaster(Scene& scene);

}  // namespace Pelquin
