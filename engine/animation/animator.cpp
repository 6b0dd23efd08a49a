/*
 * Runs a state machine that decides which animation plays. States and rules are added by hand or
 * read from the skeleton's rig by Rebind. OnAnimate moves the time on, applies the state's pose,
 * signals the events that were passed and then follows at most one rule. The skeleton plays the
 * rig's states itself, while the time kept here serves Progress, events and rules.
 */
#include "engine/animation/animator.h"

#include <fmt/core.h>

#include <sstream>

#include "engine/animation/skeleton.h"
#include "engine/time/time.h"

Animator& Animator::AddState(State state) {
  states_.push_back(std::move(state));
  return *this;
}

// Reads a rule such as "idle walk -> run if speed>0.5 !tired": from idle or walk to run, when
// speed is above 0.5 and tired is 0. A condition is a single word, without spaces. The states must
// be added first, because their names become indices here.
Animator& Animator::AddRule(std::string_view text) {
  std::istringstream words{std::string(text)};
  Rule rule;
  std::string word;
  while (words >> word && word != "->") {
    // A star adds nothing, and Holds takes an empty list to mean any state.
    if (word != "*") rule.from.push_back(StateIndex(word));
  }
  std::string to;
  if (!(words >> to) || (words >> word && word != "if")) {
    throw std::invalid_argument(fmt::format("'{}' is not FROM -> TO if CONDITION", text));
  }
  rule.to = StateIndex(to);
  while (words >> word) {
    if (const size_t sign = word.find_first_of("<>"); sign != word.npos) {
      rule.conditions.push_back({word.substr(0, sign), word[sign], std::stof(word.substr(sign + 1))});
    } else {
      rule.conditions.push_back(word[0] == '!' ? Condition{word.substr(1), '!'} : Condition{word, ' '});
    }
  }
  rules_.push_back(std::move(rule));
  return *this;
}

void Animator::Rebind() {
  skeleton_ = Owner().Get<Skeleton>();
  if (!skeleton_) return;
  // Without this, a second Rebind would pass each signal on twice.
  skeletonSignals_.End();
  skeletonSignals_ = skeleton_->signalled.Add(*this, [this](const std::string& name) { signalled(name); });
  // States and rules added by hand go too, so they have to be added again after a Rebind.
  states_.clear();
  rules_.clear();
  state_ = 0;
  time_ = 0;
  for (const Rig::Animation& animation : skeleton_->GetRig().animations) {
    AddState({.name = animation.name, .seconds = animation.seconds, .loop = animation.loop});
  }
  // States added later get an index from here up, and Enter does not ask the skeleton to play
  // those.
  rigStates_ = Count(states_);
  for (const std::string& rule : skeleton_->GetRig().rules) AddRule(rule);
}

void Animator::SetFloat(std::string_view name, float value) { ParameterNamed(name) = {value}; }

float Animator::GetFloat(std::string_view name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? 0 : found->second.value;
}

void Animator::SetTrigger(std::string_view name) { ParameterNamed(name) = {1, true}; }

void Animator::Play(std::string_view state) { Enter(StateIndex(state)); }

std::string_view Animator::StateName() const {
  return states_.empty() ? std::string_view() : states_[state_].name;
}

float Animator::Progress() const {
  // A state without a length is done at once. A looping one goes on past 1, so "done" holds from
  // the end of its first round.
  return states_.empty() || states_[state_].seconds <= 0 ? 1 : time_ / states_[state_].seconds;
}

void Animator::OnEnable() {
  if (skeleton_) skeleton_->timeScale = speed;
}

void Animator::OnDisable() {
  if (skeleton_) skeleton_->timeScale = 0;
}

void Animator::OnAnimate() {
  if (states_.empty()) return;
  if (skeleton_) {
    skeleton_->timeScale = speed;
    skeleton_->unscaled = unscaled;
  }
  const float before = time_;
  // A negative speed counts as 0 here, since the search for events below needs time that does not
  // run backwards.
  time_ += (unscaled ? Time::UnscaledDelta() : Time::Delta()) * std::max(speed, 0.0f);
  Pose();

  const State& state = states_[state_];
  // The names are collected before a listener runs, since a listener may change the states while
  // they are being read.
  std::vector<std::string> passed;
  for (const auto& [at, name] : state.events) {
    const bool repeats = state.loop && state.seconds > 0;
    // Finds the event's first time at or after the step's start. With a loop of 2 s, an event at
    // 0.5 and a step from 4.2 to 4.6, the ceiling of 1.85 is 2, which gives 4.5, so it is
    // signalled. A step longer than the loop still signals it once.
    const float next = repeats ? at + std::ceil((before - at) / state.seconds) * state.seconds : at;
    if (before <= next && next < time_) passed.push_back(name);
  }
  for (const std::string& name : passed) signalled(name);
  // A listener may have ended this component.
  if (IsAlive()) FollowRules();
}

int Animator::StateIndex(std::string_view name) const {
  const auto state = std::ranges::find(states_, name, &State::name);
  if (state == states_.end()) throw std::invalid_argument(fmt::format("there is no state '{}'", name));
  return state - states_.begin();
}

Animator::Parameter& Animator::ParameterNamed(std::string_view name) {
  const auto found = parameters_.find(name);
  return found != parameters_.end() ? found->second : parameters_[std::string(name)];
}

bool Animator::Holds(const Rule& rule) const {
  if (!rule.from.empty() && std::ranges::find(rule.from, state_) == rule.from.end()) return false;
  return std::ranges::all_of(rule.conditions, [&](const Condition& condition) {
    const float value = condition.name == "done" ? Progress() >= 1 : GetFloat(condition.name);
    if (condition.test == '<') return value < condition.bound;
    if (condition.test == '>') return value > condition.bound;
    // A plain condition needs a value other than 0, and one with '!' needs 0. A parameter that was
    // never set reads as 0.
    return (value == 0) == (condition.test == '!');
  });
}

void Animator::FollowRules() {
  // The first rule that holds wins, so the order in which rules are added is their priority.
  const auto rule = std::ranges::find_if(rules_, [&](const Rule& candidate) { return Holds(candidate); });
  if (rule == rules_.end()) return;
  bool triggered = false;
  for (const Condition& condition : rule->conditions) {
    Parameter& parameter = ParameterNamed(condition.name);
    if (!parameter.isTrigger) continue;
    // Only the triggers of the rule that is followed are used up; others stay set for a later
    // frame.
    parameter = {};
    triggered = true;
  }
  // A rule that leads to the present state would restart it at each frame while it holds, so it
  // needs a trigger to do that.
  if (triggered || rule->to != state_) Enter(rule->to);
}

// Entering the present state restarts it. The signal comes last, so a listener finds the new state
// already posed and may call Play itself.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  if (skeleton_ && state < rigStates_) skeleton_->Play(states_[state].name, {.mix = mix});
  Pose();
  entered(std::string(states_[state].name));
}

void Animator::Pose() {
  const State& state = states_[state_];
  // A loop wraps, so a progress of 1.25 poses at 0.25; any other state holds its last pose.
  if (state.pose) state.pose(state.loop ? Wrap(Progress(), 1) : Clamp01(Progress()));
}
