/*
 * Lays out the ranking game: the spotlight where creatures appear, the name below it, an empty
 * parent for the slots and a hidden hand. BuildScene copies the setup into BrainRotGameManager and
 * hands it BuildSlot as the slot template; the manager calls that itself when it starts, so no
 * slot exists yet when kit.Begin runs at the end of the wiring.
 */
#include "engine/content/baked.h"
#include "minigames/voice_face_music/ranking/ranking.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Setrin::Minigame::BrainRot::Ranking {
namespace {

using namespace Pelquin;

struct RankingSetup {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<int> presetCharacterIndices;
  float duration = 1.25f;
  float interval = 0.16f;
  JSON_FIELDS(kit, backdrop, presetCharacterIndices, duration, interval)
};

constexpr Pixels px;
constexpr Vec2 kSlotSize{480, 128};
constexpr Color kMedals[] = {Color::Hex(0xffc93c), Color::Hex(0xd8dde6), Color::Hex(0xe8a060)};

// Takes its place from the number of children already there, so the parent must hold nothing but
// slots. They fill two columns of five, top down: index 0 is at (-250, -60), index 7 at (250,
// -360). The first three get medal colours.
RankingSlot& BuildSlot(Object& parent) {
  const int index = parent.ChildCount();
  const Vec2 at{(index / 5) * 500.0f - 250, -60 - (index % 5) * 150.0f};
  Object& root = parent.Add(fmt::format("slot{}", index + 1)).Anchor(kCentre).At(at).Size(kSlotSize);
  root.With<Image>("ranking/slot");
  auto& slot = root.With<RankingSlot>();
  slot.button = root.With<Button>();
  Object& badge = root.Add("badge").Anchor(kLeft).At(70, 0);
  badge.With<Image>("ranking/badge").SizeToSprite().Tint(index < 3 ? kMedals[index] : kWhite);
  slot.txtSlotText = badge.Add("txtSlotText").Size(100, 80).With<Label>("", Outlined(60));
  Object& picture = root.Add("slotImage").At(-66, 4).SetScale(0.36f);
  // The white sprite is not meant to be seen: Init hides this object until a creature is placed.
  slot.slotImage = picture.With<Image>(Sprite::White());
  Object& name = root.Add("txtName").At(100, 0).Size(230, 60);
  slot.txtName = name.With<Label>("", Plain(40));
  slot.txtName->style.fit = true;
  return slot;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<RankingSetup>("ranking");
  const auto& cast = scene.Data<Cast>("cast");
  // The roulette picks from the cast at random, so it needs at least one creature.
  if (cast.creatures.empty()) throw Baked::Error("cast.json", "there is nobody to rank");
  auto [kit, stage, game] =
      AddGameStage<BrainRotGameManager>(scene, "BrainRotGameManager", setup.kit, setup.backdrop, px);
  game.characterData = &cast;
  game.presetCharacterIndices = setup.presetCharacterIndices;
  game.duration = setup.duration;
  // The roulette advances by this value, so a zero from the data would keep it spinning forever;
  // the floor of 0.05 rules that out.
  game.interval = std::max(setup.interval, 0.05f);

  Object& show = kit.hud->Add("reveal").Anchor(kCentre).At(0, 290);
  show.With<Image>("ranking/spotlight").SizeToSprite();
  show.With<Idle>(Idle::Motion{.pulse = 0.02f, .seconds = 2});
  game.currentCharacterImage = show.Add("currentCharacterImage").At(0, 10).With<Image>(Sprite::White());
  Object& name = kit.hud->Add("characterNameText").Anchor(kCentre).At(0, 50).Size(700, 90);
  game.characterNameText = name.With<Label>("", Outlined(66, kYellow));

  game.rankingSlotsParent = kit.hud->Add("rankingSlotsParent").Stretch();
  game.rankingSlotPrefab = [](Object& parent) -> RankingSlot& { return BuildSlot(parent); };
  Object& finger = kit.hud->Add("objFinger").Anchor(kCentre).At(-120, -110).Hidden();
  finger.With<Image>("ui/hand").SizeToSprite();
  finger.With<Idle>(Idle::Motion{.bob = {0, 24}, .seconds = 0.9f});
  game.objFinger = finger;
  kit.Begin();
}

}  // namespace Setrin::Minigame::BrainRot::Ranking
