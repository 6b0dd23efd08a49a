/*
 * Keeps the place in the tapped tune and turns presses into notes and movement. A press plays the
 * current note, steps on, and then lets the sprite or the tweens react. The tunes have to be in
 * the list before OnStart draws one, and must stay put afterwards, since the player keeps a
 * pointer into the list.
 */
#include "minigames/runner_physics/rhythm_box/rhythm_box.h"

#include "core/helper.h"
#include "engine/content/baked.h"

namespace Tobrask::Game1 {

const Clip& DataRythmBox::GetNote(int noteId) const {
  const int count = GetNumOfNote();
  // Adding the count brings a negative remainder back into range: of 5 notes, -1 gives 4 and 7
  // gives 2. An empty tune would divide by zero, which Validate rules out.
  return listNoteOfSong.at(((noteId % count) + count) % count);
}

void Validate(const std::vector<DataRythmBox>& songs, const std::string& fileName) {
  if (songs.empty()) throw Baked::Error(fileName, "there are no tunes");
  for (const DataRythmBox& song : songs) {
    if (song.listNoteOfSong.empty())
      throw Baked::Error(fileName, fmt::format("the tune \"{}\" has no notes", song.name));
  }
}

void RythmBoxPlayer::GetNewSong() {
  _currentSongData = &Random::Pick(listDataRythmBox);
  _currentNoteIndex = 0;
  // Raised after the index is reset, so listeners find the new tune at its start.
  songChanged();
}

void RythmBoxPlayer::PlayCurrentNote() {
  audioSource->PlayOnce(_currentSongData->GetNote(_currentNoteIndex));
  SetNextNote();
}

void RythmBoxPlayer::SetNextNote() {
  if (_currentNoteIndex + 1 >= _currentSongData->GetNumOfNote()) {
    GetNewSong();
  } else {
    ++_currentNoteIndex;
  }
}

void RythmBoxPlayer::Play() { Start(IePlayRythmBox(Random::Pick(listDataRythmBox))); }

Routine RythmBoxPlayer::IePlayRythmBox(const DataRythmBox& song) {
  for (const Clip& note : song.listNoteOfSong) {
    audioSource->PlayOnce(note);
    // At 0.8, a note of 0.5 seconds is followed by the next after 0.4.
    co_await Pelquin::Yielders::Get(note.Seconds() * smooth);
  }
}

void RythmAnimBase::OnPressed() {
  PlayNote();
  HandlePressed();
}

void RythmAnimBase::OnRelease() { HandleReleased(); }

void RythmAnimBase::PlayNote() { player->PlayCurrentNote(); }

void RythmAnimSprite::OnStart() {
  _renderer = Owner().Get<SpriteView>();
  SetSprite(staySprite);
}

void RythmAnimSprite::SetSprite(const Sprite& sprite) {
  if (_renderer) _renderer->sprite = sprite;
}

void RythmAnimTween::PlayAll(const std::vector<Recipe>& tweens) {
  // Stopped once, before the loop, so that the recipes run together and do not cancel one another.
  Animate(*target).Kill();
  for (const Recipe& recipe : tweens) recipe(Animate(*target));
}

}  // namespace Tobrask::Game1
