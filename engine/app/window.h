#pragma once

class App;

// Plays an App that draws every frame in its window until the player closes it or the game quits: turns the
// window's events into Input, pauses while it is minimised, and paces the frames.
void RunInWindow(App& app);
