/*
 * Declares one function, BuildScene, which works on the caller's Scene by reference.
 */
#pragma once

class Scene;

namespace OnelineGame {

void BuildScene(Scene& scene);

}
