/*
 * Fills the ring of each point that the scanner stays over and reveals the object once all are
 * full. OnFrame measures every unfinished point against the scanner, Scan fills it and marks it in
 * isDonePoint, and the last mark leads through CheckWinGame to WinGame. Free play also keeps a
 * stored place in the list of free objects, which NextNormal moves on after a win.
 */
#include "minigames/casual/xray/x_ray_manager.h"

namespace Pelquin::XRay {
namespace {

enum Sound { kScan, kPing, kReveal };  // the kit's clips, as xray.json lists them

constexpr const char* kIndexKey = "index_xray";

}  // namespace

void XRayPart::ScanDone(int index) {
  spriteXRay->masking = Drawable::Masking::None;
  objOut->SetActive(false);
  // Hiding the parent takes both the ring's track and its fill away.
  Ring(index).SetActive(false);
}

void XRayPart::ResetXRay(int index) {
  spriteXRay->masking = Drawable::Masking::Inside;
  objOut->SetActive(true);
  Ring(index).SetActive(true);
}

// The fill and the mark under it.
Object& XRayPart::Ring(int index) const { return *imgXRay.at(index)->Owner().Parent(); }

void XRayManager::OnStart() {
  kit->Begin(
      {.onChoice = [this] { ChangeXRayChoose(); }, .onTimeOut = [this] { machineScan->SetStopMove(true); }});
  kit->winShown.Add(*this, [this] { NextNormal(); });
  if (kit->IsChallenge()) {
    ChangeXRay(kit->ChallengeVariant("currentLevelXRay", Count(XRayOrigins)));
    return;
  }
  ListFreeObjects();
  // The stored number is a place in the free list, not an object: with free objects 0, 2 and 5,
  // place 1 means object 2. The list must therefore be filled first.
  indexLevelCurrent = Store::GetIndex(kIndexKey, Count(listLevelCurrentNormal));
  kit->chooser->SetChoice(listLevelCurrentNormal.at(indexLevelCurrent));
  ChangeXRay(kit->chooser->Choice());
}

void XRayManager::ChangeXRay(int numChange) {
  if (xRayPart) xRayPart->Owner().DestroyNow();
  xRayPart = Spawn(XRayOrigins.at(numChange), Owner());
  Animate(xRayPart).Punch({-0.06f, 0.12f}, 0.45f);
  // The marks must match the new object's points, as OnFrame uses them to index pointCheck and
  // imgXRay.
  isDonePoint.assign(xRayPart->pointCheck.size(), false);
  kit->tutorial->ShowDrag(machineScan->Owner(), xRayPart->pointCheck.at(0));
}

// Free play's first object is never locked, but the list must not be empty even if the data says so.
void XRayManager::ListFreeObjects() {
  listLevelCurrentNormal = kit->chooser->FreeItems();
  if (listLevelCurrentNormal.empty()) listLevelCurrentNormal.push_back(0);
}

void XRayManager::ChangeXRayChoose() {
  if (kit->isDoneGame) return;  // the object is revealed, and the win screen is on its way
  ChangeXRay(kit->chooser->Choice());
  ListFreeObjects();
  // A negative place leaves the current and stored places as they were.
  if (const int place = kit->chooser->PlaceOfChoice(); place >= 0)
    Store::SetInt(kIndexKey, indexLevelCurrent = place);
}

void XRayManager::OnFrame() {
  if (kit->isDoneGame || !xRayPart) return;
  const Vec2 scanner = machineScan->Owner().WorldPosition();
  // Scan may win the level inside this loop; by then every point is marked, so the remaining
  // passes skip.
  for (int point = 0; point < Count(isDonePoint); ++point) {
    if (isDonePoint[point]) continue;
    const Vec2 at = xRayPart->pointCheck[point]->WorldPosition();
    // The reach is a box 6 units wide and 1.5 high, so a point 0.5 above the scanner fills and one
    // 0.8 above starts over.
    if (std::abs(at.y - scanner.y) < kReachY && std::abs(at.x - scanner.x) < kReachX) {
      Scan(point);
    } else {
      xRayPart->imgXRay[point]->fill = 0;  // an unfinished point starts over
    }
  }
}

void XRayManager::Scan(int point) {
  Image& ring = xRayPart->imgXRay[point];
  // Leaving a point empties it, so each new attempt plays the scan sound again.
  if (ring.fill == 0) {
    kit->soundAll->PlayFxSound(kScan);
    Vibration::Vibrate(40);
    kit->tutorial->Learn();
  }
  // A full ring takes about 3.3 seconds without a break.
  ring.fill = MoveTowards(ring.fill, 1.0f, kFillPerSecond * Time::Delta());
  if (ring.fill < 1) return;
  // Marked before the count below, so the first ping gets 1.08 and the third 1.24; the win check
  // relies on it too.
  isDonePoint[point] = true;
  kit->soundAll->PlayFxSound(kPing, 1 + 0.08f * static_cast<float>(std::ranges::count(isDonePoint, true)));
  Object& mark = xRayPart->Ring(point);
  mark.Get<Image>()->sprite = "xray/ring_done";
  Animate(ring).Punch({0.35f, 0.35f}, 0.35f);  // the mark itself pulses
  Particles::Burst(Owner(), "ui/sparkle", xRayPart->pointCheck[point]->WorldPosition());
  CheckWinGame();
}

void XRayManager::CheckWinGame() {
  // all_of is true for an empty list, but this runs only after a point has been filled.
  if (std::ranges::all_of(isDonePoint, [](bool done) { return done; })) WinGame();
}

void XRayManager::WinGame() {
  if (!kit->Win()) return;
  // The lens goes away with the scanner, so the screen here and the inside in ScanDone must stop
  // depending on the mask.
  spriteXRay->masking = Drawable::Masking::None;
  machineScan->Owner().SetActive(false);
  for (int point = 0; point < Count(isDonePoint); ++point) xRayPart->ScanDone(point);
  if (kit->uILeftMove) kit->uILeftMove->SetActive(false);
  kit->soundAll->PlayFxSound(kReveal);
  Animate(xRayPart).Punch({0.12f, 0.12f}, 0.5f);
  Particles::Burst(Owner(), "ui/stars", xRayPart->Owner().WorldPosition());
}

// Free play's next start shows the next free object, the first again after the last.
void XRayManager::NextNormal() {
  if (kit->IsChallenge() || listLevelCurrentNormal.empty()) return;
  // With three free objects, place 2 goes back to 0. The empty check above also keeps this from
  // dividing by zero.
  indexLevelCurrent = (indexLevelCurrent + 1) % Count(listLevelCurrentNormal);
  Store::SetInt(kIndexKey, indexLevelCurrent);
}

}  // namespace Pelquin::XRay
