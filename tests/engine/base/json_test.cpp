/*
 * Reads JSON into records declared with the field macros, writes it back, and checks the text and
 * the error messages. Map holds Pieces, so nested paths, defaults and optional values are covered
 * by one pair of types.
 */
#include "engine/base/json.h"

#include <gmock/gmock.h>

namespace {

enum class Trap { Saw, Pit };
JSON_ENUM(Trap, Saw, Pit)

struct Piece {
  Trap trap = Trap::Saw;
  Vec2 at{0};
  Color tint;
  float speed = 0.1f;
  JSON_FIELDS(trap, at, tint, speed)
};

struct Map {
  std::vector<Piece> pieces;
  std::vector<bool> open;
  std::optional<int> best;
  std::map<std::string, int> prices;
  JSON_FIELDS(pieces, open, best, prices)
};

TEST(Json, RecordsKeepTheirDefaultsAndSurviveARoundTrip) {
  // The unknown "old" is passed over here, since rejecting unknown members has to be asked for.
  const auto map = FromJson<Map>(Json::Parse(
      R"({"pieces":[{"trap":"Pit","at":[1,2.5],"tint":"#ff0000"}],"open":[true],"prices":{"hat":3},"old":1})"));
  const std::string text = ToJson(map).Dump();
  EXPECT_EQ(text, R"({"pieces":[{"trap":1,"at":[1.0,2.5],"tint":"#ff0000ff","speed":0.1}],)"
                  R"("open":[true],"best":null,"prices":{"hat":3}})");
  // Written text differs from what was read, with the trap as 1 instead of "Pit" and the tint with
  // its alpha, so reading must accept both forms.
  EXPECT_EQ(ToJson(*TryParseJson<Map>(text)).Dump(), text);
}

TEST(Json, AnErrorNamesThePathToTheValue) {
  const std::pair<std::string, const char*> cases[] = {
      {R"({"pieces":[{},{"speed":"fast"}]})", "/pieces/1/speed: expected a number"},
      {R"({"pieces":[{"trap":"Fire"}]})", "/pieces/0/trap: \"Fire\" is not one of: Saw, Pit"},
      {R"({"peices":[]})", "\"peices\" is not one of"},
      {R"({"best":99999999999})", "/best: the number is too large"},
      {"{", "line 1"},
      {std::string(500, '[') + std::string(500, ']'), "nested too deeply"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { FromJson<Map>(Json::Parse(c.first), UnknownMembers::Reject); },
                testing::ThrowsMessage<JsonError>(testing::HasSubstr(c.second)));
  }
}

}  // namespace
