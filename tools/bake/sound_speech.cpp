/*
 * Speaks text by running espeak-ng and capturing the WAV that it writes to its standard output.
 * Speak picks the speaker's settings, OutputOf runs the command, and the samples are then
 * resampled to kRate, which also shifts the pitch.
 */
#include "tools/bake/sound_speech.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/math.h"

namespace Synth {
namespace {

struct Speaker {
  std::string_view name;
  const char* voice;
  int pitch;     // espeak-ng's, 0..99
  float shrink;  // semitones by which the whole throat is sped up
};

constexpr Speaker kSpeakers[] = {{"woman", "en-us+f3", 62, 0},    {"man", "en-us+m3", 45, 0},
                                 {"child", "en-us+f4", 70, 3},    {"giant", "en-us+m1", 25, -4},
                                 {"robot", "en-us+klatt", 30, 0}, {"mouse", "en-us+f2", 70, 8}};

// No shell is involved, so an argument is only ever an argument.
std::string OutputOf(std::vector<std::string> command) {
  int ends[2];
  // Close-on-exec keeps both ends out of the child, apart from the copy made as its standard
  // output.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot open a pipe");
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  pid_t child = 0;
  int status = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process holds the writing end, the read loop below would never see the end of the
  // output.
  close(ends[1]);

  std::string output;
  char buffer[16384];
  // Read to the end before waiting, or a child facing a full pipe would block and never exit.
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, count);
  close(ends[0]);
  // A failed spawn stops here before waitpid; otherwise `status` is reused for the child's exit.
  if (status != 0 || waitpid(child, &status, 0) < 0 || status != 0) {
    throw std::runtime_error(fmt::format("{} is missing or failed", command[0]));
  }
  return output;
}

}  // namespace

Samples Speak(const std::string& text, const Recipe::Timbre& timbre) {
  const Speaker* speaker = std::ranges::find(kSpeakers, timbre.who, &Speaker::name);
  if (speaker == std::end(kSpeakers))
    throw std::runtime_error(fmt::format("nobody is called '{}'", timbre.who));

  // Speech that will be sped up to raise it is spoken that much slower.
  const float speedUp = std::exp2((speaker->shrink + timbre.up) / 12);
  // For "mouse", 8 semitones speed the sound up 1.59 times, so 150 words a minute are requested as
  // 94.
  const int wordsAMinute = std::max<int>(150 * timbre.speed / speedUp, 80);
  const std::string wav =
      OutputOf({"espeak-ng", "--stdout", "-z", "-a", "70", "-v", speaker->voice, "-p",
                std::to_string(speaker->pitch), "-s", std::to_string(wordsAMinute), "--", text});

  constexpr size_t kRateOffset = 24, kHeaderSize = 44;
  // This also ensures that the rate field can be read.
  if (wav.size() <= kHeaderSize) throw std::runtime_error("there is nothing to say");
  uint32_t rate = 0;
  std::memcpy(&rate, &wav[kRateOffset], sizeof rate);
  Samples samples;
  for (size_t at = kHeaderSize; at + 1 < wav.size(); at += 2) {
    int16_t sample = 0;
    std::memcpy(&sample, &wav[at], sizeof sample);
    // Near-silence is dropped only before the first louder sample; later pauses stay.
    if (!samples.empty() || std::abs(sample) > 30) samples.push_back(sample / 32768.0f);
  }
  // One factor raises the pitch and the other converts the sample rate, in a single pass.
  return Resampled(samples, double{speedUp} * rate / kRate);
}

}  // namespace Synth
