/*
 * Compares the engine's time to draw 5,000 drifting, turning sprites with that of a bare GL loop
 * drawing the same quads. Both sides start from copies of the same motions and take equal steps,
 * the engine through `Drifter` components and the loop in `Floor::Frame`. Their frames alternate
 * in one context. Finally the two pictures are compared, so that the medians stand for the same
 * work.
 */
#include "tools/bench/sprites.h"

#include <GLES3/gl3.h>

#include <chrono>

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_view.h"
#include "tools/harness/driver.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kSide = 16;  // pixels
constexpr Vec2i kWindow(540, 960);
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 600;

// In window pixels from the middle.
struct Motion {
  Vec2 position, velocity;
  float angle, spin;

  void Advance(float seconds) {
    position += velocity * seconds;
    angle += spin * seconds;
    // The speed is pointed back at the middle, not just flipped. At x = 271, past the edge at 270,
    // a speed of 100 becomes -100, and stays -100 if the sprite is still outside on the next
    // frame.
    for (int axis = 0; axis < 2; ++axis) {
      if (std::abs(position[axis]) > kWindow[axis] / 2)
        velocity[axis] = std::copysign(velocity[axis], -position[axis]);
    }
  }
};

class Drifter : public Component {
 public:
  explicit Drifter(const Motion& motion) : motion_(motion) {}

  void OnFrame() override {
    // `Floor` steps by `Driver::kFrameSeconds`; the pictures match at the end only if this step is
    // the same.
    motion_.Advance(Time::Delta());
    Owner().At(motion_.position).SetAngle(motion_.angle);
  }

 private:
  Motion motion_;
};

// A disc with a quarter in another colour, so that turning shows.
Picture Ball() {
  Picture picture{Vec2i(kSide)};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Measured from the pixel's centre, so each axis runs from -7.5 to 7.5. A corner pixel is
      // about 10.6 from the middle, beyond the radius of 8, and stays transparent.
      const Vec2 fromMiddle = Vec2(x, y) + 0.5f - kSide / 2.0f;
      const uint32_t color = fromMiddle.x > 0 && fromMiddle.y > 0 ? 0xff735dff : 0xff3cc9ff;
      picture.pixels.push_back(glm::length(fromMiddle) < kSide / 2 ? color : 0);
    }
  }
  return picture;
}

// The least that draws these quads, into the framebuffer and with the blending that the engine leaves set.
// Its GL objects go with the context.
class Floor {
 public:
  Floor(std::vector<Motion> motions, const Picture& picture)
      : motions_(std::move(motions)), corners_(4 * kSprites) {
    Attach(GL_VERTEX_SHADER, R"(#version 300 es
      layout(location = 0) in vec4 corner;
      out vec2 uv;
      void main() { gl_Position = vec4(corner.xy, 0, 1); uv = corner.zw; })");
    Attach(GL_FRAGMENT_SHADER, R"(#version 300 es
      precision highp float;
      uniform sampler2D picture;
      in vec2 uv;
      out vec4 result;
      void main() { result = texture(picture, uv); })");
    glLinkProgram(program_);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
    // The default filter expects mipmaps; with only level 0 uploaded, the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Two triangles for each quad share its four corners. The highest index is 19,999, which fits
    // 16 bits; that holds up to 16,384 sprites.
    std::vector<uint16_t> indices;
    for (int quad = 0; quad < kSprites; ++quad) {
      for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * quad + corner);
    }
    GLuint indexBuffer = 0;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer);
    // Bound before the index buffer, because the vertex array records that binding and `Frame`
    // relies on it.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // One vec4 per corner: the position in xy, the texture coordinates in zw.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  }

  void Frame() {
    // Window pixels from the middle to clip space: x = 270 becomes 270 * 2 / 540 = 1.
    const Vec2 toView = 2.0f / Vec2(kWindow);
    glm::vec4* corner = corners_.data();
    for (Motion& motion : motions_) {
      motion.Advance(Driver::kFrameSeconds);
      // Half a side along the sprite's own axes: when `right` is (8, 0), `up` is (0, 8). The lower
      // corners take v = 1, as the picture's first row is its top.
      const Vec2 right = Direction(motion.angle) * (kSide / 2.0f), up(-right.y, right.x);
      *corner++ = {(motion.position - right - up) * toView, 0, 1};
      *corner++ = {(motion.position + right - up) * toView, 1, 1};
      *corner++ = {(motion.position + right + up) * toView, 1, 0};
      *corner++ = {(motion.position - right + up) * toView, 0, 0};
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The engine draws between these frames, so the state is bound anew each time.
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, std::span(corners_).size_bytes(), corners_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6 * kSprites, GL_UNSIGNED_SHORT, nullptr);
  }

 private:
  void Attach(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program_, shader);
  }

  std::vector<Motion> motions_;
  std::vector<glm::vec4> corners_;
  // Created as a member initializer, so a GL context must be current before a `Floor` is made.
  GLuint program_ = glCreateProgram();
  GLuint texture_ = 0, vertexArray_ = 0, vertexBuffer_ = 0;
};

