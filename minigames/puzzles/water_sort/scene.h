#pragma once

class Scene;

namespace WaterSort {

void BuildScene(Scene& scene);

}  // namespace WaterSort
