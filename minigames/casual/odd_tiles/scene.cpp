#include "engine/content/baked.h"
#include "engine/physics/collider.h"
#include "minigames/casual/odd_tiles/odd_tiles.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::OddTiles {
namespace {

// Lengths are in pixels; the board's middle is `at` from the middle of the screen.
struct BoardLayout {
  Vec2 at{0};
  int columns = 5;
  int rows = 5;
  float pitch = 184;
  Sprite under;  // under the dressed look, if any
  Sprite body;   // the look that the game dresses, where it is not a picture
  Sprite cover;  // over it: outline, shine and face
  float lookScale = 1;
  // The half of the square in a tile's middle that it hides whatever it shows, if that is sure: then the tray
  // is drawn only between those squares while the tiles stand still.
  float hides = 0;
  JSON_FIELDS(at, columns, rows, pitch, under, body, cover, lookScale, hides)
};

// Entry k of the looks is pair k: the common look and the different one.
template <class Look>
struct Pair {
  Look normal;
  Look difference;
  JSON_FIELDS(normal, difference)
};

template <class Look>
struct Level {
  KitSetup kit;
  Backdrop backdrop;
  BoardLayout board;
  int finds = 5;  // in the challenge
  std::string hint;
  std::string word;  // of the challenge's caption
  std::vector<Pair<Look>> pairs;
  JSON_FIELDS(kit, backdrop, board, finds, hint, word, pairs)
};

constexpr Pixels px;

// Where the tiles stand in their board, in pixels, row by row from the top.
std::vector<Vec2> PlacesOf(const BoardLayout& layout) {
  std::vector<Vec2> places;
  const Vec2 corner = -0.5f * layout.pitch * Vec2(layout.columns - 1, layout.rows - 1);
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column)
      places.push_back(corner + layout.pitch * Vec2(column, layout.rows - 1 - row));
  }
  return places;
}

UIGameplayGuess& BuildBoard(Object& parent, const BoardLayout& layout) {
  Object& root = parent.Add("UIGameplayGuessColor").At(px(layout.at));
  auto& board = root.With<UIGameplayGuess>();
  for (const Vec2 at : PlacesOf(layout)) {
    Object& tile = root.Add("tile").At(px(at));
    auto& button = tile.With<ButtonChoose>();
    button.btnChooses = tile.With<BoxCollider>(px(Vec2(layout.pitch - 8)));
    if (layout.under) tile.With<SpriteView>(layout.under).Order(1);
    Object& look = tile.Add("imgChooses").SetScale(layout.lookScale);
    button.imgChooses = look.With<SpriteView>(layout.body).Order(2);
    if (layout.cover) tile.Add("cover").With<SpriteView>(layout.cover).Order(3);
    board.btnChooseColor.emplace_back(button);
  }
  return board;
}

// The game's looks come in pairs; `normal` and `difference` are where the manager keeps each half.
template <class Manager, class Look>
void BuildGame(Scene& scene, std::string_view file, std::string name, std::vector<Look> Manager::*normal,
               std::vector<Look> Manager::*difference) {
  const auto& level = scene.Data<Level<Look>>(file);
  const std::string fileName = fmt::format("{}.json", file);
  if (level.pairs.empty()) throw Baked::Error(fileName, "there are no pairs of looks");
  if (level.board.columns < 1 || level.board.rows < 1) throw Baked::Error(fileName, "the board has no tiles");
  auto [kit, stage, game] = AddGameStage<Manager>(scene, std::move(name), level.kit, level.backdrop, px);

  const BoardLayout& board = level.board;
  const Vec2 tray = board.pitch * Vec2(board.columns, board.rows) + Vec2(44);
  // The tray's middle is white, 42 % strong, as drawn in the sheet.
  Object& panel =
      AddPanelOnSky(stage, {.sprite = "oddtiles/tray", .at = board.at, .size = tray, .order = -90},
                    kWhite.WithAlpha(0.42f), px);

  game.canvasParent = stage.Add("canvasParent");
  game.UIGameplayGuessColorOrigin = MakeTemplate(BuildBoard, level.board);
  game.UIGameplayGuessColor = game.UIGameplayGuessColorOrigin(game.canvasParent);
  if (Object* middle = panel.Find("middle"); middle && board.hides > 0) {
    auto& between = middle->With<TrayBetweenTiles>();
    between.game = game;
    between.veil = middle->Get<SkyVeil>();
    for (const Vec2 place : PlacesOf(board)) between.places.push_back(px(place));
    between.hidden = px(board.hides);
  }
  game.numCountDone = std::max(level.finds, 1);
  game.captionWord = level.word;

  Object& hint = kit.hud->Add("objTextTut").Anchor(kCentre).At(0, -640).Size(960, 120).Hidden();
  hint.With<Label>(level.hint, Outlined(58)).style.wrap = true;
  hint.With<Idle>(Idle::Motion{.pulse = 0.04f, .seconds = 1.4f});
  game.objTextTut = hint;
  for (const Pair<Look>& pair : level.pairs) {
    (game.*normal).push_back(pair.normal);
    (game.*difference).push_back(pair.difference);
  }
}

}  // namespace

void BuildColorScene(Scene& scene) {
  BuildGame(scene, "odd_color", "GuessColorManager", &GuessColorManager::colorNormal,
            &GuessColorManager::colorDifference);
}

void BuildIconScene(Scene& scene) {
  BuildGame(scene, "odd_icon", "GuessIconManager", &GuessIconManager::spriteNormal,
            &GuessIconManager::spriteDifference);
}

}  // namespace Pelquin::OddTiles
