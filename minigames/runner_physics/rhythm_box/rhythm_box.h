#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

// A music toy: every tap on any of the band plays the next note of the song, so that tapping in any rhythm
// plays the tune; after its last note another tune is drawn. It keeps no score and has no ending.
namespace Tobrask::Game1 {

void BuildScene(Scene& scene);

// One tune, its notes in playing order.
struct DataRythmBox {
  std::string name;
  std::vector<Clip> listNoteOfSong;
  JSON_FIELDS(name, listNoteOfSong)

  int GetNumOfNote() const { return static_cast<int>(listNoteOfSong.size()); }
  const Clip& GetNote(int noteId) const;  // wrapped round the tune
};

// Throws a Baked::Error that names the tune when there are no tunes, or a tune has no notes.
void Validate(const std::vector<DataRythmBox>& songs, const std::string& fileName);

class RythmBoxPlayer : public Component {
 public:
  std::vector<DataRythmBox> listDataRythmBox;
  Ref<AudioSource> audioSource;
  float smooth = 0.8f;  // of a note's length, before the next when the whole tune plays by itself
  const DataRythmBox* _currentSongData = nullptr;
  int _currentNoteIndex = 0;
  Event<> songChanged;

  void GetNewSong();
  void PlayCurrentNote();
  void SetNextNote();
  // The whole of a random tune, by itself; the tapped tune stays where it is.
  void Play();

  void OnStart() override { GetNewSong(); }

 private:
  Routine IePlayRythmBox(const DataRythmBox& song);
};

// Something of the band to tap: a press plays the next note and shows it, a release shows that.
class RythmAnimBase : public Component {
 public:
  Ref<RythmBoxPlayer> player;

  virtual void OnPressed();
  virtual void OnRelease();
  virtual void PlayNote();
  virtual void HandlePressed() = 0;
  virtual void HandleReleased() = 0;

  void OnPointerDown(const PointerEvent&) override { OnPressed(); }
  void OnPointerUp(const PointerEvent&) override { OnRelease(); }
};

// Shows one sprite while pressed and another at rest.
class RythmAnimSprite : public RythmAnimBase {
 public:
  Sprite staySprite, pressedSprite;

  void SetSprite(const Sprite& sprite);
  void HandlePressed() override { SetSprite(pressedSprite); }
  void HandleReleased() override { SetSprite(staySprite); }

  void OnStart() override;

 private:
  Ref<SpriteView> _renderer;
};

// Plays tweens on its object: a press cuts short whatever moves it, and starts its own from the beginning.
class RythmAnimTween : public RythmAnimBase {
 public:
  using Recipe = std::function<Tween(Tweener)>;

  Ref<Object> target;
  std::vector<Recipe> listTweenPressed, listTweenReleased;

  void HandlePressed() override { PlayAll(listTweenPressed); }
  void HandleReleased() override { PlayAll(listTweenReleased); }

 private:
  void PlayAll(const std::vector<Recipe>& tweens);
};

}  // namespace Tobrask::Game1
