/*
 * Turns a plan into scene objects, walking from left to right with one running edge. For each stop
 * it fills the gap first, then lays the platform, then adds the start, the goal or the treats.
 * Pieces are wired up here and entered in the map's lists, but they get no level manager:
 * LevelMap::Init has to run on the result before they can react to the player.
 */
#include "minigames/runner_physics/nest_hopper/map_builder.h"

#include "engine/physics/smoothed.h"
#include "minigames/runner_physics/nest_hopper/level_map.h"
#include "minigames/runner_physics/nest_hopper/theme_controller.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

// Lower platforms are islands that reach down into the water; from this height on they are thin
// ledges.
constexpr float kHighestIsland = 3;
constexpr float kIslandDepth = 8;  // below the water, and out of sight
constexpr float kPlankWidth = px(146);
constexpr float kRaftWidth = 5;
constexpr float kRaftDeck = 0.8f;
constexpr float kRaftSpeed = 3.2f;
constexpr float kFishLair = -1.9f;

// Lays a plan out from left to right.
class MapBuilder {
 public:
  MapBuilder(Object& parent, const ScreamChickenTheme& theme)
      : root_(parent.Add("levelMap")),
        map_(root_.With<LevelMap>()),
        theme_(theme),
        splashes_(AddFxPool(root_, "fxSplashSmall", "chicken/splash_small")) {
    map_.collisionManager = root_.With<CollisionManager>();
  }

  LevelMap& Build(const MapPlan& plan) {
    // The chicken spawns at x = 0, so the first platform has to span it: with no gap and a width
    // of 12 it runs from -6 to 6.
    float left = -6;
    for (const Stop& stop : plan) {
      // The crossing goes first because AddBridge takes the last platform in the list for the one
      // before the gap. The first stop therefore cannot have a bridge.
      AddCrossing(stop, left);
      left += stop.gap;
      const Rect ground = AddPlatform(stop, left);
      // First and last are told by address, which needs the loop to go by reference. A plan of one
      // stop gets a start and no goal.
      if (&stop == &plan.front()) {
        AddStart(ground);
      } else if (&stop == &plan.back()) {
        AddGoal(ground);
      } else {
        AddTreats(stop, ground);
      }
      left = ground.max.x;
    }
    return map_;
  }

 private:
  Object& AddPicture(std::string name, Sprite sprite, Vec2 at, int order) {
    return root_.Add(std::move(name)).At(at).With<SpriteView>(std::move(sprite)).Order(order).Owner();
  }

  Rect AddPlatform(const Stop& stop, float left) {
    const bool isIsland = stop.height < kHighestIsland;
    // An island 2 high is 10 deep, from 2 down to -8.
    const float depth = isIsland ? stop.height + kIslandDepth : 1.1f;
    Object& object =
        root_.Add("platform").At(left + stop.width / 2, stop.height).SetLayer(kGroundLayer).Tagged("Ground");
    auto& platform = object.With<ScreamChickenPlatform>();
    // The object's origin lies on the walking surface, so the box is shifted down by half its
    // depth.
    platform.collider = object.With<BoxCollider>(Vec2(stop.width, depth), Vec2(0, -depth / 2));
    platform.revivePos = object.Add("revivePos").At(0, 0.1f);
    map_.collisionManager->arrPlatforms.emplace_back(platform);

    const Sprite sprite = theme_[isIsland ? "island" : "ledge"];
    const Vec2 size(stop.width + px(8), isIsland ? depth : sprite.Bounds().Size().y);
    object.Add("look").Pivot(kTop).Size(size).At(0, px(6)).With<SpriteView>(sprite).Order(kGround);

    const Rect ground{{left, stop.height - depth}, {left + stop.width, stop.height}};
    AddScenery(ground, isIsland);
    return ground;
  }

