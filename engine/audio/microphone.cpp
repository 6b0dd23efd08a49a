/*
 * Fills a ring of samples from a capture device, or from a generator in its place. Record makes a
 * new ring and starts the source: a real device appends on its own thread, a simulated one on the
 * game's thread in OnFrame. Both go through Clip::Data::Append, whose lock WritePosition shares.
 * The simulated sound and the list of device names sit in Inputs, common to the run's microphones.
 */
#include "engine/audio/microphone.h"

#include "engine/app/app.h"
#include "engine/audio/clip_data.h"
#include "engine/audio/sound_device.h"
#include "engine/base/per_run.h"

namespace {

constexpr const char* kSimulatedName = "Simulated microphone";

struct Inputs {
  std::function<float(float)> simulatedSound;
  std::vector<Ref<Microphone>> simulating;

  // Games ask every frame, and the system's answer can be slow.
  std::vector<std::string> realNames;
  // In unscaled seconds; 0 lets the first call ask the system at once.
  double nextListing = 0;
};

std::function<float(float)> SquareWave(float height) {
  constexpr size_t kHalfWave = 50;
  // Fifty samples up, then fifty down: at 44100 a second that is a wave of 441 Hz.
  return [height, count = size_t{0}](float) mutable { return count++ / kHalfWave % 2 ? -height : height; };
}

}  // namespace

// Defined here because the header only declares SoundDevice, and destroying `device_` needs the
// whole type.
Microphone::Microphone() = default;
Microphone::~Microphone() = default;

std::vector<std::string> Microphone::Devices() {
  Inputs& inputs = PerRun<Inputs>();
  if (inputs.simulatedSound) return {kSimulatedName};
  if (App::Setup().realDevices && Time::UnscaledNow() >= inputs.nextListing) {
    inputs.realNames = SoundDevice::MicrophoneNames();
    inputs.nextListing = Time::UnscaledNow() + 2;
  }
  return inputs.realNames;
}

void Microphone::Simulate(std::optional<float> loudness) {
  Inputs& inputs = PerRun<Inputs>();
  inputs.simulatedSound = loudness ? SquareWave(Clamp01(*loudness)) : nullptr;
  // At once, so that the next frame hears it whichever component comes first.
  std::erase_if(inputs.simulating, [](const Ref<Microphone>& microphone) { return !microphone; });
  for (Microphone& microphone : inputs.simulating) microphone.WriteSimulated(0);
}

void Microphone::SimulateSound(std::function<float(float)> nextSample) {
  PerRun<Inputs>().simulatedSound = std::move(nextSample);
}

bool Microphone::Record(const std::string& device, int seconds, int sampleRate) {
  Stop();
  const std::vector<std::string> devices = Devices();
  if (seconds <= 0 || sampleRate <= 0 || std::ranges::find(devices, device) == devices.end()) return false;
  const auto data = recording_.data_ = std::make_shared<Clip::Data>();
  data->address = device;
  data->rate = sampleRate;
  // Sized before anything records, since Append writes without checking: 2 seconds at 16000 make
  // 32000 samples.
  data->ring.resize(seconds * sampleRate);

  if (device == kSimulatedName) {
    simulated_ = true;
    PerRun<Inputs>().simulating.emplace_back(this);
    WriteSimulated(0);
    return true;
  }
  // The callback shares ownership of the data and does not refer to this component, so the ring it
  // writes to lives as long as the callback.
  device_ =
      SoundDevice::OpenMicrophone(sampleRate, [data](std::span<float> samples) { data->Append(samples); });
  return device_ != nullptr;
}

void Microphone::Stop() {
  device_.reset();
  simulated_ = false;
}

int Microphone::WritePosition() const {
  if (!recording_) return 0;
  const std::lock_guard lock(recording_.data_->ringMutex);
  return recording_.data_->writePosition;
}

void Microphone::OnFrame() { WriteSimulated(Time::UnscaledDelta()); }

// In blocks no smaller than a real device delivers.
void Microphone::WriteSimulated(float seconds) {
  if (!simulated_) return;
  constexpr int kSmallestBlock = 512;
  std::vector<float> samples(std::max<int>(seconds * recording_.SampleRate(), kSmallestBlock));
  // By reference, because a copy would restart the square wave in every block. With no sound set,
  // the zeros go in as silence.
  if (const auto& nextSample = PerRun<Inputs>().simulatedSound) {
    for (float& sample : samples) sample = nextSample(1.0f / recording_.SampleRate());
  }
  recording_.data_->Append(samples);
}
