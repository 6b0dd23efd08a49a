#include "minigames/casual/odd_tiles/odd_tiles.h"

#include <fmt/format.h>

#include "core/sound_manager.h"
#include "engine/physics/physics.h"

namespace Pelquin::OddTiles {
namespace {

enum Sound { kFind, kWrong, kDeal };  // the kit's clips, as the levels' files list them

constexpr float kDealSeconds = 0.28f;
constexpr float kDealStagger = 0.012f;  // a tile's delay for each tile before it

}  // namespace

void ButtonChoose::Init(int, bool right, UIGameplayGuess& board, int numColor, bool isRandom) {
  GuessColor = board;
  isRight = right;
  // The odd tile wears the "different" look when isRandom, and the normal look otherwise.
  board.guessColorManager->Dress(*this, numColor, right == isRandom);
}

// The find replaces this tile's board, so it comes last.
void ButtonChoose::OnClickTrueBtn() {
  GuessManager& manager = GuessColor->guessColorManager;
  Particles::Burst(manager.canvasParent, "oddtiles/find", Owner().WorldPosition());
  manager.kit->soundAll->PlayFxSound(kFind, 1 + 0.04f * Random::Range(0, 4));
  SoundManager::Instance()->PlaySoundButton();
  Vibration::Vibrate(70);
  manager.ResetNew();
}

void ButtonChoose::OnClickWrongBtn() {
  GuessManager& manager = GuessColor->guessColorManager;
  manager.LoseGame();
  imgChooses->Tint(GuessManager::kWrong);
  Animate(Owner()).Shake({0.25f, 0}, 0.4f);
  if (UIGameplayGuess& board = GuessColor; board.btnChooseColor.at(board.numButtonRandom)) {
    // The one that was odd shows itself.
    Animate(board.btnChooseColor[board.numButtonRandom]).Punch({0.22f, 0.22f}, 0.5f).Delay(0.35f);
  }
  manager.kit->soundAll->PlayFxSound(kWrong);
  SoundManager::Instance()->PlaySoundButton();
  Vibration::Vibrate(90);
}

void TrayBetweenTiles::OnLateFrame() {
  if (!veil || !veil->sky) return;
  Show(Between());
}

void TrayBetweenTiles::OnDisable() {
  if (veil && veil->sky) Show({});
}

// Whole, the veil is one opaque box that the sky is drawn around; in lines, the sky leaves out its box.
void TrayBetweenTiles::Show(std::vector<Rect> lines) {
  veil->parts = std::move(lines);
  Hole hole;
  if (!veil->parts.empty()) {
    const Object& self = veil->Owner();
    const Object& space = veil->sky->Owner();
    const Rect box = self.Box();
    const Vec2 a = space.ToLocal(self.ToWorld(box.min)), b = space.ToLocal(self.ToWorld(box.max));
    hole = Rect{glm::min(a, b), glm::max(a, b)};
  }
  veil->sky->hole = hole;
}

std::vector<Rect> TrayBetweenTiles::Between() {
  std::vector<Rect> lines;
  const Ref<UIGameplayGuess> board = game ? game->UIGameplayGuessColor : Ref<UIGameplayGuess>();
  if (!board || !board->Owner().IsActive() || Count(board->btnChooseColor) != Count(places)) return {};
  for (int i = 0; i < Count(places); ++i) {
    const Ref<ButtonChoose>& tile = board->btnChooseColor[i];
    if (!tile || !tile->Owner().IsActive() || !tile->imgChooses || !tile->imgChooses->IsEnabled()) return {};
    // A tween may move it yet, as a shake does only as the frame is drawn.
    Object& at = tile->Owner();
    if (Animate(at).IsRunning() || Animate(tile->imgChooses->Owner()).IsRunning()) return {};
    if (Vec2(at.Position()) != places[i] || at.Scale() != Vec3(1) || at.Angle() != 0) return {};
    if (tile->imgChooses->color.a < 1) return {};
  }
  // The veil's box in the board's space, and there the bands across it that no tile's middle covers: the
  // tiles fill a grid, so what they hide is the covered columns by the covered rows.
  const Object& space = board->Owner();
  const Object& self = veil->Owner();
  const Rect box = self.Box();
  const Vec2 a = space.ToLocal(self.ToWorld(box.min)), b = space.ToLocal(self.ToWorld(box.max));
  const Rect within{glm::min(a, b), glm::max(a, b)};
  const auto uncovered = [&](int axis) {
    std::vector<float> middles;
    for (const Vec2 place : places) middles.push_back(place[axis]);
    std::ranges::sort(middles);
    middles.erase(std::ranges::unique(middles).begin(), middles.end());
    std::vector<std::pair<float, float>> bands;
    float from = within.min[axis];
    for (const float middle : middles) {
      if (middle - hidden > from) bands.emplace_back(from, middle - hidden);
      from = std::max(from, middle + hidden);
    }
    if (from < within.max[axis]) bands.emplace_back(from, within.max[axis]);
    return std::pair(bands, Count(middles));
  };
  const auto [columns, across] = uncovered(0);
  const auto [rows, down] = uncovered(1);
  if (across * down != Count(places)) return {};  // not a full grid
  const auto add = [&](Vec2 low, Vec2 high) {
    const Vec2 p = self.ToLocal(space.ToWorld(low)), q = self.ToLocal(space.ToWorld(high));
    lines.push_back({glm::min(p, q), glm::max(p, q)});
  };
  for (const auto& [low, high] : columns) add({low, within.min.y}, {high, within.max.y});
  for (const auto& [low, high] : rows) add({within.min.x, low}, {within.max.x, high});
  // All of the middle hidden: an empty box, which draws nothing.
  if (lines.empty()) lines.push_back({});
  return lines;
}

void UIGameplayGuess::Init(GuessManager& manager) {
  guessColorManager = manager;
  numButtonRandom = Random::Range(0, Count(btnChooseColor));
  const int numColor = manager.GetRandomListColor();
  const bool isRandom = Random::Value() <= 0.5f;
  for (int i = 0; i < Count(btnChooseColor); ++i) {
    ButtonChoose& tile = btnChooseColor[i];
    tile.Init(i, i == numButtonRandom, *this, numColor, isRandom);
    Animate(tile).Scale(0, kDealSeconds).From().Eased(Ease::OutBack).Delay(i * kDealStagger);
  }
}

void GuessManager::OnStart() {
  isChallenge = LevelKit::IsChallenge();
  kit->Begin({.onTimeOut = [this] { LoseGame(); }});
  if (isChallenge) {
    if (kit->missionCount) kit->missionCount->SetActive(false);
    if (kit->missionTime) kit->missionTime->Owner().SetX(0);  // alone at the top
    objTextTut->SetActive(false);
    CheckText();
  } else {
    objTextTut->SetActive(true);
  }
  UIGameplayGuessColor->Init(*this);
}

void GuessManager::OnFrame() {
  if (!kit->Tapped()) return;
  const Collider* hit = Physics::OverlapPoint(PointerInWorld());
  for (ButtonChoose& tile : UIGameplayGuessColor->btnChooseColor) {
    if (tile.btnChooses != hit) continue;
    return tile.isRight ? tile.OnClickTrueBtn() : tile.OnClickWrongBtn();
  }
}

// Pairs come in a random order, none again until every one has been used.
int GuessManager::GetRandomListColor() {
  if (listNumColor.empty()) {
    for (int pair = 0; pair < PairCount(); ++pair) listNumColor.push_back(pair);
  }
  const int taken = Random::Range(0, Count(listNumColor));
  const int pair = listNumColor[taken];
  listNumColor.erase(listNumColor.begin() + taken);
  return pair;
}

void GuessManager::ResetNew() {
  if (!isChallenge) {
    kit->missionCount->CheckMissionDone();
    Animate(kit->missionCount->txtNumNowNormal).Punch({0.3f, 0.3f}, 0.3f);
    CreateNewGuessColor();
    LevelKit::OfferBreak();
    return;
  }
  --numCountDone;
  CheckText();
  if (numCountDone > 0) {
    CreateNewGuessColor();
    return;
  }
  kit->Win();
}

void GuessManager::CreateNewGuessColor() {
  UIGameplayGuessColor->Owner().DestroyNow();
  UIGameplayGuessColor = Spawn(UIGameplayGuessColorOrigin, canvasParent);
  UIGameplayGuessColor->Init(*this);
  kit->soundAll->PlayFxSound(kDeal);
}

void GuessManager::LoseGame() { kit->Lose(); }

void GuessManager::CheckText() {
  kit->txtInstruction->text = fmt::format("CHOOSE THE DIFFERENCE {}: {} TIMES", captionWord, numCountDone);
  Animate(kit->txtInstruction).Punch({0.12f, 0.12f}, 0.25f);
}

void GuessColorManager::Dress(ButtonChoose& tile, int pair, bool difference) const {
  tile.imgChooses->Tint(difference ? colorDifference.at(pair) : colorNormal.at(pair));
}

void GuessIconManager::Dress(ButtonChoose& tile, int pair, bool difference) const {
  tile.imgChooses->sprite = difference ? spriteDifference.at(pair) : spriteNormal.at(pair);
}

}  // namespace Pelquin::OddTiles
