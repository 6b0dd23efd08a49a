/*
 * Turns one line of text into calls on the game driver or the engine, and into one JSON answer.
 * RunCommand starts from a successful answer, and Execute takes the first word as the command,
 * compares it with the known ones and lets the matching branch take its own arguments. Arguments
 * shrinks as words are taken, so the order of the calls is the order of the words. Commands with a
 * result add it to the shared answer. A problem at any depth is thrown, and RunCommand turns it
 * into a failed answer.
 */
#include "tools/playtest/console.h"

#include <charconv>

#include "app/catalogue.h"
#include "engine/audio/microphone.h"
#include "engine/engine.h"
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "platform/local/local_cameras.h"
#include "platform/platform.h"

namespace {

// The words of a command line, taken from the left.
class Arguments {
 public:
  explicit Arguments(std::string_view line) : rest_(line) {}

  // For the last word no separator is found, so the length is npos and Take hands out all that is
  // left.
  std::string_view Word(std::string_view what) { return Take(what, Trimmed().find_first_of(kSpace)); }
  // Spaces inside the remainder are kept, so object paths and file names need no quotes.
  std::string_view Rest(std::string_view what) { return Take(what, rest_.npos); }

  // The whole word has to be a number: "12x" stops short of the end and is refused. The range test
  // is written as a negation so that a NaN, for which both comparisons are false, is refused too.
  double Number(std::string_view what, double least, double most) {
    const std::string_view word = Word(what);
    double value = 0;
    const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
    if (error != std::errc() || end != word.end() || !(value >= least && value <= most)) {
      throw std::runtime_error(fmt::format("{} must be a number from {} to {}", what, least, most));
    }
    return value;
  }

  // Window pixels from the top left, as a position on the Screen.
  Vec2 Position() {
    // X is read in a statement of its own because C++ leaves the order in which arguments are
    // evaluated open, and Y could otherwise take the first word.
    const double x = Number("X", -1e5, 1e5);
    return Screen::FromWindow(Vec2(x, Number("Y", -1e5, 1e5)));
  }

 private:
  static constexpr std::string_view kSpace = " \t\r";

  // On a blank remainder both searches give npos: min caps the first at the size, and the second
  // plus one wraps round to 0, so the result is empty rather than out of range.
  std::string_view Trimmed() {
    rest_.remove_prefix(std::min(rest_.size(), rest_.find_first_not_of(kSpace)));
    return rest_ = rest_.substr(0, rest_.find_last_not_of(kSpace) + 1);
  }

