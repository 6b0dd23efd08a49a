/*
 * Turns addresses into shared sounds, loading a whole baked file when one of its clips is first
 * asked for. Exists does the loading; the constructor relies on that and copies the handle out of
 * the bank. When a scene unloads, Banks drops the files of which no clip is held elsewhere.
 * Samples are read the same way from baked sounds and from microphone rings.
 */
#include "engine/audio/clip.h"

#include <fmt/core.h>

#include "engine/audio/clip_data.h"
#include "engine/base/per_run.h"
#include "engine/content/baked.h"
#include "engine/scene/world.h"

namespace {

using Bank = std::map<std::string, Clip, std::less<>>;  // by address

// The part before the first slash names the file: "tooth/bite" is in "tooth" plus the extension.
// Without a slash the whole address is used.
std::string FileOf(std::string_view address) {
  return fmt::format("{}{}", address.substr(0, address.find('/')), Baked::SoundBank::kExtension);
}

}  // namespace

struct Clip::Banks : Entity {
  Banks() { World::Get().sceneUnloaded.Add(*this, &Banks::DropUnused); }

  void DropUnused() {
    // The bank itself holds one reference, so a second means a Clip elsewhere. One held clip keeps
    // its whole file.
    auto isHeld = [](const auto& clip) { return clip.second.data_.use_count() > 1; };
    std::erase_if(byFile, [&](const auto& bank) { return std::ranges::none_of(bank.second, isHeld); });
  }

  std::map<std::string, Bank> byFile;
};

Clip::Clip(std::string_view address) {
  if (!Exists(address)) throw Baked::Error(FileOf(address), fmt::format("there is no clip '{}'", address));
  *this = PerRun<Banks>().byFile[FileOf(address)].find(address)->second;
}

bool Clip::Exists(std::string_view address) {
  const std::string file = FileOf(address);
  Bank& bank = PerRun<Banks>().byFile[file];
  // A missing file leaves its bank empty, so it is looked for again at the next call.
  if (bank.empty() && Baked::Exists(file)) {
    for (auto& [name, sound] : Baked::Load(file, Baked::SoundBank::Decode).sounds) {
      auto data = std::make_shared<Data>();
      data->address = fmt::format("{}/{}", address.substr(0, address.find('/')), name);
      data->sound = std::make_shared<const Baked::Sound>(std::move(sound));
      bank[data->address].data_ = data;
    }
  }
  return bank.contains(address);
}

const std::string& Clip::Address() const {
  static const std::string kNone;
  return data_ ? data_->address : kNone;
}

float Clip::Seconds() const { return static_cast<float>(SampleCount()) / SampleRate(); }

int Clip::SampleRate() const { return data_ ? data_->rate : Baked::Sound::kRate; }

int Clip::SampleCount() const {
  return !data_ ? 0 : data_->sound ? data_->sound->Length() : Count(data_->ring);
}

void Clip::ReadSamples(int first, std::span<float> out) const {
  const int count = SampleCount();
  auto read = [&](auto&& sampleAt) {
    // Adding `count` brings a negative index into range: with 100 samples, -3 becomes 97.
    for (int i = 0; i < Count(out); ++i) out[i] = sampleAt(((first + i) % count + count) % count);
  };
  if (count == 0) {
    std::ranges::fill(out, 0);
  } else if (data_->sound) {
    Baked::SoundReader reader(*data_->sound);
    read([&](int index) { return reader.At(index); });
  } else {
    const std::lock_guard lock(data_->ringMutex);
    read([&](int index) { return data_->ring[index]; });
  }
}

Clip Clip::Excerpt(float fromSeconds, float toSeconds) const {
  if (!data_ || !data_->sound || toSeconds <= fromSeconds) return {};
  std::vector<float> samples((toSeconds - fromSeconds) * SampleRate());
  ReadSamples(fromSeconds * SampleRate(), samples);
  // The cuts would click.
  const int fade = std::min(Count(samples) / 2, SampleRate() / 250);
  // Both ends ramp from 0 over 4 ms, or half the excerpt if that is shorter: a fade of 4 samples
  // has the factors 0, 0.25, 0.5 and 0.75.
  for (int i = 0; i < fade; ++i) {
    samples[i] *= static_cast<float>(i) / fade;
    samples.rbegin()[i] *= static_cast<float>(i) / fade;
  }
  Clip excerpt;
  excerpt.data_ = std::make_shared<Data>();
  excerpt.data_->address = Address() + "-sub";
  excerpt.data_->sound = std::make_shared<const Baked::Sound>(Baked::Sound::Pack(samples));
  return excerpt;
}

void ReadJson(const Json& json, Clip& out, UnknownMembers) {
  // An unknown address throws from the constructor, while an empty string is a valid way to say no
  // clip.
  out = json.AsString().empty() ? Clip() : Clip(json.AsString());
}
