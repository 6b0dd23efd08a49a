/*
 * Records into a looping clip and measures loudness over its newest samples, looking for a
 * microphone every half second until one is found.
 */
#include "shell_ui/kit/microphone_input.h"

#include <numeric>

void MicrophoneInput::Record(int loopSeconds) {
  if (microphone_) return;
  const std::vector<std::string> devices = Microphone::Devices();
  if (devices.empty()) {
    After(0.5f, [this, loopSeconds] { Record(loopSeconds); });
    return;
  }
  microphone_ = Owner().With<Microphone>();
  if (!microphone_->Record(devices.front(), loopSeconds, kSampleRate)) microphone_->RemoveNow();
}

float MicrophoneInput::RootMeanSquare(int newestSamples) const {
  if (!microphone_ || newestSamples <= 0) return 0;
  const Clip& loop = microphone_->Recording();
  std::vector<float> samples(std::min(newestSamples, loop.SampleCount()));
  // The newest samples may wrap round the loop's end, so its length is added before the modulo:
  // writing at 4, ten samples of a 220500-sample loop start at 220494.
  loop.ReadSamples((microphone_->WritePosition() - Count(samples) + loop.SampleCount()) % loop.SampleCount(),
                   samples);
  return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0f) /
                   Count(samples));
}

void MicrophoneVolume::OnFrame() { txtVol->text = std::to_string(std::lrint(GetCurrentMicVolume() * 10000)); }
