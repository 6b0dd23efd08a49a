/*
 * Parses recipe text into clips made of layers of timed notes. Parse walks the lines: an
 * unindented one opens a clip and yields options, which ParseLayer lays over the voice of each
 * indented line below, before that line's own. The words left over have their repeats written out
 * and pass through a Score, which gives each note its start and length in seconds. Helpers report
 * trouble through Fail, and Parse turns that into an Error with line and clip. Loops are filled
 * last, when every layer's length is known. Words are views into the text or into kVoices, so the
 * text must outlive the parse.
 */
#include "tools/bake/sound_recipe.h"

#include <fmt/core.h>

#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <utility>

#include "engine/base/math.h"
#include "tools/bake/sound_voices.h"

namespace Recipe {
namespace {

using Word = std::string_view;
using Words = std::vector<Word>;

constexpr double kLongestClip = 180;  // seconds
constexpr double kSameTime = 1e-4;

// A problem whose line and clip the caller adds.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw std::invalid_argument(fmt::format(format, std::forward<Args>(args)...));
}

// Gives at least one part, and keeps empty ones: "1>" splits into "1" and "", which Number then
// rejects.
Words Split(Word text, char separator) {
  Words parts;
  for (size_t end; (end = text.find(separator)) != Word::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

// Brackets, bar lines and "*N" are words even without spaces round them; quoted text keeps its first quote.
Words SplitWords(Word line) {
  Words words;
  while (true) {
    // When only blanks are left the search returns npos, and removing more than the size would be
    // undefined, hence the min.
    line.remove_prefix(std::min(line.find_first_not_of(" \t\r"), line.size()));
    // A '#' starts a comment only where a word would start, so "c#4" keeps its sharp.
    if (line.empty() || line[0] == '#') return words;
    const bool quoted = line[0] == '"';
    // Searching from 1 lets a word begin with a separator: "c4*3" gives "c4" and then "*3".
    size_t end = quoted ? line.find('"', 1) : line.find_first_of(" \t\r()|*", 1);
    if (quoted && end == Word::npos) Fail("a quote is left open");
    if (Word("()|").find(line[0]) != Word::npos) end = 1;
    words.push_back(line.substr(0, end));
    // The closing quote is not part of the word, so it is skipped separately.
    line.remove_prefix(words.back().size() + quoted);
  }
}

// The whole word has to be a number, so "12x" fails. from_chars does not accept a leading plus,
// which is why it is removed first. The range test is negated so that "nan", for which both
// comparisons are false, fails too.
float Number(Word word, float least, float most) {
  if (word.starts_with('+')) word.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
  if (error != std::errc() || end != word.end() || !(value >= least && value <= most)) {
    Fail("'{}' is not a number from {} to {}", word, least, most);
  }
  return value;
}

// A row ties an option's name to its Timbre field and range, so a new plain option needs just a
// field and a row.
template <class T>
struct Option {
  Word name;
  T Timbre::*field;
  float least, most;
};

// Some lower limits must stay above zero: Score divides by `step` and takes the logarithm of
// `pitch`.
constexpr Option<float> kNumbers[] = {{"pitch", &Timbre::pitch, 20, 12000},
                                      {"step", &Timbre::step, 0.005f, 60},
                                      {"mix", &Timbre::mix, 0, 1},
                                      {"vol", &Timbre::vol, 0.01f, 4},
                                      {"at", &Timbre::at, 0, kLongestClip},
                                      {"swing", &Timbre::swing, 0, 0.5f},
                                      {"scatter", &Timbre::scatter, 0, 24},
                                      {"up", &Timbre::up, -36, 36},
                                      {"drop", &Timbre::drop, -48, 48},
                                      {"settle", &Timbre::settle, 0.001f, 5},
                                      {"vibrato", &Timbre::vibrato, 0, 12},
                                      {"tremolo", &Timbre::tremolo, 0, 1},
                                      {"rate", &Timbre::rate, 0.1f, 200},
                                      {"rough", &Timbre::rough, 0, 1},
                                      {"attack", &Timbre::attack, 0.001f, 9},
                                      {"decay", &Timbre::decay, 0, 20},
                                      {"release", &Timbre::release, 0.005f, 9},
                                      {"tone", &Timbre::tone, 0, 4},
                                      {"slope", &Timbre::slope, 0, 9},
                                      {"even", &Timbre::even, 0, 2},
                                      {"bright", &Timbre::bright, 0.5f, 99},
                                      {"dark", &Timbre::dark, 0, 99},
                                      {"mellow", &Timbre::mellow, 0.001f, 9},
                                      {"chorus", &Timbre::chorus, 0, 1},
                                      {"ring", &Timbre::ring, 0, 4},
                                      {"hard", &Timbre::hard, 0, 1},
                                      {"noise", &Timbre::noise, 0, 4},
                                      {"band", &Timbre::band, 0.1f, 99},
                                      {"focus", &Timbre::focus, 0.3f, 40},
                                      {"burst", &Timbre::burst, 0, 9},
                                      {"grain", &Timbre::grain, 0, 5000},
                                      {"size", &Timbre::size, 0.4f, 2.5f},
                                      {"low", &Timbre::low, 0, 14000},
                                      {"high", &Timbre::high, 0, 14000},
                                      {"echo", &Timbre::echo, 0, 1},
                                      {"room", &Timbre::room, 0, 1},
                                      {"speed", &Timbre::speed, 0.5f, 2.5f}};

constexpr Option<Curve> kCurves[] = {
    {"bend", &Timbre::bend, -48, 48}, {"fade", &Timbre::fade, 0, 1}, {"modes", &Timbre::modes, 0.1f, 40}};

// Quoted text is ruled out first, since it may well contain a '='.
bool IsOption(Word word) { return word[0] != '"' && word.find('=') != Word::npos; }

// Whatever is set last wins, which is how a line overrides its clip and a clip its voice. `option`
// must contain a '=', as IsOption checks.
void SetOption(Timbre& timbre, Word option) {
  const Word name = option.substr(0, option.find('=')), value = option.substr(name.size() + 1);
  for (const auto& number : kNumbers) {
    if (number.name != name) continue;
    timbre.*number.field = Number(value, number.least, number.most);
    return;
  }
  for (const auto& curve : kCurves) {
    if (curve.name != name) continue;
    // The old points are dropped, not added to. Split and Number together ensure that at least one
    // point comes back, which Curve::At needs.
    auto& points = (timbre.*curve.field).points = {};
    for (Word point : Split(value, '>')) points.push_back(Number(point, curve.least, curve.most));
    return;
  }
  if (name == "bpm") {
    // A step is half a beat, so bpm=120 gives 60 / 120 / 2 = 0.25 s. It writes the same field as
    // "step", so the later of the two counts.
    timbre.step = 30 / Number(value, 20, 1000);
  } else if (name == "who") {
    timbre.who = value;
  } else if (name == "vowel") {
    if (value.find_first_not_of("aeioum") != Word::npos) Fail("a vowel is one of a e i o u m");
    timbre.vowel = value;
  } else {
    Fail("there is no option '{}'", name);
  }
}

// Finds the table line that starts with `name` and applies its words from left to right. A word
// without '=' names a base voice, which is looked up by recursion, so a chain of bases has to end
// in a voice that names none.
Timbre Voice(Word name) {
  for (Word line : Split(kVoices, '\n')) {
    const Words words = SplitWords(line);
    if (words.empty() || words[0] != name) continue;
    Timbre timbre;
    for (Word word : std::span(words).subspan(1)) {
      if (IsOption(word)) {
        SetOption(timbre, word);
      } else {
        // This replaces the whole timbre, so a base must stand before the options: "sparkle chime
        // pitch=2093" takes 1568 from chime and then overrides it.
        timbre = Voice(word);
      }
    }
    return timbre;
  }
  Fail("there is no voice '{}'", name);
}

// Takes a letter and its sharp or flat from the front of `word`; semitones above C.
int TakeKey(Word& word) {
  // Indexed from 'a', while octaves start at C, so a and b come last with 9 and 11. The first
  // letter is always the key and a second 'b' a flat: "bb" gives 10. The result runs from -1 for
  // "cb" to 12 for "b#".
  constexpr int kFromA[] = {9, 11, 0, 2, 4, 5, 7};
  int key = kFromA[std::tolower(word[0]) - 'a'];
  word.remove_prefix(1);
  if (word.starts_with('#') || word.starts_with('b')) {
    key += word[0] == '#' ? 1 : -1;
    word.remove_prefix(1);
  }
  return key;
}

// Key 0 is C0.
float KeyToOctaves(float key) { return std::log2(440.0f) + (key - 57) / 12; }

// Takes either a frequency in Hz or a lower-case note with a one-digit octave. "a4" becomes key 9
// + 12 * 4 = 57, which is 440 Hz.
float PitchInOctaves(Word word) {
  if (!word.empty() && std::isdigit(word[0])) return std::log2(Number(word, 20, 14000));
  Word octave = word;
  // -99 marks a missing letter; no real key comes near it. TakeKey works on a copy so that the
  // message can show the full word.
  const int key = !word.empty() && word[0] >= 'a' && word[0] <= 'g' ? TakeKey(octave) : -99;
  if (key == -99 || octave.size() != 1 || !std::isdigit(octave[0])) Fail("'{}' is not a note", word);
  return KeyToOctaves(key + 12 * (octave[0] - '0'));
}

// Every chord is voiced within the octave above G3, so any two follow each other smoothly.
std::vector<Curve> NamedChord(Word word) {
  static const std::map<Word, std::vector<int>> kShapes = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},   {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}}, {"sus", {0, 5, 7}}};
  constexpr int kG3 = 43;
  Word shape = word;
  const int root = TakeKey(shape);
  if (!kShapes.contains(shape)) Fail("'{}' is not a chord (single notes are in lower case)", word);
  std::vector<Curve> pitches;
  // G is 7 above C, so adding 5 makes it 0 modulo 12 and counts each tone up from G3. For "Am" the
  // tones 9, 12 and 16 become 2, 5 and 9, which are A3, C4 and E4. Even "Cb", with root -1, keeps
  // the sum positive.
  for (int interval : kShapes.at(shape))
    pitches.push_back({{KeyToOctaves(kG3 + (root + interval + 5) % 12)}});
  return pitches;
}

