#pragma once

#include <vector>

#include "core/camera_components.h"
#include "engine/engine.h"
#include "engine/physics/volume.h"
#include "minigames/voice_face_music/voice_runner/items.h"
#include "shell_ui/kit/stage.h"

// What is on the road. The runner stays at the origin, and the road carries everything else towards it.
namespace Minigame::Kovra {

inline constexpr Pelquin::Pixels px{6};  // as things appear beside the runner

inline constexpr const char* kSolidTag = "Wall";
inline constexpr const char* kBreakableTag = "BoxCheckItem";
inline constexpr const char* kFinishTag = "Finish";

class AnimalSoundRoad : public Component {
 public:
  void UpdateInGame();
  void PushBack();
};

class AnimalSoundWall : public Component {
 public:
  Ref<SpriteView> spriteDisplay;  // on the bare wall
  Ref<SpriteView> panelImage;
  Ref<Volume> targetCollider;  // on the wall's own object, which bears the tag
  Ref<Label> panelTextDisplay;
  Ref<Label> wallTextDisplay;
  Ref<Object> spriteWall;
  Ref<Object> colorWall;  // the panel
  std::vector<Ref<Object>> numberPanels;
  Ref<TweenPlayer> collapseTween;
  std::vector<Ref<Object>> looks;  // all that is drawn of it

  const AnimalSoundData* TargetData() const { return targetData; }
  void SetUp(const AnimalSoundData& item);
  // Makes the wall breakable if `pick` is its target, and otherwise solid. Null is no pick.
  void Check(const AnimalSoundData* pick);
  void Collapse();
  void SetShown(bool isShown);

  void ResetState();
  void SetSprite(const Sprite& sprite);
  void SetTextContent(const std::string& text) { panelTextDisplay->text = wallTextDisplay->text = text; }
  void SetTextColor(Color color) { panelTextDisplay->color = wallTextDisplay->color = color; }

 private:
  const AnimalSoundData* targetData = nullptr;
};

// The runner: a pair of legs under whatever the voice has picked.
class AnimalSoundPlayer : public Component {
 public:
  Ref<CameraFollow> cameraFollow;
  Ref<AnimalSoundRoad> road;
  Ref<SpriteView> spriteDisplay;
  Ref<SpriteView> centerImageDisplay;  // in the wheel
  Ref<SpriteView> colorRing;
  std::vector<Ref<Object>> numberPanels;
  Ref<Object> wheel;
  Sprite defaultSprite;
  Color defaultColor;
  Ref<Object> figure;  // all of it but the shadow
  Ref<Object> body;    // what the legs carry
  std::vector<Ref<Object>> legs;

  bool finished = false;
  bool dazed = false;  // bouncing back from a wall

  void UpdateInGame();
  void SwitchDisplay(const AnimalSoundData& item);
  // Its own look, in the manner of that item.
  void SwitchDefault(const AnimalSoundData& item);
  void ResetDisplay();
  void SetSprite(const Sprite& sprite);
  void WinGame();

  void OnVolumeEnter(Volume& other) override;

 private:
  void BounceBack();
  void Stride(float steps);

  float steps_ = 0;
};

}  // namespace Minigame::Kovra