double MillisecondsFor(auto&& frame) {
  const auto began = std::chrono::steady_clock::now();
  frame();
  // Waits until the GL work is done; otherwise the time would cover little more than issuing the
  // calls, and the rest could fall to the other side's turn.
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

double Median(std::vector<double> times) {
  std::ranges::sort(times);
  // Of an even count this is the upper of the two middle values: index 300 of 600. The list must
  // not be empty.
  return times[times.size() / 2];
}

std::vector<uint8_t> ReadFramebuffer() {
  std::vector<uint8_t> bytes(4 * kWindow.x * kWindow.y);
  glReadPixels(0, 0, kWindow.x, kWindow.y, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  return bytes;
}

// Compares the green channel alone, and allows a total difference below 1% of the floor's
// brightness. Two black pictures fail as well, since 0 >= 0.
void RequireAlike(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& floor) {
  double difference = 0, brightness = 0;
  for (size_t i = 0; i < ours.size(); i += 4) {
    difference += std::abs(ours[i + 1] - floor[i + 1]);
    brightness += floor[i + 1];
  }
  if (difference >= 0.01 * brightness)
    throw std::runtime_error("the engine and the floor drew different pictures");
}

}  // namespace

Json BenchSprites() {
  // Comes first, as it sets up the context that `Floor` and the GL calls below need.
  Driver driver({.size = kWindow, .draws = true});
  std::vector<Motion> motions(kSprites);
  for (Motion& motion : motions) {
    const auto within = [](float limit) { return Random::Range(-limit, limit); };
    motion = {
        {within(kWindow.x / 2), within(kWindow.y / 2)}, {within(120), within(120)}, within(180), within(360)};
  }

  const Picture ball = Ball();
  Scenes::Load("Sprites", [&](Scene& scene) {
    // Half the window's height as the camera's size makes one unit one pixel, the measure `Motion`
    // uses.
    scene.Add("camera").At(0, 0, -10).With<Camera>().size = kWindow.y / 2;
    const Sprite sprite = Sprite::FromPicture(ball);
    for (const Motion& motion : motions) {
      // Undoes the sprite's own pixels per unit, so that its 16 pixels span 16 units.
      Object& object = scene.Add("sprite").SetScale(sprite.PixelsPerUnit());
      object.With<SpriteView>(sprite);
      object.With<Drifter>(motion);
    }
  });
  Floor floor(motions, ball);
  const auto ourFrame = [&] {
    driver.Frames();
    Renderer::Submit();
  };

  // Turn and turn about, so that whatever else the machine is doing weighs on both alike.
  std::vector<double> ours, floors;
  // The frames below zero are drawn but not kept, so start-up costs stay out of the medians.
  for (int frame = -kWarmUpFrames; frame < kTimedFrames; ++frame) {
    const double ourTime = MillisecondsFor(ourFrame);
    const double floorTime = MillisecondsFor([&] { floor.Frame(); });
    if (frame < 0) continue;
    ours.push_back(ourTime);
    floors.push_back(floorTime);
  }

  // One more untimed step for each side, so both have taken 631. The engine's picture is read
  // before the floor draws over the same framebuffer.
  ourFrame();
  const std::vector<uint8_t> ourPicture = ReadFramebuffer();
  floor.Frame();
  RequireAlike(ourPicture, ReadFramebuffer());
  return Json::Object({{"ours_ms", Median(ours)}, {"floor_ms", Median(floors)}});
}
