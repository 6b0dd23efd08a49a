/*
 * Moves power along the chain of sockets, outlets, plugs and devices. An outlet takes a plug when
 * its prongs enter the trigger and tells it whether there is power; a strip's plug passes that to
 * its strip, whose outlets tell the plugs they hold, and so on down to the phones. A plug's
 * powerOuletSelected names the one outlet that holds it, while an outlet's charger may also be a
 * long plug that merely covers it.
 */
#include "minigames/framework/phone_charger/wiring.h"

#include "core/vibration.h"

namespace Pelquin::Phone {
namespace {

// The caller names a member of SoundManager, and the clip is read from the current instance when
// it is played.
void Play(Clip SoundManager::*clip) {
  const SoundManager& sounds = SoundManager::Instance();
  sounds.soundAll->PlayFxSound(sounds.*clip);
}

void FeelPlugIn() {
  Play(&SoundManager::audio_battery_plug_in);
  Vibration::Vibrate(40);
}

void FeelPlugOut() {
  Play(&SoundManager::audio_battery_plug_out);
  Vibration::Vibrate(30);
}

// The plug whose prongs these are, or null.
BaseCharger* PlugOf(const Collider& collider) {
  // The grip's collider lies under the same plug, so finding a plug is not enough: the collider
  // must be its prongs.
  BaseCharger* plug = collider.Owner().GetAbove<BaseCharger>();
  return plug && plug->prongs == &collider ? plug : nullptr;
}

}  // namespace

// Runs late in the frame, so that the cable follows where its ends have moved to. The curve is a
// cubic Bezier that leaves the plug downwards and enters the device from above.
void Cable::OnLateFrame() {
  constexpr int kSegments = 28;
  const Vec2 from = Owner().ToLocal(plugEnd_->WorldPosition());
  const Vec2 to = Owner().ToLocal(deviceEnd_->WorldPosition());
  // The bend grows with the distance up to a limit: ends 4 apart give 2.2, and from about 6.4 on
  // it stays at 3.5.
  const Vec2 slack(0, std::min(glm::distance(from, to) * 0.55f, 3.5f));
  points.clear();
  for (int i = 0; i <= kSegments; ++i) {
    const float t = static_cast<float>(i) / kSegments;
    const Vec2 middle = Lerp(from - slack, to + slack, t);
    const Vec2 near = Lerp(Lerp(from, from - slack, t), middle, t);
    const Vec2 far = Lerp(middle, Lerp(to + slack, to, t), t);
    points.push_back(Lerp(near, far, t));
  }
}

void BaseCharger::SetPlugged(bool plugged) {
  isCharger = plugged;
  sprRenderer->sprite = listSpr.at(plugged);
  if (plugged) Log::Info("charger done ----");
}

void Phone::SetCharging(bool charging) {
  // A fade still running from the last change would otherwise work against the new one.
  Animate(render).Kill();
  Animate(render).Fade(charging ? 1 : 0, 0.5f);
  ActChargeDone(charging);
  if (!charging) return;
  Play(&SoundManager::audio_battery_full);
  Animate().Punch({-0.1f, 0.14f}, 0.5f);
  Particles::Burst(Owner(), "charger/charged", Owner().WorldPosition());
}

void ChargerPhone::Charger(bool isHaveElectric) {
  const bool wasPlugged = IsCharger();
  const bool hadPower = std::exchange(IsHaveElectric, isHaveElectric);
  SetPlugged(true);
  if (isHaveElectric != hadPower) phone->SetCharging(isHaveElectric);
  // Going in without power, or losing power while in, gives the plug-in feedback. Gaining power
  // leaves the sound to SetCharging, and a repeated call without power is silent.
  if (!isHaveElectric && (hadPower || !wasPlugged)) FeelPlugIn();
}

void ChargerPhone::Exit() {
  SetPlugged(false);
  // A phone that was not charging is not told, or the level would subtract a phone that it never
  // counted.
  if (std::exchange(IsHaveElectric, false)) phone->SetCharging(false);
  FeelPlugOut();
}

void ChargerSocket::Charger(bool isHaveElectric) {
  SetPlugged(true);
  // Only a change is passed on, which also ends the calls if strips are plugged into each other in
  // a ring.
  if (std::exchange(IsHaveElectric, isHaveElectric) != isHaveElectric) socket->SetElectric(isHaveElectric);
  FeelPlugIn();
}

void ChargerSocket::Exit() {
  SetPlugged(false);
  IsHaveElectric = false;
  socket->SetElectric(false);
  FeelPlugOut();
}

void PowerOutlet::Init(Socket& owner, int place, bool isHaveElectric) {
  socket = owner;
  index = place;
  IsHaveElectric = isHaveElectric;
}

void PowerOutlet::SetElectric(bool isHaveElectric) {
  IsHaveElectric = isHaveElectric;
  // A plug that only covers this outlet hears of it from its own; a strip does not feed itself.
  const bool holdsPlug = charger && charger->powerOuletSelected == this;
  if (holdsPlug && charger.Get() != socket->chargerSocket.Get()) charger->Charger(isHaveElectric);
}

// A long plug in the upper outlet covers the lower one; in the lower outlet it covers nothing.
PowerOutlet* PowerOutlet::CoveredBy(const BaseCharger& plug) const {
  return plug.IsChargerLong() && index == 0 ? socket->listPowerOutlets.at(1).Get() : nullptr;
}

void PowerOutlet::OnTriggerEnter(Collider& other) {
  BaseCharger* plug = PlugOf(other);
  if (!plug) return;
  // A quick finger can bring a plug here before its last outlet has heard that it left.
  if (plug->powerOuletSelected && plug->powerOuletSelected != this) plug->powerOuletSelected->Unplug();
  // An outlet that is held or covered ignores the newcomer, which by now has left its former
  // outlet.
  if (charger) return;
  if (PowerOutlet* covered = CoveredBy(*plug)) {
    // If the lower outlet is taken, the long plug is refused and the one in its way wobbles.
    if (covered->charger) {
      Animate(covered->charger).Wobble(8, 0.4f);
      return;
    }
    covered->SetSlotFull(*plug);
  }
  PlugIn(*plug);
}

void PowerOutlet::OnTriggerExit(Collider& other) {
  const BaseCharger* plug = PlugOf(other);
  if (plug && plug->powerOuletSelected == this) Unplug();
}

void PowerOutlet::PlugIn(BaseCharger& plug) {
  SetSlotFull(plug);
  // Set before pluggedIn is raised, because the level ends the drag in response and EndDrag reads
  // it to keep the plug on the outlet.
  plug.powerOuletSelected = this;
  plug.Owner().SetWorldPosition(Vec2(Owner().WorldPosition()));
  plug.pluggedIn();
  plug.Charger(IsHaveElectric);
  Animate(plug).Punch(Vec2(-0.2f), 0.3f);
  if (IsHaveElectric) Particles::Burst(Owner(), "charger/spark", Owner().WorldPosition());
}

void PowerOutlet::Unplug() {
  // Taken before the slot is emptied, since the plug is still needed below. An outlet must hold a
  // plug when this is called.
  BaseCharger& plug = charger;
  if (PowerOutlet* covered = CoveredBy(plug)) covered->SetSlotEmpty();
  SetSlotEmpty();
  plug.powerOuletSelected = {};
  plug.Exit();
}

void Socket::OnStart() {
  IsHaveElectricity = isOwner;
  for (int i = 0; i < Count(listPowerOutlets); ++i) listPowerOutlets[i]->Init(*this, i, IsHaveElectricity);
}

void Socket::SetElectric(bool isHaveElectric) {
  IsHaveElectricity = isHaveElectric;
  // Only a strip's own plug calls this function, so the wall socket, which has no lamp, does not
  // get here.
  objLamp->SetActive(isHaveElectric);
  for (PowerOutlet& outlet : listPowerOutlets) outlet.SetElectric(isHaveElectric);
}

}  // namespace Pelquin::Phone