// '+' joins pitches that sound together and '>' joins the points of a glide: "c4>e4+g4" is one
// note gliding from c4 to e4 over a steady g4.
std::vector<Curve> Pitches(Word word) {
  if (word[0] >= 'A' && word[0] <= 'G') return NamedChord(word);
  std::vector<Curve> pitches;
  for (Word glide : Split(word, '+')) {
    Curve& curve = pitches.emplace_back();
    for (Word pitch : Split(glide, '>')) curve.points.push_back(PitchInOctaves(pitch));
  }
  return pitches;
}

// The words with every "*N" written out and the brackets gone.
Words ExpandRepeats(const Words& words) {
  // Nested repeats multiply, so the size is checked after every copy and not once at the end.
  constexpr size_t kMostWords = 20000;
  Words out;
  // Where in `out` each open bracket's group begins, innermost last.
  std::vector<size_t> opened;
  // Where the thing that a "*N" repeats begins: the last word, or the last closed group. "(a b)*2
  // c*3" becomes a b a b c c c. A "*N" leaves it alone, so "a*2*3" gives six.
  size_t lastStart = 0;
  for (Word word : words) {
    if (word == "(") {
      opened.push_back(out.size());
    } else if (word == ")") {
      if (opened.empty()) Fail("')' closes nothing");
      lastStart = opened.back();
      opened.pop_back();
    } else if (word[0] == '*') {
      // A copy is needed, because inserting a vector's own elements into itself is not allowed.
      const Words group(out.begin() + lastStart, out.end());
      // The group already stands there once, so N - 1 copies are added.
      for (int left = Number(word.substr(1), 1, 999) - 1; left > 0; --left) {
        out.insert(out.end(), group.begin(), group.end());
        if (out.size() > kMostWords) Fail("too many repeats");
      }
    } else {
      lastStart = out.size();
      out.push_back(word);
    }
  }
  if (!opened.empty()) Fail("'(' is left open");
  return out;
}

