#pragma once

#include "engine/render/sprite.h"

namespace Renderer {

// The frame as last recorded, without the letterbox. In a routine, await EndOfFrame first.
Picture ReadScreen();

// For the App. Record turns the scenes into a draw list, without GL, and returns its number of draw calls;
// Submit hands that list to the driver.
void Start();
int Record();
void Submit();

}  // namespace Renderer