  // What follows the taken text stays, separators included, until the next call trims it: after
  // "tap" is taken from "tap 10 20", " 10 20" is left.
  std::string_view Take(std::string_view what, size_t length) {
    const std::string_view taken = Trimmed().substr(0, length);
    if (taken.empty()) throw std::runtime_error(fmt::format("{} is missing", what));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // Only a view, as are the words handed out, so the command line must outlive them all.
  std::string_view rest_;
};

// Only the typed name is lowered, so table entries must be in lower case: "Normal" finds "normal".
// The cast to unsigned char keeps tolower defined for bytes above 127.
template <class T>
T Lookup(std::string_view what, std::string_view name,
         std::initializer_list<std::pair<std::string_view, T>> table) {
  for (const auto& [known, value] : table) {
    if (std::ranges::equal(known, name, {}, {}, [](unsigned char c) { return std::tolower(c); }))
      return value;
  }
  throw std::runtime_error(fmt::format("unknown {}: {}", what, name));
}

// Goes depth first, a parent ahead of its children. An inactive object ends the walk there, so its
// whole subtree is left out.
void Describe(const Object& object, Json::Array& out) {
  if (!object.IsActive()) return;
  Json entry = Json::Object({{"path", object.Path()}});
  if (const std::optional<Rect> rect = ScreenRect(object)) {
    const Vec2 topLeft = glm::round(Screen::ToWindow(rect->At(kTopLeft)));
    const Vec2 bottomRight = glm::round(Screen::ToWindow(rect->At(kBottomRight)));
    // Pixels far beyond any window say nothing, and would not fit the numbers that they are given as.
    constexpr float kFarthest = 1e7f;
    // A NaN coordinate fails this comparison as well, so it never reaches the conversion to
    // integers.
    const auto near = [](Vec2 corner) { return glm::all(glm::lessThan(glm::abs(corner), Vec2(kFarthest))); };
    if (near(topLeft) && near(bottomRight)) {
      // The size is the difference of the rounded corners, not a rounded size, so the far edge
      // stays exact: edges at 10.4 and 20.6 give 10 and a width of 11, ending at 21.
      const Vec2i corner(topLeft), size = Vec2i(bottomRight) - corner;
      entry.Set("rect", Json::Array{corner.x, corner.y, size.x, size.y});
    }
  }
  if (const Label* label = object.Get<Label>()) entry.Set("text", label->text);
  if (object.Get<Button>()) entry.Set("button", true);
  // A scene's root has no parent and gets no entry of its own, but its children are still visited.
  if (object.Parent()) out.push_back(std::move(entry));
  for (const Object& child : object.Children()) Describe(child, out);
}

Json Tree() {
  Json::Array objects;
  for (const Scene* scene : Scenes::All()) Describe(*scene, objects);
  return objects;
}

Json BuiltLevels() {
  std::vector<Pelquin::LevelEntry> levels = Pelquin::Catalogue();
  // Sorted by the level's value, not by its name, so the answer doesn't depend on the catalogue's
  // order.
  std::ranges::sort(levels, {}, &Pelquin::LevelEntry::level);
  Json::Array names;
  for (const Pelquin::LevelEntry& entry : levels) names.emplace_back(NameOf(entry.level));
  return names;
}

// A key that isn't stored gives a default Json, not an error.
Json StoredValue(std::string_view key) {
  const Database::Value* value = Store::Backend().Find(key);
  return value ? std::visit([](const auto& held) { return Json(held); }, *value) : Json();
}

// The store holds whole numbers, numbers and texts; a record is stored as its JSON text.
void StoreValue(std::string_view key, const Json& value) {
  if (value.IsNull()) {
    Store::Erase(key);
  } else if (value.IsBool()) {
    Store::SetInt(key, value.AsBool());
  } else if (value.IsInt()) {
    // IsNumber is asked only after IsInt has said no, so 3 is stored as an int and 2.5 as a float.
    Store::SetInt(key, FromJson<int>(value));
  } else if (value.IsNumber()) {
    Store::SetFloat(key, FromJson<float>(value));
  } else {
    Store::SetString(key, value.IsString() ? value.AsString() : value.Dump());
  }
  // The branches all meet here, the erasing one too, so a change is committed before the command
  // answers.
  Store::Backend().Commit();
}

void PlugInCamera(std::string_view file) {
  const std::optional<std::string> png = ReadFile(file);
  if (!png) throw std::runtime_error(fmt::format("cannot read {}", file));
  // The cameras are replaced last, so an unreadable file leaves the previous ones plugged in.
  Platform::Get().cameras = std::make_unique<Platform::PictureCameras>(Picture::FromPng(*png));
}

void AddStats(GameDriver& game, Json& answer) {
  // Keeps three decimals: 16.66667 becomes 16667 after scaling and rounding, then 16.667.
  const auto rounded = [](double value) { return std::round(value * 1000) / 1000; };
  const Driver::Stats stats = game.TakeStats();
  answer.Set("frames", stats.frames);
  answer.Set("cpu_ms_p99", rounded(stats.cpuMsP99));
  answer.Set("draw_calls_max", stats.drawCallsMax);
  answer.Set("objects", Scenes::ObjectCount());
  answer.Set("routines", Tasks::LiveCount());
  answer.Set("tweens", Tweens::LiveCount());
  answer.Set("load_ms", rounded(stats.loadMs));
  answer.Set("rss_mb", rounded(Driver::ResidentMegabytes()));
}

void Execute(GameDriver& game, Arguments args, Json& answer) {
  const std::string_view command = args.Word("the command");
  // The game starts with the first command that runs a frame, so that it finds what was set before.
  for (const char* running : {"wait", "down", "move", "up", "tap", "key"}) {
    // Launch does nothing once a scene is loaded, so repeating it is harmless. It comes before the
    // arguments are read, so even a "tap" without a position starts the game.
    if (command == running) game.Launch();
  }
  if (command == "boot") return game.Boot();
  if (command == "wait") return game.Wait(args.Number("SECONDS", 0, 1e6));
  if (command == "levels") return answer.Set("levels", BuiltLevels());
  if (command == "level") {
    const auto level = FromJson<LEVEL_NAME>(args.Word("NAME"));
    using enum TypeLevelPlay;
    return game.Level(level, Lookup<TypeLevelPlay>("mode", args.Word("the mode"),
                                                   {{"normal", NORMAL}, {"challenge", CHALLENGE}}));
  }
  if (command == "down") return game.Down(args.Position());
  if (command == "move") return game.Move(args.Position());
  if (command == "up") return game.Up();
  if (command == "tap") return game.Tap(args.Position());
  if (command == "key") {
    using enum Key;
    return game.Press(Lookup<Key>("key", args.Word("NAME"),
                                  {{"escape", Back},
                                   {"back", Back},
                                   {"space", Space},
                                   {"enter", Enter},
                                   {"return", Enter},
                                   {"left", Left},
                                   {"right", Right},
                                   {"up", Up},
                                   {"down", Down}}));
  }
  if (command == "click") return game.Click(args.Rest("PATH"));
  if (command == "mic") return Microphone::Simulate(args.Number("LOUDNESS", 0, 1));
  if (command == "camera") return PlugInCamera(args.Rest("PNG"));
  if (command == "pause") return game.Minimise(true);
  if (command == "resume") return game.Minimise(false);
  if (command == "clock") return Clock::Advance(args.Number("SECONDS", -1e9, 1e9));
  if (command == "tree") return answer.Set("objects", Tree());
  if (command == "get") return answer.Set("value", StoredValue(args.Rest("KEY")));
  if (command == "set") {
    // The key is one word and the JSON is the rest, so a record may contain spaces. Taking the key
    // first, in its own statement, fixes that order.
    const std::string_view key = args.Word("KEY");
    return StoreValue(key, Json::Parse(args.Rest("JSON")));
  }
  if (command == "shot") return game.Shot(args.Rest("FILE"));
  if (command == "stats") return AddStats(game, answer);
  throw std::runtime_error(fmt::format("unknown command: {}", command));
}

}  // namespace

Json RunCommand(GameDriver& game, std::string_view line) {
  Json answer = Json::Object({{"ok", true}});
  std::vector<std::string> errors;
  try {
    Execute(game, Arguments(line), answer);
  } catch (const std::exception& error) {
    errors.emplace_back(error.what());
  }
  // A fault is usually the cause of whatever else went wrong, so it is the one to tell.
  if (std::vector<std::string> faults = Log::TakeFaults(); !faults.empty()) errors = std::move(faults);
  // Faults are collected even when nothing was thrown, so a command that ran to its end can still
  // fail. On failure the partly filled answer is dropped and only the first error is told.
  return errors.empty() ? answer : Json::Object({{"ok", false}, {"error", errors.front()}});
}
