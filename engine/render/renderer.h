#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"

class Object;

namespace Render {
class PixelReading;
class Surface;
}  // namespace Render

namespace Renderer {

// The frame as last recorded, without the letterbox. In a routine, await EndOfFrame first.
Picture ReadScreen();
// The same without what the device lays over the game, such as ads, as a Sprite::CopyTarget. The pixels stay
// in the driver, so that this costs a frame little more than drawing it twice: Read them only when needed.
// There is one such target at a time, and each capture overwrites it; once no picture of it has been held or
// drawn for kUnheldCaptureFramesKept frames, it is given back until the next capture. Given `from`, it is
// what lies under that: without it, all that is drawn after it and, unless `withMarked`, all that is marked
// NotInStill, as a Still shows it. For a `from` of the device's own, what the device lays under it is a part
// of that.
Sprite CaptureGame(const Object* from = nullptr, bool withMarked = false);
// How many captures have been taken in the run: a picture that one returned holds what it did only as long
// as this stays the same.
int Captures();
// The pixels of a Sprite::CopyTarget or RenderTarget; blank without drawing.
Picture Read(const Sprite& target);
// The same without holding up the frame, as it was when asked for: call the reading's Advance once a frame
// until it is through, taking a band of rows each time. Null for a sprite that is neither. The capture target
// that it reads is handed over to it, as by KeepCapture.
std::unique_ptr<Render::PixelReading> ReadLater(const Sprite& target);
// Hands the capture target, as the latest capture left it, over to the caller, so that the next capture is
// made into a new one: for two pictures at once, such as a screen fading over what lies under it.
Sprite KeepCapture();

// For the App. Record turns the scenes into a draw list, without GL, and returns its number of draw calls;
// Submit hands that list to the driver. With `underCovers`, what lies behind something that covers the screen
// is recorded too, though hidden, so that its art is uploaded ahead of being shown.
void Start();  // throws std::runtime_error if drawing is wanted and there is no GL
int Record(bool underCovers = false);
// How many screens the recorded frame fills, which takes working out: for the benches and tests.
float Fill();
// Who fills how much of a frame: the path of each object that draws, empty for what the renderer draws of its
// own, and its share in screens, most first.
using FillShares = std::vector<std::pair<std::string, float>>;
// Has Fill share out the fill of each frame that fills more than `screens`, which is slow: for the benches.
void ExplainFillOver(float screens);
// Those of the latest such frame since the last call.
FillShares TakeFillShares();
void Submit();
// In place of Submit for a frame that nobody sees: only uploads the textures that it would need.
void Upload();
// Art that no frame has shown for this many frames in a row, such as a screen's that is not up, is given
// back until it is next shown.
inline constexpr int kUnseenFramesKept = 120;
// The capture target, as large as the screen, goes sooner: a moment that takes a picture, such as the
// curtain's, holds it throughout, and the next is seldom near.
inline constexpr int kUnheldCaptureFramesKept = 8;
// Gives back the memory of the art that the recorded frame does not show, at once or once as many frames
// before it have not shown it either. The App calls it once a frame, and at once as a frame that loads a
// scene begins.
void ReleaseUnused(int unseenFrames = 0);
// Whether texture memory was given back since the last call.
bool TakeReleased();
// This thread's time in the driver since the last call, in milliseconds: for the App's account of a frame.
double TakeDriverMilliseconds();

// The window, or its hidden stand-in. Not with App::Drawing::Never.
Render::Surface& GetSurface();

}  // namespace Renderer
