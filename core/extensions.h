#pragma once

#include <optional>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"

// Random picks and small vector sums. A pick from nothing throws.
namespace PelquinExtensions {

decltype(auto) GetRandom(auto& deck) { return Random::Pick(deck); }

// Without `retainOrder` the last element fills the gap.
template <class T>
T GetRandomAndRemove(std::vector<T>& deck, bool retainOrder = false) {
  const auto place = deck.begin() + (&Random::Pick(deck) - deck.data());
  T picked = std::move(*place);
  if (retainOrder) {
    deck.erase(place);
  } else {
    std::iter_swap(place, deck.end() - 1);
    deck.pop_back();
  }
  return picked;
}

// Swaps each element with any other, which favours some orders. ShuffleList::Shuffle favours none.
void Shuffle(auto& deck) {
  for (auto& card : deck) std::swap(card, Random::Pick(deck));
}

struct Bounds {
  Vec3 centre{0};
  Vec3 extents{0};  // half the size
};
Vec3 RandomPoint(const Bounds& bounds);

bool IsPointerOverUIObject();

// Headings in the x-z plane, in degrees from 0 up to 360.
Vec3 GetVectorFromAngle(float angle);
float GetAngleFromVector(Vec3 dir);

// `v` with the components that are given replaced.
Vec3 Set(Vec3 v, std::optional<float> x, std::optional<float> y = {}, std::optional<float> z = {});
Vec2 Set(Vec2 v, std::optional<float> x, std::optional<float> y = {});

inline Vec3 Move(Vec3 v, Vec3 direction) { return v + direction; }
inline Vec2 ToVectorXZ(Vec3 v) { return {v.x, v.z}; }
inline Vec3 ToVectorXZ(Vec2 v) { return {v.x, 0, v.y}; }

// Whether two unit quaternions are nearly the same rotation.
bool Approximately(glm::vec4 a, glm::vec4 b, float acceptableRange);

}  // namespace PelquinExtensions

namespace ShuffleList {

void Shuffle(auto& list) { Random::Shuffle(list); }

}  // namespace ShuffleList

// Conveniences for maps, lists and any range. None changes a range that it only picks from.
namespace LinqExtensions {

template <std::ranges::range Range>
auto ToList(Range&& range) {
  std::vector<std::ranges::range_value_t<Range>> list;
  for (auto&& item : range) list.push_back(item);
  return list;
}

void AddOrUpdate(auto& dict, const auto& key, const auto& val) { dict.insert_or_assign(key, val); }

template <class Map>
typename Map::mapped_type GetOrDefault(const Map& dict, const typename Map::key_type& key) {
  const auto found = dict.find(key);
  return found == dict.end() ? typename Map::mapped_type{} : found->second;
}

// A default value, and no change, when there is no such element.
template <class T>
T GetAndRemove(std::vector<T>& list, int index) {
  if (index < 0 || index >= Count(list)) return {};
  T item = std::move(list[index]);
  list.erase(list.begin() + index);
  return item;
}
template <class T>
T GetAndRemoveItem(std::vector<T>& list, const T& item) {
  return GetAndRemove(list, static_cast<int>(std::ranges::find(list, item) - list.begin()));
}

void ForEach(auto&& enumerable, auto&& action) {
  for (auto&& item : enumerable) action(item);
}

// Tells the chosen position through `index`, when that is given.
auto GetRandom(auto&& enumerable, int* index = nullptr) {
  const auto list = ToList(enumerable);
  const auto& picked = Random::Pick(list);
  if (index) *index = static_cast<int>(&picked - list.data());
  return picked;
}

template <std::ranges::range Range>
auto GetRandomOrDefault(Range&& enumerable) {
  return std::ranges::empty(enumerable) ? std::ranges::range_value_t<Range>{} : GetRandom(enumerable);
}

// `count` distinct elements in random order.
auto GetRandom(auto&& enumerable, int count) {
  auto remaining = ToList(enumerable);
  if (count > Count(remaining)) throw std::logic_error("more picks were asked for than there are elements");
  decltype(remaining) picks;
  while (Count(picks) < count) picks.push_back(PelquinExtensions::GetRandomAndRemove(remaining, true));
  return picks;
}

// Each element is `factor` times as likely as the one before it.
auto GetRandomWithReduceFactor(auto&& enumerable, float factor) {
  const auto list = ToList(enumerable);
  float total = 0;
  for (int i = 0; i < Count(list); ++i) total = total * factor + 1;
  float left = Random::Range(0.0f, total);
  float weight = 1;
  for (const auto& item : list) {
    left -= weight;
    if (left <= 0) return item;
    weight *= factor;
  }
  return Random::Pick(list);
}

}  // namespace LinqExtensions
