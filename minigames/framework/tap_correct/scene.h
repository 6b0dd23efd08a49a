#pragma once

class Scene;

// Timing toys: something rides to and fro, and a tap stops it, on its target or not.
namespace Pelquin::TapCorrect {

void BuildBomb(Scene& scene);
void BuildDrill(Scene& scene);
void BuildRing(Scene& scene);

// The star variant's four looks.
void BuildBoba(Scene& scene);
void BuildPencil(Scene& scene);
void BuildCookie(Scene& scene);
void BuildNeedle(Scene& scene);

}  // namespace Pelquin::TapCorrect
