/*
 * Builds the charging level from its data: the wall socket, the power strips and the phones, with
 * a plug and a cable for each strip and phone. AddPlug serves both kinds of device, its template
 * argument deciding what the plug does with power, and the caller then links plug and device.
 * LevelController receives the phones, the plugs and the plugs' layer, which it needs for counting
 * and dragging. The wiring itself works through the colliders and references set here.
 */
#include "minigames/framework/phone_charger/phone_charger.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Phone {
namespace {

// A phone or a strip, with its plug. Places are in pixels.
struct Device {
  Vec2 at;
  Vec2 plug;
  Color color;
  TypeCharger type = TypeCharger::SHORT;
  JSON_FIELDS(at, plug, color, type)
};

// Every socket has two outlets. With as many outlets as plugs, the long plugs must take lower ones.
struct ChargerTuning {
  KitSetup kit;
  Backdrop backdrop;
  Vec2 wall;
  std::vector<Device> strips;
  std::vector<Device> phones;
  JSON_FIELDS(kit, backdrop, wall, strips, phones)
};

constexpr Pixels px{15};
// Only the grips are on this layer, so the finger's search finds plugs and not their prongs or the
// outlets.
constexpr int kPlugLayer = 8;

// Back to front; the plugs come after these.
constexpr int kDeviceOrder = -2;
constexpr int kScreenOrder = -1;
constexpr int kCableOrder = 1;

// The plug's origin is the middle of its prongs, so a plug placed at an outlet's position sits
// exactly in it.
template <class Plug>
Plug& AddPlug(Object& stage, const Device& device, Object& deviceEnd) {
  const bool isLong = device.type == TypeCharger::LONG;
  const std::string_view kind = isLong ? "long" : "short";
  const float length = isLong ? 250 : 120;

  Object& root = stage.Add("charger").At(px(device.plug));
  // Kinematic, because the finger and the outlets set its position and no force should move it.
  root.With<Body>(Body::Type::Kinematic);
  auto& plug = root.With<Plug>();
  plug.typeCharger = device.type;
  plug.prongs = root.With<CircleCollider>(px(24));
  // The top of the grip stays at 65 for both lengths, and a longer plug grows downwards. A short
  // one reaches from 65 to -65, a long one from 65 to -195.
  root.Add("grip").SetLayer(kPlugLayer).With<BoxCollider>(px(132, length + 10), px(0, 60 - length / 2));
  // The order matters, because SetPlugged uses its flag as the index: 0 for out, 1 for in.
  plug.listSpr = {fmt::format("charger/{}_out", kind), fmt::format("charger/{}_in", kind)};
  plug.sprRenderer = root.Add("look").With<SpriteView>(plug.listSpr.front()).Tint(device.color);
  plug.SetLayout(BaseCharger::kRestingOrder);
  plug.transPosLine = root.Add("transPosLine").At(px(0, 50 - length));
  // The cable belongs to the stage and not to the plug, since it has to follow two ends that move
  // separately.
  plug.line = stage.Add("line").With<Cable>(px(12), *plug.transPosLine, deviceEnd);
  plug.line->Outline(px(6), kInk).Tint(device.color).Order(kCableOrder);
  return plug;
}

Socket& AddSocket(Object& root, Sprite sprite, Color tint) {
  root.With<SpriteView>(std::move(sprite)).Tint(tint).Order(kDeviceOrder);
  auto& socket = root.With<Socket>();
  // The upper outlet comes first and gets index 0. PowerOutlet::CoveredBy relies on this order and
  // on there being two.
  for (const float y : {66, -66}) {
    Object& outlet = root.Add("powerOutlet").At(px(0, y));
    // Prongs of radius 24 touch an outlet of 34 when their middles are within 58 pixels. Outlets
    // are 132 apart, so prongs cannot touch both of a socket's outlets at once.
    outlet.With<CircleCollider>(px(34)).SetTrigger();
    socket.listPowerOutlets.emplace_back(outlet.With<PowerOutlet>());
  }
  return socket;
}

Socket& AddStrip(Object& stage, const Device& device) {
  Object& root = stage.Add("strip").At(px(device.at));
  Socket& strip = AddSocket(root, "charger/strip", device.color);
  // Hidden at first, because a strip has no power until its plug is in a live outlet.
  strip.objLamp = root.Add("objLamp").At(px(0, 148)).Hidden();
  strip.objLamp->With<SpriteView>("charger/strip_lamp").Order(kScreenOrder);
  strip.transPosLine = root.Add("transPosLine").At(px(0, 206));
  strip.chargerSocket = AddPlug<ChargerSocket>(stage, device, strip.transPosLine);
  strip.chargerSocket->socket = strip;
  return strip;
}

Phone& AddPhone(Object& stage, const Device& device) {
  Object& root = stage.Add("phone").At(px(device.at));
  root.With<SpriteView>("charger/phone").Tint(device.color).Order(kDeviceOrder);
  root.Add("flat").With<SpriteView>("charger/screen_flat").Order(kScreenOrder);
  auto& phone = root.With<Phone>();
  // Starts fully clear, so the flat screen shows until Phone::SetCharging fades this one in.
  phone.render = root.Add("render").With<SpriteView>("charger/screen_full").Tint(kClear).Order(kScreenOrder);
  phone.transPosLine = root.Add("transPosLine").At(px(0, 168));
  auto& plug = AddPlug<ChargerPhone>(stage, device, phone.transPosLine);
  plug.phone = phone;
  phone.charger = plug;
  return phone;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<ChargerTuning>("charger");
  auto [kit, stage, game] =
      AddGameStage<LevelController>(scene, "LevelController", tuning.kit, tuning.backdrop, px);
  game.layerCharger = Physics::LayerBit(kPlugLayer);
  Socket& wall = AddSocket(stage.Add("wallSocket").At(px(tuning.wall)), "charger/wall_socket", kWhite);
  // Must be set before the socket's OnStart, which passes the power on to its outlets.
  wall.isOwner = true;
  for (const Device& device : tuning.strips)
    game.listChargers.emplace_back(AddStrip(stage, device).chargerSocket);
  for (const Device& device : tuning.phones) {
    game.listChargers.push_back(game.listPhones.emplace_back(AddPhone(stage, device))->charger);
  }
  // The hand leads the first plug, a strip's if there are any, to the wall's lower outlet, where
  // even a long plug covers nothing. The data must hold at least one device.
  kit.tutorial->ShowDrag(game.listChargers.front()->Owner(), wall.listPowerOutlets.back()->Owner());

  auto& sounds = stage.With<SoundManager>();
  sounds.soundAll = kit.soundAll;
  sounds.audio_battery_full = "charger/full";
  sounds.audio_battery_plug_in = "charger/plug_in";
  sounds.audio_battery_plug_out = "charger/plug_out";
}

}  // namespace Pelquin::Phone