  void AddScenery(const Rect& ground, bool isIsland) {
    // Keeps props off both edges; a platform 2.9 wide or less gets none.
    for (float x = ground.min.x + 1.5f; x < ground.max.x - 1.4f; x += scatter_.Range(3.2f, 4.6f)) {
      // The counter runs on across platforms, so the two props alternate over the whole map.
      AddPicture("prop", theme_[++props_ % 2 ? "prop1" : "prop2"], {x, ground.max.y}, kScenery)
          .SetScale(0.72f);
      // Stones sit at least 1.6 below the surface, where a ledge, 1.1 thick, has no ground to show
      // them on.
      if (!isIsland) continue;
      AddPicture("stones", theme_["stones"], {x + 0.3f, ground.max.y - scatter_.Range(1.6f, 2.2f)}, kGround);
    }
  }

  void AddStart(const Rect& ground) {
    map_.playerSpawnPos = root_.Add("playerSpawnPos").At(0, ground.max.y + 0.05f);
    AddPicture("sign", "chicken/sign", {3, ground.max.y}, kPieces);
  }

  void AddGoal(const Rect& ground) {
    Object& pole = AddPicture("endgameGoal", "chicken/pole", {ground.min.x + 2.5f, ground.max.y}, kPieces);
    Object& flag = pole.Add("flag").At(px(10, 410));
    flag.With<SpriteView>("chicken/flag").Order(kScenery);
    Animate(flag).ScaleX(0.86f, 0.5f).Eased(Ease::InOutSine).Yoyo();

    auto& goal = pole.With<EndgameGoal>();
    // A strip 30 high, so that a chicken passing the pole in mid-jump still crosses it.
    goal.triggerEvent = AddZone(pole, {{0.5f, 0}, {1.5f, 30}});
    goal.nest = pole.Add("nest").At(4.4f, 0.5f);
    goal.nest->Add("look").At(0, -0.4f).With<SpriteView>("chicken/nest").Order(kOverChicken);
    goal.fxConfetti = pole.Add("fxConfetti").At(0, 6).Hidden();
    goal.fxConfetti->With<Particles>("ui/confetti").playOnEnable = true;
    map_.endgameGoal = goal;
  }

  void AddTreats(const Stop& stop, const Rect& ground) {
    // A stop may have both: the pumpkin sits near the ground and the item floats above it.
    if (stop.pumpkin) AddPumpkin(ground.At(kTop) + Vec2(0.4f, 0.75f));
    if (!stop.item) return;
    Object& object = root_.Add("itemBuff").At(ground.At(kTop) + Vec2(0, 2.2f));
    Object& look = object.Add("look");
    look.With<SpriteView>(stop.item == TypeBuff::LIFE_BOAY ? "chicken/buoy_item" : "chicken/bubble_item")
        .Order(kPieces);
    look.With<Idle>(Idle::Motion{.bob = {0, 0.2f}, .sway = 8});
    look.With<Particles>("ui/twinkle").playOnEnable = true;
    auto& item = object.With<ItemBuff>();
    item.typeBuff = *stop.item;
    item.triggerEvent = AddZone(object, Rect::Around({0, 0}, {2, 2.4f}));
    map_.arrItemsBuffs.emplace_back(item);
  }

  void AddPumpkin(Vec2 at) {
    constexpr int kPieceCount = 5;
    auto& pumpkin = root_.Add("pumpkin").At(at).With<Pumpkin>();
    // Adds one body and one collider per call, so both lists share their indexes: 0 is the whole
    // pumpkin, 1 to 5 are the pieces.
    const auto addPart = [&](Object& part, Sprite sprite, float radius) {
      part.With<SpriteView>(std::move(sprite)).Order(kPieces);
      pumpkin.arrRb.emplace_back(
          part.With<Body>(Body::Type::Kinematic).SetGravityScale(3).SetDamping(0.5f, 2));
      pumpkin.arrCollider2D.emplace_back(part.With<CircleCollider>(radius).SetTrigger());
    };
    Object& whole = pumpkin.Owner().Add("whole");
    addPart(whole, "chicken/pumpkin", 1);
    pumpkin.triggerEvent = whole.With<TriggerEvent>();
    for (int i = 0; i < kPieceCount; ++i) {
      // Fans the pieces over the upper side at 30, 60, 90, 120 and 150 degrees; the second, at 60,
      // is turned by 180.
      const float angle = 30 + 120.0f * i / (kPieceCount - 1);
      Object& piece = pumpkin.Owner().Add("piece").At(Direction(angle) * 0.4f).SetAngle(angle * 3);
      addPart(piece.SetLayer(kDebrisLayer).Hidden(), "chicken/pumpkin_piece", 0.25f);
    }
    map_.arrItemsBuffs.emplace_back(pumpkin);
  }

