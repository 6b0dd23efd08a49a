#pragma once

#include <array>
#include <vector>

#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Kneading {

enum class GameState { Collage, Wait, PopIt };
enum class TypeShape { One, Tow, Three, Four, Five, Six };

// The game's three sounds, on the kit's player.
class SoundManager : public Component {
 public:
  static Ref<SoundManager> Instance() { return PerRun<Ref<SoundManager>>(); }

  Ref<SoundAll> audioSource;
  Clip audioNote;
  Clip audioPop;
  Clip audioWin;

  void PlayNote(float pitch) { audioSource->PlayFxSound(audioNote, pitch); }
  void PlayPop(float pitch) { audioSource->PlayFxSound(audioPop, pitch); }
  void PlayWin() { audioSource->PlayFxSound(audioWin); }

  void OnCreate() override { PerRun<Ref<SoundManager>>() = this; }
};

// A loose piece of the picture.
class Shape : public Component {
 public:
  static constexpr float startScale = 0.3f;

  TypeShape Type = TypeShape::One;
  Ref<Object> look;
  float trayZoom = 1;  // of the look while the shape is small, so that a picture's pieces fill the tray

  void Scale(bool isScaleUp);
  void Move(Vec2 worldPosition) { Owner().SetWorldPosition(worldPosition); }
  void MoveBack();

  void OnStart() override { PosStart = Owner().WorldPosition(); }

 private:
  Vec2 PosStart{0};
};

// The slot that a shape belongs in.
class Node : public Component {
 public:
  TypeShape type = TypeShape::One;
  bool IsFill = false;
  Ref<Object> aim;  // marks where the finger must get to

  Vec2 PosNode() const { return Owner().WorldPosition(); }
  bool IsMatch(const Shape& shape) const;
  void Fill(Shape& shape);
  // The shape that filled it is taken away again.
  void Uncover();
  bool IsFilledBy(const Shape& shape) const { return filler == &shape; }

 private:
  Ref<Shape> filler;  // while it lies here
};

// A bubble.
class Touch : public Component {
 public:
  std::array<Sprite, 2> listSprs;  // whole, popped
  Ref<Image> image;

  void Init();
  void SetOff();
  void Active(bool isActive) { SetActive(isActive); }
  bool IsPopitDone() const { return isPopitDone; }

 private:
  bool isPopitDone = false;
};

class LevelManagerPan;

// One picture: its shapes are dragged into their slots, and then its bubbles are popped.
class LevelController : public Component {
 public:
  std::vector<Ref<Node>> listNodes;
  std::vector<Ref<Shape>> listShapes;
  Ref<Object> objFull;  // the finished picture
  std::vector<Ref<Touch>> listTouchsPhase2;
  Ref<Face> face;
  Event<> ActDone;  // the last bubble has popped

  GameState currentGameState = GameState::Collage;

  virtual void Init();
  void OnUpdate();

 protected:
  virtual void OffTutHand1() {}  // a shape is picked up
  virtual void OpenTutHand() {}  // the popping begins
  virtual void OffTutHand() {}   // a bubble is popped

 private:
  void DragShapes();
  void Insert(Node& node);
  Routine ShowPicture();
  void PopUnderTheFinger();
  void Pop(Touch& bubble);

  Ref<LevelManagerPan> levelManager;
  Ref<Shape> shapeSelected;  // being dragged
  int insertDone = 0;
  int numberPopit = 0;
};

// A picture with a hand to show each stage, until the player has reached the popping once.
class LevelTutorial : public LevelController {
 public:
  Ref<Object> hand1;
  Ref<Object> hand2;

  void Init() override;
  // Brings the first hand back in a second, unless it has done its work.
  void EventTut1();

 private:
  void OffTutHand1() override;
  void OpenTutHand() override;
  void OffTutHand() override { hand2->SetActive(false); }

  bool isCompleteTut1 = false;
};

}  // namespace Pelquin::Kneading
