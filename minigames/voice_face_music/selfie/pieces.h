#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace Selfie {

enum class TypeCharactorAI { NONE = -1, GIRL = 0, BOY = 1, CAT = 2, DOG = 3 };
JSON_ENUM(TypeCharactorAI, GIRL, BOY, CAT, DOG)  // NONE is never named

// A strip of the photo: a band behind its own mask that falls in canvas units until it is stopped.
class ObjFaceMoveDown : public Component {
 public:
  static constexpr float kSpeed = 800;         // canvas units a second
  static constexpr float kPerfectWindow = 5;   // either side, exclusive
  static constexpr float kFallSeconds = 1.6f;  // from where it waits to its place

  bool IsMove = false;
  bool IsStop = false;
  Ref<Particles> _fxPerfect;
  float _posPerfect = 0;  // the anchored height at which the strip sits right
  Ref<Object> recttransformBG;

  void SetSizeBG(const Object& rect) { recttransformBG->Size(rect.Size()); }
  void Raise() { Owner().SetY(_posPerfect + kSpeed * kFallSeconds); }
  bool CheckPerfect();  // plays the effect, and says, when the strip sits right

  void OnStart() override;
  void OnFrame() override;
};

// A part of a drawn character, which falls in world units; it sits right at height 0.
class ObjectFaceMoveDownAI : public Component {
 public:
  static constexpr float kSpeed = 8;             // world units a second
  static constexpr float kPerfectWindow = 0.3f;  // either side, exclusive

  bool IsMove = false;
  bool IsStop = false;
  Ref<Particles> _fxPerfect;
  Ref<SpriteView> look;  // shown from its fall on: on a tall screen a waiting part would peep in at the top

  bool CheckPerfect();

  void OnStart() override;
  void OnFrame() override;
};

// A character to assemble: its parts wait high above until play starts, and the finished face shows before.
class AICharactorFace : public Component {
 public:
  static constexpr float kRaise = 20;  // world units

  std::vector<Ref<Object>> _transParts;
  std::vector<Vec3> _listPosPartStart;
  Ref<Object> _iconFaceDemo;
  Ref<Object> _iconFacePLaying;
  std::vector<Ref<ObjectFaceMoveDownAI>> ObjectsFaceMoveDownAI;  // in falling order

  void StartGame();

  void OnStart() override;
};

struct CharactorAIInfo {
  TypeCharactorAI typeCharactorAI = TypeCharactorAI::NONE;
  Template<AICharactorFace> aiCharactorFace;
};

// A character's button; a locked one is unlocked for good by a rewarded video.
class ElementPics : public Component {
 public:
  static constexpr const char* kPlacement = "video_icon_selfie";

  TypeCharactorAI _typeCharacterAI = TypeCharactorAI::NONE;
  Ref<Button> _sellectButton;
  Ref<Image> _sellectImage;  // the button's own, which shows whether it is selected
  Ref<Image> _icon;
  Ref<Object> _iconAds;
  std::vector<Sprite> _sprIcons;
  int _indexIcon = 0;
  bool _isUseAdsRW = false;
  Sprite _iconSellect, _iconNoneSellect;

  bool IsCollectIcon() const;
  void SetCollectIcon(bool collected) const;

  void Init();
  void Sellect();
  void DeSellect();

  void OnStart() override;

 private:
  void OnClick();
};

}  // namespace Selfie