  // Here left is the right edge of the platform before the gap, and the stop's height is that of
  // the platform after it. Plain water adds nothing.
  void AddCrossing(const Stop& stop, float left) {
    const float middle = left + stop.gap / 2;
    if (stop.crossing == Crossing::Fish) AddFish(middle, stop.height);
    if (stop.crossing == Crossing::Jelly) AddJelly(middle);
    if (stop.crossing == Crossing::Bridge) AddBridge(left, stop.gap);
    if (stop.crossing == Crossing::Raft) AddRaft(left, stop.gap);
  }

  void AddFish(float x, float groundHeight) {
    Object& object = root_.Add("piranha").At(x, kFishLair);
    SpriteView& view = object.With<SpriteView>("chicken/fish").Order(kPieces);
    object.With<Animator>().AddState({.name = "snap",
                                      .seconds = 0.4f,
                                      .pose =
                                          [&view](float progress) {
                                            view.sprite =
                                                progress < 0.5f ? "chicken/fish" : "chicken/fish_bite";
                                          },
                                      .loop = true});
    object.With<Body>(Body::Type::Kinematic);
    object.With<CircleCollider>(0.7f).SetTrigger();

    auto& trap = object.With<ObjectTrap>();
    trap.triggerEvent = object.With<TriggerEvent>();
    auto& fish = object.With<PiranhaMovement>();
    // Counted from the lair, so the top of the leap is 4.6 above the next platform, just over a
    // full jump. For ground at 2 this gives 8.5, from -1.9 up to 6.6.
    fish.heightJump = groundHeight + 4.6f - kFishLair;
    fish.jumpTime = 1;
    fish.soundDistanceThreshhold = 8;
    fish.fxSplashSmall = splashes_;
    fish.objectTrap = trap;
    map_.arrTraps.emplace_back(trap);
  }

  void AddJelly(float x) {
    Object& object = root_.Add("jelly").At(x, 0.5f);
    SpriteView& view = object.Add("look").With<SpriteView>("chicken/jelly").Order(kPieces);
    // Widens the jelly by as much as it flattens it. The poses below copy this helper, since they
    // outlive this call; the view it refers to belongs to the jelly's own child.
    const auto wobble = [&view](Sprite sprite, float squash) {
      view.sprite = std::move(sprite);
      view.Owner().SetScale(1.15f + squash, 1.15f - squash);
    };
    auto& jelly = object.With<JellyBounce>();
    jelly.triggerEvent = AddZone(object, {{-1.6f, -0.2f}, {1.6f, 0.9f}});
    jelly.baseTransform = object.Add("baseTransform").At(0, -1.2f);
    jelly.anim =
        object.With<Animator>()
            .AddState({"idle", 1.4f, [=](float t) { wobble("chicken/jelly", 0.04f * std::sin(t * 2 * kPi)); },
                       true})
            .AddState({"bounce", 0.6f,
                       [=](float t) { wobble("chicken/jelly_hit", 0.4f * (1 - t) * std::cos(t * 5 * kPi)); }})
            .AddRule("* -> bounce if isBounce")
            .AddRule("bounce -> idle if done");
    // Listed with the items so that LevelMap::Init reaches it too.
    map_.arrItemsBuffs.emplace_back(jelly);
  }

