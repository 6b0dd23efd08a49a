#pragma once

#include <vector>

#include "minigames/framework/red_light/racers.h"
#include "minigames/framework/red_light/traps.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/two_offer_popup.h"

namespace Pelquin::RedLight {

void BuildScene(Scene& scene);

// The kit's clips, as red_light.json lists them.
enum Sound { kCaught, kGreenLight, kRedLight, kBlast, kSnap, kMagic, kBotSnapped, kBotSlip, kWarning, kBump };

class UIChooseSkinSquid : public SkinOfferPopup {};

// A race to the finish line, past traps. While the owl looks, the light is red, and whoever moves is out.
class GreenRedLightManager : public Component {
 public:
  enum Traffic { kRed, kYellow, kGreen };

  static Ref<GreenRedLightManager> Ins();

  Ref<LevelKit> kit;
  Ref<PlayerMove> playMove;
  Ref<SkinManagerSquid> skinManager;
  Ref<UIChooseSkinSquid> uIChooseSkinSquid;
  std::vector<Template<AllMap>> objMaps;  // two at least

  Ref<Object> trafficBar;
  Ref<Image> imgGreenLight;  // drains over the green and the warning phase
  Ref<Label> txtTraffic;
  Ref<Label> txtLevel;
  Ref<Button> btnShield;
  Ref<Object> objVideoShield;
  Ref<Object> objOneShield;
  Ref<Object> bossFront;
  Ref<Object> bossBack;
  Ref<Object> objLightGreen;
  Ref<Object> objLightRed;
  Ref<Object> objEyeRed;
  Ref<Object> tutorialFrom;
  Ref<Object> tutorialTo;

  bool isStopKill = false;    // the red phase runs
  bool isChooseSkin = false;  // the skin popup holds the race up

  void Init();  // a new green phase
  void TurnOnTraffic(Traffic numOn);
  void StartGameNormal();
  void WinGame();
  void LoseGame();

  void Play(Sound sound) { kit->soundAll->PlayFxSound(sound); }
  void HideTutorial();
  void Glare();  // the owl has caught the player

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void BeginFreePlay();
  void StartRace();
  void OnClickShield();
  void ShowShieldPrice();
  void TurnBoss(bool facesThePlayers);
  Routine RedPhase();

  Ref<AllMap> objMapNew;
  int lvl = 0;
  int numTraffic = -1;
  float timeAll = 0;         // this cycle's green seconds
  float timeGreenLight = 0;  // what is left of them
  float timeDelayStop = 0;   // and of the warning
  bool isVideo = false;      // the free shield is gone
};

}  // namespace Pelquin::RedLight
