#include "minigames/casual/flower/flower.h"

#include "core/game_manager.h"

namespace Pelquin::Flower {
namespace {

enum Sound { kFall, kGrow };  // the kit's clips, as flower.json lists them

constexpr const char* kLevelKey = "currentLevelFlower";
constexpr const char* kNormalKey = "index_flower";
constexpr const char* kTutKey = "TutFlower";
constexpr float kFallenDepth = 1;    // behind the petals that hold on, so that a tap goes to those
constexpr int kFallenOrder = 60;     // but drawn over the whole flower
constexpr float kFallenSeconds = 3;  // by then it is well below the screen
constexpr float kTickleSeconds = 0.35f;

}  // namespace

void FlowerFall::OnPointerDown(const PointerEvent&) {
  const Ref<FlowerManager> game = FlowerManager::Ins();
  if (isFallen || !game || Ui::IsPointerOver()) return;
  isFallen = true;

  Object& petal = Owner();
  const Vec2 where = PointerInWorld();
  // It leaves the swaying flower, and pushes nothing on its way down: the petals that hold on stay put.
  petal.SetParent(game->Owner());
  petal.At(petal.Position().x, petal.Position().y, kFallenDepth);
  if (Collider* collider = petal.Get<Collider>()) collider->SetTrigger();
  if (SpriteView* look = petal.Get<SpriteView>()) look->Order(kFallenOrder);
  rb2D->SetType(Body::Type::Dynamic);
  rb2D->SetGravityScale(Random::Range(2.0f, 3.0f));
  rb2D->SetSpin(Random::Range(-angularVelocity, angularVelocity));
  petal.Destroy(kFallenSeconds);

  game->PetalFell(where);
}

int FlowerPart::PetalsLeft() const {
  return static_cast<int>(std::ranges::count_if(
      flowerFalls, [](const Ref<FlowerFall>& petal) { return petal && !petal->isFallen; }));
}

void FlowerPart::CheckWin() {
  const Ref<FlowerManager> game = FlowerManager::Ins();
  game->TurnOffTut();
  if (PetalsLeft() == 0) game->WinGame();
}

Ref<FlowerManager> FlowerManager::Ins() { return PerRun<Ref<FlowerManager>>(); }

void FlowerManager::OnCreate() { PerRun<Ref<FlowerManager>>() = this; }

void FlowerManager::OnStart() {
  const int count = Count(flowerOrigins);
  if (kit->IsChallenge()) {
    // The scripted step's flower, or else the next by the stored counter; the kit moves that on at a win.
    ChangeFlower(kit->ChallengeVariant(kLevelKey, count));
  } else {
    ListFreeFlowers();
    indexLevelCurrent = Store::GetIndex(kNormalKey, Count(listLevelCurrentNormal));
    const int flower = listLevelCurrentNormal.at(indexLevelCurrent);
    GameManager::Instance()->numChooseVertical = flower;
    ChangeFlower(flower);
    kit->winShown.Add(*this, [this] {
      Store::SetInt(kNormalKey, (indexLevelCurrent + 1) % Count(listLevelCurrentNormal));
    });
  }
  kit->Begin({.onVerticalChoice = [this] { ChangeFlower(); }});
  // The topmost petal is the one that a first tap surely reaches.
  kit->tutorial->ShowTap(flowerNow->flowerFalls.back()->Owner());
}

void FlowerManager::ListFreeFlowers() {
  listLevelCurrentNormal = kit->verticalChooser->FreeItems();
  if (listLevelCurrentNormal.empty()) listLevelCurrentNormal.push_back(0);
}

void FlowerManager::ChangeFlower(int numChange) {
  tickle_.Stop();
  if (flowerNow) flowerNow->Owner().DestroyNow();
  flowerNow = Spawn(flowerOrigins.at(IndexOrFirst(numChange, Count(flowerOrigins))), Owner());
  Animate(flowerNow).Scale(0.2f, 0.45f).From().Eased(Ease::OutBack);
  kit->soundAll->PlayFxSound(kGrow);
}

void FlowerManager::ChangeFlower() {
  // A pick once the flower is bare would grow a second one behind the win screen.
  if (kit->isDoneGame) return;
  const int flower = kit->verticalChooser->Choice();
  ChangeFlower(flower);
  ListFreeFlowers();
  indexLevelCurrent = std::max(0, kit->verticalChooser->PlaceOfChoice());
  Store::SetInt(kNormalKey, indexLevelCurrent);
}

// The hint goes at the first petal, but comes back at the next start until a flower has been won.
void FlowerManager::TurnOffTut() { kit->tutorial->Hide(); }

void FlowerManager::PetalFell(Vec2 worldPoint) {
  Particles::Burst(Owner(), fxTouch, worldPoint);
  const int fallen = Count(flowerNow->flowerFalls) - flowerNow->PetalsLeft();
  kit->soundAll->PlayFxSound(kFall, 1 + 0.03f * fallen);
  Vibration::Vibrate(50);
  Animate(flowerNow).Punch({0.04f, -0.03f}, 0.3f);
  tickle_.Stop();
  tickle_ = Start(Tickle());
  flowerNow->CheckWin();
}

Routine FlowerManager::Tickle() {
  const Ref<FlowerPart> flower = flowerNow;
  flower->face->sprite = faceTickled;
  co_await Yielders::Get(kTickleSeconds);
  // A bare flower keeps laughing.
  if (flower && flower->PetalsLeft() > 0) flower->face->sprite = flower->faceIdle;
}

void FlowerManager::WinGame() {
  if (kit->isDoneGame) return;  // a time-out came first: the petals fall, but win nothing
  Store::SetInt(kTutKey, 1);
  kit->Win();
}

}  // namespace Pelquin::Flower
