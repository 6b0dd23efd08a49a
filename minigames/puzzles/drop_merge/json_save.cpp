/*
 * Writes one theme's board to its JSON file and reads it back as checked points. Saving builds the
 * text and hands it to the run's FileWriter; loading calls Finish on that same writer before it
 * reads, so that a save still under way is not missed. A file that cannot be read or parsed gives
 * no list at all, while one bad entry costs only its own point.
 */
#include "minigames/puzzles/drop_merge/json_save.h"

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/files.h"

namespace Pelquin::Merge {
namespace {

std::filesystem::path PathOf(ThemeMerge theme) { return App::DataFolder() / NamesOf(theme).boardFile; }

std::optional<Point> ReadPoint(const Json& json) {
  const auto number = [&](const char* name) {
    return json[name].IsNumber() ? static_cast<float>(json[name].AsNumber()) : NAN;
  };
  const float x = number("x"), y = number("y"), z = number("z");
  const int64_t type = json["TypeFruits"].IsInt() ? json["TypeFruits"].AsInt() : 0;
  // A type that is missing or not an integer was read as 0, which this range refuses. SetNewLevel
  // uses the type less one as an index, so nothing outside One to Eleven may pass. A bad z only
  // loses the rotation.
  if (!std::isfinite(x) || !std::isfinite(y) || type < One || type > Eleven) return std::nullopt;
  return Point{x, y, std::isfinite(z) ? z : 0, static_cast<FruitType>(type)};
}

}  // namespace

void JsonSave::SaveJson(const std::vector<Ref<FruitCircle>>& listFruitNew, ThemeMerge themeMerge, int score,
                        int ready) {
  // Written straight out: this runs after every merge, inside the frame's budget.
  std::string text = "{\n    \"points\": [";
  for (const FruitCircle& piece : listFruitNew) {
    const float halfAngle = Radians(AngleBetween(0, piece.Owner().WorldAngle())) / 2;
    // The first piece follows the opening bracket and gets no comma; each later one follows a
    // closing brace.
    text += fmt::format(R"({}
        {{
            "x": {},
            "y": {},
            "z": {},
            "TypeFruits": {}
        }})",
                        text.ends_with('}') ? "," : "", piece.Position().x, piece.Position().y,
                        std::sin(halfAngle), static_cast<int>(piece.fruitType));
  }
  text += fmt::format("\n    ],\n    \"score\": {},\n    \"ready\": {}\n}}\n", score, ready);

  const std::filesystem::path path = PathOf(themeMerge);
  Log::Info("Saved points to JSON: {}", text);
  Log::Info("File path: {}", path.string());
  PerRun<FileWriter>().Write(path, std::move(text));
}

std::optional<PointList> JsonSave::LoadAll(ThemeMerge themeMerge) {
  PerRun<FileWriter>().Finish();
  const Json board = TryParseJson<Json>(ReadFile(PathOf(themeMerge)).value_or("")).value_or(Json());
  if (!board["points"].IsArray()) return std::nullopt;
  PointList list;
  // A refused point stays as an empty entry, so that indexes still match the file's.
  for (const Json& point : board["points"].AsArray()) list.points.push_back(ReadPoint(point));
  const auto number = [&](const char* name) {
    // Narrowed by clamping, not wrapping: a score of 3000000000 becomes INT_MAX, which SetNewLevel
    // then turns into 0 as too high.
    return static_cast<int>(std::clamp<int64_t>(board[name].AsInt(), INT_MIN, INT_MAX));
  };
  // Both or neither, since SetNewLevel tests only the score before it reads both.
  if (board["score"].IsInt() && board["ready"].IsInt())
    list.score = number("score"), list.ready = number("ready");
  return list;
}

std::optional<Point> JsonSave::LoadJson(int index, ThemeMerge themeMerge) {
  const std::optional<PointList> list = LoadAll(themeMerge);
  return list && index >= 0 && index < Count(list->points) ? list->points[index] : std::nullopt;
}

}  // namespace Pelquin::Merge
