#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

class Skeleton;

// Chooses an animation from what the game tells it. Added after a Skeleton on the same object, it has a state
// for each of the rig's animations, and the rig's rules; states may also be written in code. The first state
// is where it begins. Disabled, it holds the pose.
//
// A rule is "FROM... -> TO if CONDITION...". FROM may be "*"; a condition is "isRunning", "!isRunning",
// "speed>0.5", "speed<0.5", a trigger's name, or "done" (the state has played through). Each frame the first
// rule that holds decides. One that leads to the present state keeps it, or restarts it if it took a trigger.
//
//   animator.AddState({"Reload", 0.8f, [&](float t) { clip.SetY(-std::sin(t * kPi)); }});
//   animator.AddRule("* -> Reload if Reload").AddRule("Reload -> Idle if done");
class Animator : public Component {
 public:
  struct State {
    std::string name;
    float seconds = 0;
    std::function<void(float progress)> pose;  // called every frame with 0..1
    bool loop = false;
    std::vector<std::pair<float, std::string>> events;  // seconds, and the name to signal
  };

  float speed = 1;
  float mix = 0.12f;  // seconds that a skeleton takes to blend from one state to the next
  bool unscaled = false;
  Event<const std::string&> entered;    // a state's name
  Event<const std::string&> signalled;  // an event's name, as its time is passed

  Animator& AddState(State state);
  // Throws std::invalid_argument if it is malformed or names a state that is not there yet.
  Animator& AddRule(std::string_view rule);
  // Takes its states and rules afresh from the skeleton's rig, as after Skeleton::SetRig.
  void Rebind();

  // Parameters need no declaring, and begin as false or 0.
  void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger holds until a rule takes it.
  void SetTrigger(std::string_view name);

  // Enters the state now, from its start.
  void Play(std::string_view state);
  std::string_view StateName() const;
  float Progress() const;  // 1 for each time through the state

  void OnAttach() override { Rebind(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;

 private:
  struct Parameter {
    float value = 0;
    bool isTrigger = false;
  };
  struct Condition {
    std::string name;
    char test;  // one of ! < > or, for "is set", a space
    float bound = 0;
  };
  struct Rule {
    std::vector<int> from;  // empty for any
    int to = 0;
    std::vector<Condition> conditions;
  };

  int StateIndex(std::string_view name) const;
  Parameter& ParameterNamed(std::string_view name);
  bool Holds(const Rule& rule) const;
  void FollowRules();
  void Enter(int state);
  void Pose();

  Ref<Skeleton> skeleton_;
  Subscription skeletonSignals_;
  int rigStates_ = 0;  // how many of the first states are the skeleton's animations
  std::vector<State> states_;
  std::vector<Rule> rules_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  int state_ = 0;
  float time_ = 0;
};