// Lays a line's notes out in time.
class Score {
 public:
  // The layer's timbre must be final by now, because step, swing and pitch are read while notes
  // are placed.
  explicit Score(Layer& layer) : layer_(layer) {}

  // A word made up of the signs x X o . - is a rhythm, one sign after another; anything else is
  // one note or chord. A length applies to every sign, so "x.x:2" takes six steps.
  void Add(Word word) {
    if (word == "|") return EndBar();
    const size_t colon = word.find(':');
    const double steps = colon == Word::npos ? 1 : Steps(word.substr(colon + 1));
    word = word.substr(0, colon);
    if (word.empty()) Fail("a length needs a note before it");
    if (word.find_first_not_of("xXo.-") != Word::npos) return Play(Pitches(word), steps, 1);
    for (char sign : word) {
      if (sign == '-') {
        Hold(steps);
      } else if (sign == '.') {
        Play({}, steps, 0);
      } else {
        Play({Curve{{std::log2(layer_.timbre.pitch)}}}, steps, sign == 'X' ? 1.5f : sign == 'o' ? 0.5f : 1);
      }
    }
  }

  void Finish() {
    // The last bar needs no closing "|", but is still checked. Without bar lines there is nothing
    // to compare it with.
    if (barLength_) EndBar();
    layer_.length = position_ * layer_.timbre.step;
  }

