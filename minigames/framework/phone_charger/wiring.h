#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/line.h"
#include "shell_ui/kit/sound_all.h"

// Power flows from the wall socket through outlets into plugs, and from a plug on to its strip or its phone.
namespace Pelquin::Phone {

class PowerOutlet;
class Socket;

class SoundManager : public Component {
 public:
  static Ref<SoundManager> Instance() { return PerRun<Ref<SoundManager>>(); }

  Ref<SoundAll> soundAll;
  Clip audio_battery_full;
  Clip audio_battery_plug_in;
  Clip audio_battery_plug_out;

  void OnCreate() override { PerRun<Ref<SoundManager>>() = this; }
};

// A cable that leaves the bottom of a plug and curves into the top of its device.
class Cable : public Line {
 public:
  Cable(float width, Object& plugEnd, Object& deviceEnd)
      : Line(width), plugEnd_(plugEnd), deviceEnd_(deviceEnd) {}

  void OnLateFrame() override;

 private:
  Ref<Object> plugEnd_;
  Ref<Object> deviceEnd_;
};

// A long plug hangs over the outlet below its own.
enum class TypeCharger { SHORT, LONG };
JSON_ENUM(TypeCharger, SHORT, LONG)

// A plug.
class BaseCharger : public Component {
 public:
  static constexpr int kRestingOrder = 2;
  static constexpr int kDraggedOrder = 3;

  Ref<SpriteView> sprRenderer;
  std::vector<Sprite> listSpr;  // unplugged, plugged
  TypeCharger typeCharger = TypeCharger::SHORT;
  Ref<Collider> prongs;  // the part that outlets take; the rest is for the finger
  Ref<Object> transPosLine;
  Ref<Cable> line;

  bool IsHaveElectric = false;
  Ref<PowerOutlet> powerOuletSelected;
  Event<> pluggedIn;

  bool IsChargerLong() const { return typeCharger == TypeCharger::LONG; }
  bool IsCharger() const { return isCharger; }
  void SetLayout(int order) { sprRenderer->order = order; }

  // It has gone into an outlet, or that outlet's power has changed.
  virtual void Charger(bool /*isHaveElectric*/) {}
  virtual void Exit() {}

 protected:
  void SetPlugged(bool plugged);

 private:
  bool isCharger = false;
};

class Phone : public Component {
 public:
  Ref<SpriteView> render;  // the charging picture
  Ref<BaseCharger> charger;
  Ref<Object> transPosLine;
  Event<bool> ActChargeDone;

  void SetCharging(bool charging);
};

class ChargerPhone : public BaseCharger {
 public:
  Ref<Phone> phone;

  void Charger(bool isHaveElectric) override;
  void Exit() override;
};

class ChargerSocket : public BaseCharger {
 public:
  Ref<Socket> socket;  // the strip that it feeds

  void Charger(bool isHaveElectric) override;
  void Exit() override;
};

// A trigger that takes the first plug to enter it.
class PowerOutlet : public Component {
 public:
  bool IsHaveElectric = false;
  Ref<BaseCharger> charger;  // in it, or covering it from the outlet above
  int index = 0;
  Ref<Socket> socket;

  void Init(Socket& owner, int place, bool isHaveElectric);
  void SetElectric(bool isHaveElectric);
  void SetSlotFull(BaseCharger& plug) { charger = plug; }
  void SetSlotEmpty() { charger = {}; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // The outlet that this plug would cover from here, if any.
  PowerOutlet* CoveredBy(const BaseCharger& plug) const;
  void PlugIn(BaseCharger& plug);
  void Unplug();
};

// The wall socket, or a power strip.
class Socket : public Component {
 public:
  bool isOwner = false;  // the wall socket, which always has power
  std::vector<Ref<PowerOutlet>> listPowerOutlets;
  Ref<ChargerSocket> chargerSocket;  // a strip's own plug
  Ref<Object> transPosLine;
  Ref<Object> objLamp;  // a strip's, lit while it has power
  bool IsHaveElectricity = false;

  void SetElectric(bool isHaveElectric);

  void OnStart() override;
};

}  // namespace Pelquin::Phone
