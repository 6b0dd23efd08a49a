#pragma once

#include "engine/scene/object.h"

class ConsentManager;
class Group;
class Image;

namespace Pelquin {

// Runs the splash: the master scene loads while consent is asked, then the ads start, the bar fills, the
// first screen opens and the splash fades. Its object outlives the splash scene.
class LoadingStartManager : public Component {
 public:
  static Ref<LoadingStartManager> Instance();
  static bool IsSplashUp() { return Instance() && Instance()->group; }

  Ref<Group> group;  // the splash's picture, destroyed at the end
  Ref<Image> imgLoading;
  Ref<ConsentManager> popupGDPR;
  float timeLoading = 5;  // seconds for the bar to reach 0.9
  // Seconds for the splash to come in. Consent is asked only then, since its form stands over a still
  // picture of the splash, which should hold all of it.
  float timeIntro = 0;

  void Init();  // once consent is settled, whichever way
  void LoadAppOpen();

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine CheckConsent();
  Routine Fade();
};

}  // namespace Pelquin
