#include "tools/bake/sound.h"

#include <map>

#include "engine/base/math.h"
#include "engine/storage/files.h"
#include "tools/bake/sound_note.h"
#include "tools/bake/sound_speech.h"

namespace {

using namespace Synth;
using Recipe::Clip;
using Recipe::Layer;
using Recipe::Note;

// Loops are music or ambience, and sit under the effects.
constexpr float kEffectLoudness = 0.17f;
constexpr float kLoopLoudness = 0.11f;
constexpr float kEffectPeak = 0.7f;
constexpr float kHighestPeak = 0.9f;

// Moves a note by a random pentatonic interval, so that scattered notes never clash, and loosens its timing.
void Scatter(Note& note, float semitones, Dice& dice) {
  constexpr int kPentatonic[] = {0, 0, 2, 2, 4, 4, 7, 7, 7, 9, 9, 12};
  float shift = dice.Signed() * semitones;
  if (semitones >= 3) shift = std::floor(shift / 12) * 12 + kPentatonic[std::min<int>(Wrap(shift, 12), 11)];
  for (float& point : note.octaves.points) point += shift / 12;
  if (note.start > 0) note.start += dice.Unit() * note.length * 0.6;
  note.strength *= 1 - 0.5f * dice.Unit();
}

Samples RenderNotes(const Layer& layer, const Clip& clip, Dice& dice) {
  const Recipe::Timbre& timbre = layer.timbre;
  Samples out;
  // Tunes repeat their notes, and a note without much noise in it is the same each time.
  std::map<std::tuple<std::vector<float>, int, float>, Samples> rendered;
  for (Note note : layer.notes) {
    if (timbre.scatter > 0) Scatter(note, timbre.scatter, dice);
    const bool drone = clip.loop && timbre.decay == 0 && ToSamples(note.length) == ToSamples(clip.length);
    Samples& samples = rendered[{note.octaves.points, ToSamples(note.length), note.strength}];
    if (samples.empty() || timbre.noise > 0.2f) samples = RenderNote(timbre, note, drone, dice);
    MixInto(out, samples, ToSamples(note.start), 1);
  }
  return out;
}

// Every line is levelled before it is mixed, so that `vol` means the same for every voice.
Samples RenderLayer(const Layer& layer, const Clip& clip, Dice& dice) {
  const Recipe::Timbre& timbre = layer.timbre;
  Samples out = layer.speech.empty() ? RenderNotes(layer, clip, dice) : Speak(layer.speech, timbre);
  out.resize(out.size() + ToSamples(0.03));  // for the filters to ring out in
  if (timbre.low > 0) KeepBelow(out, timbre.low);
  if (timbre.high > 0) KeepAbove(out, timbre.high);
  KeepAbove(out, 28);
  const float loudness = Loudness(out);
  if (!(loudness > 1e-5f)) throw std::runtime_error("the line makes no sound");
  Scale(out, timbre.mix * timbre.vol / loudness);
  if (timbre.echo > 0) AddEcho(out, timbre.echo);
  if (timbre.room > 0) AddRoom(out, timbre.room);
  return out;
}

// What rings on past the end is heard at the start, as it would be on the second time round.
void CloseLoop(Samples& samples, size_t length) {
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

// Ends at `length`, or where the sound has died away if that is 0.
void CloseEnding(Samples& samples, size_t length) {
  const float silence = Peak(samples) * 0.004f;
  while (std::abs(samples.back()) < silence) samples.pop_back();
  if (length > 0 && length < samples.size()) samples.resize(length);
  const int fade = std::min(ToSamples(0.02), Count(samples) / 4);
  for (int i = 0; i < fade; ++i) samples.rbegin()[i] *= static_cast<float>(i) / fade;
  if (length > 0) samples.resize(length);
}

}  // namespace

std::vector<float> RenderClip(const Clip& clip) {
  Samples out;
  uint32_t seed = 0;
  for (char letter : clip.name) seed = seed * 31 + letter;
  for (const Layer& layer : clip.layers) {
    Dice dice(++seed);
    try {
      MixInto(out, RenderLayer(layer, clip, dice), ToSamples(layer.timbre.at), 1);
    } catch (const std::runtime_error& error) {
      throw Recipe::Error(layer.line, clip.name, error.what());
    }
  }
  (clip.loop ? CloseLoop : CloseEnding)(out, ToSamples(clip.length));

  const float peak = Peak(out);
  if (peak < 1e-4f) throw Recipe::Error(clip.line, clip.name, "it ends before any line has begun");
  const float standard =
      std::min((clip.loop ? kLoopLoudness : kEffectLoudness) / Loudness(out), kEffectPeak / peak);
  Scale(out, std::min(standard * std::pow(10.0f, clip.level / 20), kHighestPeak / peak));
  return out;
}

void BakeSounds(const std::filesystem::path& recipe, const std::filesystem::path& outDir) {
  const auto text = ReadFile(recipe);
  if (!text) throw std::runtime_error("cannot be read");
  Baked::SoundBank bank;
  for (const Clip& clip : Recipe::Parse(*text)) {
    bank.sounds.emplace(clip.name, Baked::Sound::Pack(RenderClip(clip), clip.loop));
  }
  const auto output = outDir / (recipe.stem().string() + Baked::SoundBank::kExtension);
  if (!WriteFileSafely(output, bank.Encode())) throw std::runtime_error("cannot write " + output.string());
}
