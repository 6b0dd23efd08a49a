/*
 * Settles which object holds a singleton, apart from the class template since this part needs the
 * type only for its name.
 */
#include "core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/templates.h"

namespace {

// "Pelquin.UI.WaitingCanvas" for Pelquin::UI::WaitingCanvas.
std::string FullName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::string name = readable ? readable.get() : type.name();
  // Erasing one colon leaves the other at the same index, where it becomes the dot: A::B, then
  // A:B, then A.B.
  for (size_t at; (at = name.find("::")) != std::string::npos;) name.erase(at, 1)[at] = '.';
  return name;
}

}  // namespace

Object* SingletonDetail::Settle(const std::vector<Ref<Object>>& found, const SingletonAttribute& attribute,
                                const std::type_info& type) {
  if (found.empty()) {
    Object* made = attribute.Name.empty() ? nullptr : Templates::Spawn(attribute.Name, Scenes::Active());
    if (made) made->name = FullName(type);
    return made;
  }
  Object& kept = found.front();
  if (attribute.IsDontDestroy) Scenes::KeepAcrossLoads(kept);
  for (const Ref<Object>& surplus : found) {
    // Destroying one object may take another with it, so each Ref is tested again.
    if (surplus && surplus != &kept) surplus->DestroyNow();
  }
  return &kept;
}