 private:
  // A bare number counts steps and one ending in 's' is seconds: with a step of 0.12, "0.6s" is 5
  // steps.
  double Steps(Word length) const {
    if (!length.ends_with('s')) return Number(length, 0.01f, 999);
    return Number(length.substr(0, length.size() - 1), 0.002f, kLongestClip) / double{layer_.timbre.step};
  }

  // The delay grows from nothing on even steps to `swing` on odd ones and shrinks again. With a
  // step of 0.2 and a swing of 0.25, position 3 falls at 3.25 * 0.2 = 0.65 s. Up to the permitted
  // swing of 0.5, time still moves forward throughout.
  double Now() const {
    const double intoPair = std::fmod(position_, 2);
    return (position_ + layer_.timbre.swing * (1 - std::abs(intoPair - 1))) * layer_.timbre.step;
  }

  void Play(const std::vector<Curve>& pitches, double steps, float strength) {
    // Set before the notes are added, so it covers a whole chord; after a rest it points past the
    // end, and a "-" lengthens nothing.
    sounding_ = layer_.notes.size();
    for (const Curve& pitch : pitches) layer_.notes.push_back({Now(), 0, pitch, strength});
    Hold(steps);
  }

  void Hold(double steps) {
    position_ += steps;
    // Lengths are worked out anew from the start time, so that they include the swing at the new
    // position.
    for (Note& note : std::span(layer_.notes).subspan(sounding_)) note.length = Now() - note.start;
  }

  // A miscounted bar is the commonest slip, and puts everything after it out of time.
  void EndBar() {
    const double length = position_ - std::exchange(barStart_, position_);
    // A leading or doubled "|" closes an empty bar, as does Finish after a final "|"; none of
    // these counts.
    if (length == 0) return;
    ++bars_;
    if (!barLength_) barLength_ = length;
    // The slack absorbs rounded lengths, such as three of 0.33 against a bar of 1.
    if (std::abs(length - *barLength_) > 0.02) {
      Fail("bar {} has {:g} steps and the first has {:g}", bars_, length, *barLength_);
    }
  }

  Layer& layer_;
  double position_ = 0;  // in steps
  size_t sounding_ = 0;  // the first of the notes that a "-" holds
  double barStart_ = 0;
  std::optional<double> barLength_;
  int bars_ = 0;
};

Layer ParseLayer(int line, const Words& words, const Words& clipOptions) {
  Layer layer{.line = line, .timbre = Voice(words[0])};
  for (Word option : clipOptions) SetOption(layer.timbre, option);
  Words notes;
  // All options are applied before any note is scored, so an option at the end of the line governs
  // the notes before it as well.
  for (Word word : std::span(words).subspan(1)) {
    if (IsOption(word)) {
      SetOption(layer.timbre, word);
    } else {
      notes.push_back(word);
    }
  }
  if (words[0] == "say") {
    if (notes.size() != 1 || notes[0][0] != '"' || notes[0].size() < 2) Fail("say takes one text in quotes");
    layer.speech = notes[0].substr(1);
    // Speech leaves `notes` empty and `length` at 0, which FillLoop relies on to tell it from
    // music.
    return layer;
  }
  if (notes.empty()) notes = {"x"};
  Score score(layer);
  for (Word word : ExpandRepeats(notes)) score.Add(word);
  score.Finish();
  if (layer.notes.empty()) Fail("the line has only rests");
  if (layer.length > kLongestClip) Fail("the line is longer than {} seconds", kLongestClip);
  return layer;
}

