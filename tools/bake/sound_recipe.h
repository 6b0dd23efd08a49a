#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The recipe language of docs/SOUND.md, parsed.
namespace Recipe {

// Values spread evenly over a note, written "a>b>c".
struct Curve {
  std::vector<float> points;

  float At(float progress) const;
};

// What a line sounds like: a voice's preset with the clip's and the line's options laid over it. A note is
// the sum of three sources (tone, ring and noise) that share a pitch and an envelope. Times are in seconds.
struct Timbre {
  float pitch = 440;  // Hz, of an "x"
  float step = 0.12f;
  float mix = 1;  // the loudness that suits this voice beside others; `vol` is the author's
  float vol = 1;
  float at = 0;
  float swing = 0;    // share of a step by which every second one is late
  float scatter = 0;  // semitones

  float up = 0;     // semitones
  Curve bend{{0}};  // semitones
  float drop = 0;   // semitones from which the pitch settles
  float settle = 0.03f;
  float vibrato = 0;  // semitones
  float tremolo = 0;  // 0..1
  float rate = 5.5f;  // Hz, of both
  float rough = 0;    // 0..1

  float attack = 0.004f;
  float decay = 0;  // to silence; 0 holds
  float release = 0.05f;
  Curve fade{{1}};

  float tone = 0;  // harmonics of strength 1 / n^slope...
  float slope = 1;
  float even = 1;    // ...the even ones times this...
  float bright = 6;  // ...rolled off above this harmonic, which moves to `dark` in about `mellow` seconds
  float dark = 0;
  float mellow = 0.1f;
  float chorus = 0;  // semitones between three copies

  float ring = 0;  // overtones of a struck thing, at these multiples of the pitch; higher ones die sooner
  Curve modes{{1}};
  float hard = 0.5f;  // each overtone's strength over the one before

  float noise = 0;
  float band = 1;   // the noise's centre over the pitch
  float focus = 1;  // how narrow it is
  float burst = 0;  // its own decay; 0 holds
  float grain = 0;  // crackles a second; 0 is smooth

  std::string vowel;  // mouth shapes that a note passes through
  float size = 1;     // of the throat; 1 is a man's

  float low = 0;   // Hz; keeps what is below
  float high = 0;  // Hz; keeps what is above
  float echo = 0;
  float room = 0;  // 0..1

  std::string who;  // the speaker of a "say" line
  float speed = 1;
};

struct Note {
  double start = 0;
  double length = 0;
  Curve octaves;  // log2 of Hz, so that glides are even to the ear
  float strength = 1;
};

struct Layer {
  int line = 0;
  Timbre timbre;
  std::vector<Note> notes;
  double length = 0;  // with its rests
  std::string speech;
};

struct Clip {
  int line = 0;
  std::string name;
  bool loop = false;
  double length = 0;  // 0: until it has died away; a loop always has one
  float level = 0;    // dB from the standard loudness
  std::vector<Layer> layers;
};

struct Error : std::runtime_error {
  Error(int line, const std::string& clip, std::string_view problem);
};

// Throws Error, which names the line and the clip.
std::vector<Clip> Parse(std::string_view text);

}  // namespace Recipe
