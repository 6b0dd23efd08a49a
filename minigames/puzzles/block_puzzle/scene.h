/*
 * Declares the block puzzle's builder, which takes its Scene by reference.
 */
#pragma once

class Scene;

namespace BlockPuzzle {

void BuildScene(Scene& scene);

}
