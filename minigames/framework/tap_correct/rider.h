#pragma once

#include <string>

#include "shell_ui/kit/level_kit.h"

namespace Pelquin::TapCorrect {

// The kit's clips, as the drill's, the star's and the part's data list them.
enum Sound { kHit, kDrilled };

enum class Mood { Calm, Tense, Happy, Sad };

Sprite FaceFor(Mood mood);
// Gives every Face on or under `root` that mood.
void SetMood(const Object& root, Mood mood);

// The hit test of every variant: how far apart two things are, whatever their depth.
float DistanceBetween(const Object& a, const Object& b);

// A piece to be hit.
class NailWood : public Component {
 public:
  Ref<Object> pointNail;      // the nail, or what a hit leaves behind
  Ref<Object> objFakeSelect;  // hints where to stop
  Ref<TweenPlayer> actionMove;
};

// For the levels that one hit wins: a challenge has no counter, and shows the piece's hint until it has once
// been won, which is stored under `key`. Free play has no hint.
void HintUntilFirstWin(LevelKit& kit, NailWood& piece, std::string key);

// Slides `piece` away by `offset`, and a fresh copy from `entry` by as much. Afterwards `piece` is the copy.
Routine ChangePiece(Ref<NailWood>* piece, Template<NailWood> origin, Vec2 entry, Vec2 offset);

// An arm that carries a tool round a loop. The tool and its two resting points are the arm's children.
class Rider : public Component {
 public:
  Ref<LevelKit> kit;
  Ref<TweenPlayer> doMoveLoop;
  Ref<Object> pointDrill;  // the tool
  Ref<Object> pointMoveUp;
  Ref<Object> pointMoveDown;
  Ref<Object> pointCheck;  // where pointMoveUp must be for a hit
  float disCheck = 0;      // the tolerance, in world units
  Ref<Object> guide;       // shows where the tool would land
  Ref<Object> audience;    // its faces follow the play

  float Distance() const { return DistanceBetween(pointMoveUp, pointCheck); }

  // Halts the loop where it is, and says whether that is a hit.
  bool Stop();
  // Sets off again: from where it stopped, or from the start with a new tool.
  void Resume();
  void Restart();

  // Takes the tool to the place and scale of a point of the arm.
  Tween MoveTo(const Object& point, float seconds);
  // The tool comes down on the piece and turns into its nail.
  Routine Stamp(Ref<NailWood> piece, Ref<Particles> vfxBuff);
  // The tool comes down beside it.
  Routine Miss(float seconds);
  // After a miss: a challenge is lost, and free play goes back up for another try.
  Routine LoseOrRetry();
  Routine Rise();

  void OnFrame() override;

 private:
  Tween motion_;  // of the tool
  bool isNear_ = false;
};

}  // namespace Pelquin::TapCorrect
