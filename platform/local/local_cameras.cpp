/*
 * Turns webcam frames, or one still picture, into Pictures that a game loop can poll. For a
 * webcam, Play agrees on a format and starts a reader thread, which converts each frame and leaves
 * it in newest_. Poll swaps the latest one into shown_, which Frame returns without a lock because
 * the reader does not touch it. Stop ends the thread before it closes the device.
 */
#include "platform/local/local_cameras.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>

#include <mutex>
#include <thread>
#include <utility>

#include "engine/app/app.h"

namespace Platform {

namespace {

constexpr int kMostDevices = 16;
constexpr Vec2i kIdleSize{16, 16};
// The picture fills a phone-shaped window at most; more would only cost conversion and upload time.
constexpr Vec2i kLargestSize{1280, 720};

constexpr uint32_t kOpaque = 0xff000000;

Picture Black(Vec2i size) { return {size, std::vector<uint32_t>(size.x * size.y, kOpaque)}; }

// A camera also has nodes for its metadata, which capture nothing.
bool IsCaptureDevice(const std::string& path) {
  const int device = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
  if (device < 0) return false;
  v4l2_capability capability{};
  const bool answered = v4l2_ioctl(device, VIDIOC_QUERYCAP, &capability) == 0;
  v4l2_close(device);
  // The device_caps describe this one node, while capabilities cover the whole device with all its
  // nodes. Older drivers fill in only the latter.
  const uint32_t flags =
      capability.capabilities & V4L2_CAP_DEVICE_CAPS ? capability.device_caps : capability.capabilities;
  return answered && (flags & V4L2_CAP_VIDEO_CAPTURE);
}

// libv4l decodes whatever the camera sends inside read(), so reading has a thread of its own.
class V4lFeed : public CameraFeed {
 public:
  V4lFeed(std::string path, Vec2i requestedSize)
      : path_(std::move(path)), requestedSize_(glm::min(requestedSize, kLargestSize)) {}
  ~V4lFeed() override { V4lFeed::Stop(); }

  void Play() override {
    if (IsPlaying()) return;
    device_ = v4l2_open(path_.c_str(), O_RDWR | O_NONBLOCK);
    if (device_ < 0) return;

    v4l2_format format{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
    v4l2_pix_format& picture = format.fmt.pix;
    picture.width = requestedSize_.x;
    picture.height = requestedSize_.y;
    picture.pixelformat = V4L2_PIX_FMT_RGB24;
    // The driver may change what it was asked for and still report success, so the format is
    // checked and the size is read back from its answer.
    if (v4l2_ioctl(device_, VIDIOC_S_FMT, &format) != 0 || picture.pixelformat != V4L2_PIX_FMT_RGB24) {
      return Stop();
    }
    const Vec2i size(picture.width, picture.height);
    // No lock is needed, since the reader starts only afterwards. All the buffers must have this
    // size, because they are swapped and not resized.
    shown_ = newest_ = Black(size);
    // Rows may be padded: 640 pixels need 1920 bytes, but the driver may use 2048. The minimum
    // covers a driver that leaves the field at zero.
    const int rowBytes = std::max<int>(picture.bytesperline, size.x * 3);
    reader_ = std::jthread([this, size, rowBytes](std::stop_token stop) { Read(stop, size, rowBytes); });
  }

  void Stop() override {
    // Assigning an empty jthread asks the old thread to stop and joins it. This must come before
    // the close, or the reader could still be using the device.
    reader_ = {};
    if (device_ >= 0) v4l2_close(std::exchange(device_, -1));
  }

  bool IsPlaying() const override { return device_ >= 0; }

  bool Poll() override {
    const std::lock_guard lock(mutex_);
    // Swapping without a fresh picture would bring the previous one back.
    if (fresh_) std::swap(shown_, newest_);
    return std::exchange(fresh_, false);
  }

  const Picture& Frame() const override { return shown_; }

 private:
  void Read(std::stop_token stop, Vec2i size, int rowBytes) {
    std::vector<uint8_t> rgb(rowBytes * size.y);
    Picture next = Black(size);
    while (!stop.stop_requested()) {
      // The first read is what starts the stream, so it comes before the first wait.
      if (v4l2_read(device_, rgb.data(), rgb.size()) != std::ssize(rgb)) {
        pollfd wait{.fd = device_, .events = POLLIN};
        // The camera has been unplugged. The thread ends, and the last picture stays until Stop.
        if (errno == ENODEV) return;
        // The wait is kept to 50 ms so that a stop request is soon noticed. Other errors, and a
        // poll that returns at once without data, sleep instead, or the loop would spin.
        if (errno != EAGAIN || (poll(&wait, 1, 50) > 0 && !(wait.revents & POLLIN))) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        continue;
      }
      for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
          const uint8_t* from = &rgb[y * rowBytes + x * 3];
          // Red ends up in the lowest byte: red 0x11, green 0x22 and blue 0x33 give 0xff332211.
          next.pixels[y * size.x + x] = kOpaque | from[2] << 16 | from[1] << 8 | from[0];
        }
      }
      const std::lock_guard lock(mutex_);
      // The buffer that comes back holds an older picture, which the next frame overwrites in
      // full.
      std::swap(newest_, next);
      fresh_ = true;
    }
  }

  std::string path_;
  Vec2i requestedSize_;
  int device_ = -1;
  Picture shown_ = Black(kIdleSize);

  std::mutex mutex_;  // guards newest_ and fresh_
  Picture newest_;
  bool fresh_ = false;
  std::jthread reader_;
};

class PictureFeed : public CameraFeed {
 public:
  explicit PictureFeed(Picture picture) : picture_(std::move(picture)) {}

  // Each Play makes the picture fresh again, so the next Poll reports it once.
  void Play() override { playing_ = fresh_ = true; }
  void Stop() override { playing_ = fresh_ = false; }
  bool IsPlaying() const override { return playing_; }
  bool Poll() override { return std::exchange(fresh_, false); }
  const Picture& Frame() const override { return picture_; }

 private:
  Picture picture_;
  bool playing_ = false;
  bool fresh_ = false;
};

}  // namespace

std::vector<CameraDevice> V4lCameras::Devices() {
  std::vector<CameraDevice> devices;
  for (int index = 0; App::Setup().realDevices && index < kMostDevices; ++index) {
    std::string path = fmt::format("/dev/video{}", index);
    if (IsCaptureDevice(path)) devices.push_back({.name = std::move(path)});
  }
  return devices;
}

std::unique_ptr<CameraFeed> V4lCameras::Open(const std::string& name, Vec2i requestedSize) {
  std::string path = name;
  // No name means the first camera found. If there is none, the feed is still made, but its Play
  // fails to open and IsPlaying stays false.
  if (path.empty()) {
    if (const std::vector<CameraDevice> devices = Devices(); !devices.empty()) path = devices.front().name;
  }
  return std::make_unique<V4lFeed>(path, requestedSize);
}

std::unique_ptr<CameraFeed> PictureCameras::Open(const std::string&, Vec2i) {
  return std::make_unique<PictureFeed>(picture_);
}

}  // namespace Platform
