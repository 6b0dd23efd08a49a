#pragma once

#include "engine/scene/object.h"

// The scenery of the shell's screens.

class Drawable;
class Gradient;
class Image;

// Fills `parent`, a whole screen, with a blend of two colours under drifting toys. What is behind it is
// neither drawn nor touched.
Gradient& AddWallpaper(Object& parent, Color top, Color bottom);

// Keeps `backdrop` from drawing where the opaque part of `cover`, drawn over it, hides it: the shelves of a
// screen over its wallpaper. While the cover is faded, turned against the backdrop or gone, all of the
// backdrop is drawn.
void HideUnder(Image& cover, Drawable& backdrop);

// The same with a sunny sky and drifting clouds. Its turning rays (`rays`) are drawn with the sky, in one
// layer, and must stay on it.
void AddSky(Object& parent);

// A slowly turning sunburst.
Object& AddRays(Object& parent, float diameter, Color color);

// Dims `screen`, and pops up a panel with a ribbon across its top edge. Returns the panel.
Object& AddPopupPanel(Object& screen, std::string title, Vec2 size);

// A glum cloud that drips for 150 below it.
Object& AddRainCloud(Object& parent);

// The game's name, about 900 wide and 420 high.
Object& AddLogo(Object& parent);

// The mascot juggling on its island; the origin is at its feet.
Object& AddJuggler(Object& parent);