  // Level with the platform before it, which mends it on a revive.
  void AddBridge(float left, float gap) {
    ScreamChickenPlatform& before = map_.collisionManager->arrPlatforms.back();
    const float y = before.Owner().Position().y;
    // Rounds to whole planks and then stretches or shrinks them to fill the gap exactly: a gap of
    // 4.4 plank widths gets 4 planks of 1.1 each. A gap under half a plank would get none.
    const int planks = std::lround(gap / kPlankWidth);
    const float width = gap / planks;
    for (int i = 0; i < planks; ++i) {
      Object& plank = root_.Add("trapBridge").At(left + (i + 0.5f) * width, y).SetLayer(kGroundLayer);
      // The box is 0.1 narrower than the spacing, which keeps neighbours apart when one falls, and
      // its top is flush with the platform.
      plank.With<BoxCollider>(Vec2(width - 0.1f, 0.55f), Vec2(0, -0.275f));
      auto& bridge = plank.With<TrapBridge>();
      bridge.rb = plank.With<Body>(Body::Type::Static).SetGravityScale(3.5f);
      bridge.collideEvent = plank.With<CollideEvent>();
      bridge.visual = plank.Add("visual").With<SpriteView>("chicken/plank").Order(kPieces).Owner();
      // Listed twice: the platform needs the plank for Recover, the map for Initialize.
      before.bridges.emplace_back(bridge);
      map_.arrTrapBridges.emplace_back(bridge);
    }
    before.isBridgesAhead = true;
    for (float x : {left - 0.4f, left + gap + 0.4f}) AddPicture("post", "chicken/post", {x, y}, kScenery);
  }

  void AddRaft(float left, float gap) {
    // The raft stops 0.15 short of either bank, so the gap must be wider than 5.3. A gap of 12
    // leaves a voyage of 6.7, about 2.1 seconds at the raft's speed.
    const float mooring = kRaftWidth / 2 + 0.15f, voyage = gap - 2 * mooring;
    Object& object = root_.Add("movingPlatform").At(left + mooring, 0);
    // Only the hull travels. The root, the target and the start zone stay put, and the boarding
    // height is measured from the root.
    Object& hull = object.Add("hull").SetLayer(kGroundLayer).Tagged("Ground");
    hull.With<Body>(Body::Type::Kinematic);
    hull.With<BoxCollider>(Rect{{-kRaftWidth / 2, -0.4f}, {kRaftWidth / 2, kRaftDeck}});
    hull.With<Smoothed>();
    hull.Add("look").At(0, kRaftDeck).With<SpriteView>("chicken/raft").Order(kPieces);

    auto& raft = object.With<MovingPlatform>();
    raft.collideEvent = hull.With<CollideEvent>();
    raft.fxWaveParticles = hull.Add("fxWaveParticles").With<Particles>("chicken/wake");
    raft.fxWaveMoving = hull.Add("fxWaveMoving");
    Object& wake = raft.fxWaveMoving->Add("look").At(-kRaftWidth / 2 + 0.3f, 0.1f);
    wake.With<SpriteView>("chicken/wake").Order(kWater + 1);
    wake.With<Idle>(Idle::Motion{.pulse = 0.15f, .seconds = 0.4f});
    // Just above the deck: it casts off once the chicken is aboard, not while it is still in the air.
    raft.triggerEvent =
        AddZone(object.Add("startZone"), Rect::Around({0, kRaftDeck}, {kRaftWidth - 1, 0.2f}));
    raft.target = object.Add("target").At(voyage, 0);
    raft.timeTravel = voyage / kRaftSpeed;
    // Leaves 0.3 of slack below the deck, so a chicken slightly under its surface on contact still
    // boards.
    raft.ySurface = kRaftDeck - 0.3f;
    map_.arrMovingPlatforms.emplace_back(raft);
  }

  // The order matters: map_ and splashes_ are initialized from root_, which has to be declared
  // before them.
  Object& root_;
  LevelMap& map_;
  const ScreamChickenTheme& theme_;
  Pool& splashes_;
  Rng scatter_;  // not the run's: a map looks the same every time
  int props_ = 0;
};

}  // namespace

// The builder is a temporary, but the map it returns lives on an object under the parent.
LevelMap& BuildMap(Object& parent, const MapPlan& plan, const ScreamChickenTheme& theme) {
  return MapBuilder(parent, theme).Build(plan);
}

}  // namespace Glimer::Minigame::HoriEndless
