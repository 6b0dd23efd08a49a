#include "engine/content/baked.h"
#include "engine/physics/collider.h"
#include "minigames/runner_physics/fruits_on_sticks/fruits_on_sticks.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Tobrask::Game9 {
namespace {

using namespace Pelquin;

// Where things stand, in pixels of a 1080 x 1920 screen from the world's origin, y up.
struct SticksLayout {
  int sticks = 5;
  float stickGap = 182;  // between two sticks, and two fruits of the faded row
  float fruitGap = 110;  // between two fruits of a stack
  float firstY = -595;   // the bottom fruit
  float outY = 192;      // the lowest fruit of a lifted run
  float fallY = 480;     // the faded row
  JSON_FIELDS(sticks, stickGap, fruitGap, firstY, outY, fallY)
};

struct SticksSetup {
  KitSetup kit;
  Backdrop backdrop;
  SticksLayout layout;
  std::vector<Sprite> levels;  // the look of each fruit level
  JSON_FIELDS(kit, backdrop, layout, levels)
};

constexpr char kFile[] = "fruit_sticks.json";
constexpr Pixels px{10};

Object& BuildFruit(Object& parent) {
  Object& root = parent.Add("fruit");
  auto& fruit = root.With<Fruit>();
  Object& look = root.Add("look");
  fruit.look = look;
  fruit._renderer = look.With<SpriteView>().Order(21);
  fruit.textLevel = look.Add("textLevel").At(px(0, 12)).With<Label>("1", Outlined(px(60))).Order(22);
  return root;
}

Stick& BuildStick(Object& stage, LevelManager& game, int number, const SticksLayout& layout) {
  const float x = (number - (layout.sticks - 1) / 2.0f) * layout.stickGap;
  Object& root = stage.Add(fmt::format("stick{}", number)).At(px(x, layout.firstY));
  auto& stick = root.With<Stick>();
  stick.manager = game;
  stick.look = root.Add("look");
  stick.look->With<SpriteView>("fruit_sticks/stick").Order(5);
  stick.firstPoint = root.Add("firstPoint");
  stick.outPoint = root.Add("outPoint").At(px(0, layout.outY - layout.firstY));
  // The whole column answers a tap, from the stand to above a lifted run.
  const float bottom = -90, top = layout.outY - layout.firstY + layout.fruitGap * 2;
  Object& touch = root.Add("touch");
  touch.With<BoxCollider>(px(layout.stickGap * 0.96f, top - bottom), px(0, (top + bottom) / 2));
  stick._mouseDownEvent = touch.With<Utils::MouseDownEvent>();
  return stick;
}

// A pill in the HUD: a fruit with its number, and what it stands for.
Object& AddFruitPill(LevelKit& kit, std::string name, Vec2 at, std::string caption, Ref<Image>& picture,
                     Ref<Label>& number) {
  Object& pill = kit.hud->Add(std::move(name)).Anchor(kTop).At(at).Size(300, 112);
  pill.With<Image>("ui/pill");
  Object& fruit = pill.Add("fruit").At(-82, 0).Size(104, 104);
  picture = fruit.With<Image>(Sprite(), Image::Fit::Contain);
  number = fruit.Add("number").At(0, 6).With<Label>("", Outlined(50));
  pill.Add("caption").At(46, 0).Size(170, 80).With<Label>(std::move(caption), Outlined(58));
  return pill;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<SticksSetup>("fruit_sticks");
  const SticksLayout& layout = setup.layout;
  if (setup.levels.size() < 8) throw Baked::Error(kFile, "there must be a look for each of 8 or more levels");
  if (layout.sticks < 2 || layout.sticks > 6) throw Baked::Error(kFile, "there must be 2 to 6 sticks");
  if (layout.fruitGap <= 0 || layout.stickGap <= 0) throw Baked::Error(kFile, "the gaps must be positive");
  auto [kit, stage, game] = AddGameStage<LevelManager>(scene, "LevelManager", setup.kit, setup.backdrop, px);
  kit.missionTime->Owner().At(-160, -244);
  game.levelSprite = setup.levels;
  game.FruitSize = px(layout.fruitGap);
  game.StickOffset = px(layout.stickGap);
  for (int i = 0; i < layout.sticks; ++i) game._listStick.emplace_back(BuildStick(stage, game, i, layout));
  game.fruitPool = stage.Add("fruits").With<Pool>(BuildFruit);
  game.fallPoint = stage.Add("fallPoint").At(px(-(layout.sticks - 1) / 2.0f * layout.stickGap, layout.fallY));
  game.objTarget = AddFruitPill(kit, "objTarget", {160, -244}, "Goal", game.spriteTarget, game.textTarget);
  game.objHighscore =
      AddFruitPill(kit, "objHighscore", {0, -244}, "Best", game.spriteHighscore, game.txtHighscore);
}

}  // namespace Tobrask::Game9
