/*
 * Draws stepped objects between their last two places. BeginStep records poses, EndStepHooks turns
 * them into moves, and NoteMove adds others. Show then sets each object part of the way back, and
 * Hide restores the true poses before other code depends on them.
 */
#include "engine/physics/smoothed.h"

#include "engine/base/per_run.h"
#include "engine/time/time.h"

namespace {

struct Move {
  Ref<Object> object;
  Vec3 travel;  // during the last step
  float turn;
  Smoothing::Pose real;  // these two while it is shown
  Smoothing::Pose shown;
};

struct State {
  std::vector<Smoothed*> smoothed;
  std::vector<std::pair<Ref<Object>, Smoothing::Pose>> beforeHooks;
  std::vector<Move> moves;
  bool isShown = false;
};

State& state() { return PerRun<State>(); }

}  // namespace

void Smoothed::OnEnable() { state().smoothed.push_back(this); }
void Smoothed::OnDisable() { std::erase(state().smoothed, this); }

void Smoothing::BeginStep() {
  State& s = state();
  s.moves.clear();
  for (Smoothed* smoothed : s.smoothed)
    s.beforeHooks.emplace_back(smoothed->Owner(), Pose(smoothed->Owner()));
}

void Smoothing::EndStepHooks() {
  for (const auto& [object, before] : state().beforeHooks) {
    if (object) NoteMove(object, before);
  }
  state().beforeHooks.clear();
}

void Smoothing::NoteMove(Object& object, const Pose& before) {
  const float turn = AngleBetween(before.angle, object.Angle());
  // The last two poses are placeholders until Show fills them in.
  state().moves.push_back({object, object.Position() - before.position, turn, before, before});
}

void Smoothing::Show() {
  state().isShown = true;
  // With a step fraction of 0.25 and a travel of 4, the object is drawn 3 short of its true place.
  const float behind = 1 - Time::StepFraction();
  for (Move& move : state().moves) {
    Object* object = move.object.Get();
    if (!object) continue;
    move.real = Pose(*object);
    object->MoveBy(-move.travel * behind).SetAngle(move.real.angle - move.turn * behind);
    // Read back after the change, because Hide compares for exact equality.
    move.shown = Pose(*object);
  }
}

bool Smoothing::Hide() {
  State& s = state();
  if (!std::exchange(s.isShown, false)) return false;
  // An object may have several moves in one step, each shown on top of the one before, so they are
  // undone last to first.
  for (auto move = s.moves.rbegin(); move != s.moves.rend(); ++move) {
    Object* object = move->object.Get();
    if (!object) continue;
    // What a late hook has set in the meantime stays, axis by axis.
    const Vec3 now = object->Position();
    object->At(glm::mix(now, move->real.position, glm::equal(now, move->shown.position)));
    if (object->Angle() == move->shown.angle) object->SetAngle(move->real.angle);
  }
  return true;
}
