#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

// A recipe for something made while the game runs: it builds one copy under `parent` and returns it.
template <class T = Object>
using Template = std::function<T&(Object& parent)>;

// The template that calls `build(parent, args...)`, with copies of `args`.
template <class T, class... Params, class... Args>
Template<T> MakeTemplate(T& (*build)(Object&, Params...), Args... args) {
  return [=](Object& parent) -> T& { return build(parent, args...); };
}

// Runs `build`, and then the creation hooks of what it made.
void Wire(const std::function<void()>& build);

// Makes a copy, whose creation hooks have run by the time it is returned.
template <class Recipe>
auto& Spawn(const Recipe& recipe, Object& parent) {
  decltype(&recipe(parent)) made = nullptr;
  Wire([&] { made = &recipe(parent); });
  return *made;
}

// Templates by address, for the length of the run.
namespace Templates {

void Register(std::string address, Template<> recipe);
// Null when nothing is registered there.
Object* Spawn(std::string_view address, Object& parent);

}  // namespace Templates

// Hands out copies of a template as its own children, and takes them back to use again.
class Pool : public Component {
 public:
  explicit Pool(Template<> recipe) : recipe_(std::move(recipe)) {}

  // An active copy: new, or as it was left. Its enable hooks run either way.
  Object& Take();
  // Deactivates the copy and keeps it.
  void Return(Object& copy);

 private:
  Template<> recipe_;
  std::vector<Ref<Object>> spare_;
};
