/*
 * Animates critters, changes their skins, offers new skins in a popup and moves an object between
 * random points. AniSquid passes each flag or trigger to its active animators. The popup and the
 * skin changer share one numbering: an offer's index into the portraits is also the index of the
 * skin put on.
 */
#include "minigames/shared/squid_kit/squid_kit.h"

#include "engine/base/random.h"
#include "engine/input/screen.h"
#include "engine/storage/store.h"

// Looks at the flag of the animator's own object, not its parents'. Nothing is replayed to an
// animator that was off, so set its state again after switching it on.
void AniSquid::ForEachActive(const auto& call) {
  for (Animator& animator : aniPlayer) {
    if (animator.Owner().IsActiveSelf()) call(animator);
  }
}

void AniSquid::EnableAni(bool isEnable) {
  ForEachActive([&](Animator& animator) { animator.SetEnabled(isEnable); });
}

void AniSquid::SetBool(std::string_view name, bool value) {
  ForEachActive([&](Animator& animator) { animator.SetBool(name, value); });
}

void AniSquid::Fire(std::string_view trigger) {
  ForEachActive([&](Animator& animator) { animator.SetTrigger(trigger); });
}

// Writes both flags each time, so turning from front to side also clears the front one.
void AniSquid::SetRun(bool front, bool side) {
  SetBool("isRunFront", front);
  SetBool("isRunSide", side);
}

void AniSquid::SetIsWin() {
  SetRun(true, true);
  SetIsOnlyWin();
}

void AniSquid::SetIsLose() {
  SetIsOnlyLose();
  SetRun(true, true);
}

void SkinManagerSquid::ChangeSkin(int numChange) {
  // at() throws on a bad index before numSkinNow changes, so the number still matches the skin on
  // show.
  skeletonScene->SetSkin(skinNames.at(numChange));
  numSkinNow = numChange;
}

void SkinManagerSquid::ChangeSkinRandom() { ChangeSkin(Random::Range(0, Count(skinNames))); }

// Needs DressSkinPopup to have run, as it reads the portraits and the key set there. Both offers
// share one isFree, and a stored 0 means the free pick is still open.
void SkinOfferPopup::Init(int numThemeNow) {
  const bool isFree = Store::GetInt(freeKey) == 0;
  const auto [one, two] = DrawTwo(Count(spriteSkin), {numThemeNow});
  SetOffers({one, spriteSkin[one], isFree}, {two, spriteSkin[two], isFree});
}

void SkinOfferPopup::OnChosen(int index) {
  Store::SetInt(freeKey, 1);
  skinManager->ChangeSkin(index);
}

void DressSkinPopup(SkinOfferPopup& popup, std::string title, SkinManagerSquid& skinManager,
                    std::string placement, std::string freeKey) {
  popup.Build(std::move(title));
  popup.placement = std::move(placement);
  popup.freeKey = std::move(freeKey);
  popup.skinManager = skinManager;
  // Appends in the order of skinNames without clearing, so dress a popup once or the indices no
  // longer match the skins.
  for (const std::string& skin : skinManager.skinNames)
    popup.spriteSkin.emplace_back("critters/" + skin + "_portrait");
}

void RandomMovement::OnStart() {
  const Vec2i screen(Screen::Size());
  // Multiplies before dividing because these are integers. On a 1080 by 1920 screen the targets
  // run from (216, 1152) to (864, 1728).
  targets_ = {screen * Vec2i(2, 6) / 10, screen * Vec2i(8, 9) / 10};
  DrawTarget();
  Owner().SetWorldPosition(Vec3(v2Target, 0));
}

void RandomMovement::DrawTarget() {
  v2Target = {Random::Range(targets_.min.x, targets_.max.x), Random::Range(targets_.min.y, targets_.max.y)};
}

void RandomMovement::OnFrame() {
  constexpr float kStep = 0.65f;  // a frame, however long
  const Vec3 position = Owner().WorldPosition();
  // The frame that arrives only draws a new target, and the move begins on the next one. OnStart
  // places the object on its target, so the first frame draws too.
  if (glm::distance(Vec2(position), v2Target) < 0.5f) return DrawTarget();
  Owner().SetWorldPosition(MoveTowards(position, Vec3(v2Target, 0), kStep));
}

AniSquid& AddCritter(Object& object, std::string_view skin) {
  object.With<Skeleton>("critters", skin);
  auto& driver = object.With<AniSquid>();
  driver.aniPlayer = {object.With<Animator>()};
  return driver;
}