// Returns the options that are meant for the clip's lines.
Words ParseHeading(const Words& words, Clip& clip) {
  if (words[0].size() < 2 || !words[0].ends_with(':'))
    Fail("a clip starts with 'name:'; its lines are indented");
  clip.name = words[0].substr(0, words[0].size() - 1);
  Words options;
  for (Word word : std::span(words).subspan(1)) {
    if (word == "loop") {
      clip.loop = true;
    } else if (word.starts_with("length=")) {
      clip.length = Number(word.substr(7), 0.01f, kLongestClip);
    } else if (word.starts_with("level=")) {
      clip.level = Number(word.substr(6), -30, 9);
    } else if (IsOption(word)) {
      // Tried on a throwaway timbre, so that a bad option is reported at the heading and not at a
      // line below.
      Timbre trial;
      SetOption(trial, word);
      options.push_back(word);
    } else {
      Fail("'{}' is not an option; voices go on indented lines below", word);
    }
  }
  return options;
}

// A loop is as long as its longest line, and shorter lines repeat to fill it.
void FillLoop(Clip& clip) {
  if (clip.length == 0) {
    for (const Layer& layer : clip.layers) clip.length = std::max(clip.length, layer.length);
  }
  if (clip.length == 0) throw Error(clip.line, clip.name, "a loop of speech alone needs a length");
  for (Layer& layer : clip.layers) {
    // Speech has a length of 0, by which the next line would divide.
    if (layer.notes.empty()) continue;
    // In a loop of 4.8 s a line of 1.2 s fits 4 times; one of 1 s rounds to 5 and is refused,
    // being 0.2 s out. A line over twice the loop's length rounds to 0 and is refused as well.
    const int times = std::lround(clip.length / layer.length);
    if (std::abs(times * layer.length - clip.length) > kSameTime * (1 + clip.length)) {
      throw Error(
          layer.line, clip.name,
          fmt::format("the line's {:g} s do not divide the loop's {:g} s", layer.length, clip.length));
    }
    // Copied because the loop below appends to `layer.notes`. `layer.length` remains that of a
    // single pass.
    const std::vector<Note> once = layer.notes;
    for (int i = 1; i < times; ++i) {
      for (Note note : once) {
        note.start += i * layer.length;
        layer.notes.push_back(note);
      }
    }
  }
}

}  // namespace

float Curve::At(float progress) const {
  if (points.size() == 1) return points[0];
  const float place = Clamp01(progress) * (Count(points) - 1);
  // Capped so that the end still has a right-hand neighbour: with three points, progress 1 gives
  // place 2, index 1 and a fraction of 1, the last point.
  const int index = std::min(static_cast<int>(place), Count(points) - 2);
  return Lerp(points[index], points[index + 1], place - index);
}

Error::Error(int line, const std::string& clip, std::string_view problem)
    : std::runtime_error(clip.empty() ? fmt::format("line {}: {}", line, problem)
                                      : fmt::format("line {}, clip '{}': {}", line, clip, problem)) {}

std::vector<Clip> Parse(std::string_view text) {
  const Words lines = Split(text, '\n');
  // A line that begins with "|" carries on the one above, indented or not. A blank or comment line
  // in between breaks the run.
  auto continues = [](Word line) {
    const size_t first = line.find_first_not_of(" \t");
    return first != Word::npos && line[first] == '|';
  };

  std::vector<Clip> clips;
  Words clipOptions;
  for (int next = 0; next < Count(lines);) {
    const int line = ++next;
    try {
      Words words = SplitWords(lines[line - 1]);
      if (words.empty()) continue;
      while (next < Count(lines) && continues(lines[next])) {
        for (Word word : SplitWords(lines[next++])) words.push_back(word);
      }
      if (!std::isspace(lines[line - 1][0])) {
        // The clip is added before its heading is parsed, so that an error in the options can
        // already name it.
        clipOptions = ParseHeading(words, clips.emplace_back(Clip{.line = line}));
        if (std::ranges::count(clips, clips.back().name, &Clip::name) > 1) Fail("the name is used twice");
      } else {
        if (clips.empty()) Fail("a clip starts with 'name:' at the start of a line");
        clips.back().layers.push_back(ParseLayer(line, words, clipOptions));
      }
    } catch (const std::invalid_argument& problem) {
      // Trouble in a continuation is reported at the line where the run began.
      throw Error(line, clips.empty() ? "" : clips.back().name, problem.what());
    }
  }
  for (Clip& clip : clips) {
    if (clip.layers.empty()) throw Error(clip.line, clip.name, "it has no lines");
    if (clip.loop) FillLoop(clip);
  }
  return clips;
}

}  // namespace Recipe
