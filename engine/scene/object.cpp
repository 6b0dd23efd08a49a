/*
 * Keeps the tree of objects: a parent owns its children and an object its components. A change of
 * place only marks things stale, and Place later works out box and matrix from the parent's, which
 * must be current first. Activity is settled by setting flags over the whole subtree before any
 * hook runs. Destruction ends the components while the subtree is whole, then passes ownership to
 * World.
 */
#include "engine/scene/object.h"

#include <cstring>
#include <stdexcept>

#include "engine/base/float4.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace {

// The item must be in the list. The base() of a reverse iterator points one past its element,
// hence the step back: for index 2 of 5 it gives 3, and 3 - 1 is 2.
template <class T>
auto PlaceOf(std::vector<std::unique_ptr<T>>& owners, const T* item) {
  // From the back: what was added last tends to go first.
  return std::find_if(owners.rbegin(), owners.rend(), [&](const auto& p) { return p.get() == item; }).base() -
         1;
}

template <class T>
std::unique_ptr<T> Take(std::vector<std::unique_ptr<T>>& owners, const T* item) {
  const auto place = PlaceOf(owners, item);
  std::unique_ptr<T> taken = std::move(*place);
  owners.erase(place);
  return taken;
}

// The rightmost factor acts first, so a vector turns about z, then x, then y. The numbers are
// listed column by column, as glm takes them.
glm::mat3 RotationMatrix(Vec3 degrees) {
  const Vec2 z = degrees.z == 0 ? Vec2(1, 0) : Direction(degrees.z);
  const glm::mat3 aboutZ(z.x, z.y, 0, -z.y, z.x, 0, 0, 0, 1);
  if (degrees.x == 0 && degrees.y == 0) return aboutZ;
  const Vec2 x = Direction(degrees.x);
  const Vec2 y = Direction(degrees.y);
  return glm::mat3(y.x, 0, -y.y, 0, 1, 0, y.y, 0, y.x) * glm::mat3(1, 0, 0, 0, x.x, x.y, 0, -x.y, x.x) *
         aboutZ;
}

// Whether the matrix shows the xy plane mirrored, so that angles in it run the other way.
bool Mirrors(const Mat4& matrix) { return Cross(matrix[0], matrix[1]) < 0; }

}  // namespace

Object::Object(std::string objectName, Object* parent, Scene* scene)
    : name(std::move(objectName)), parent_(parent), scene_(scene) {
  if (!parent) return;
  layer_ = parent->layer_;
  active_ = parent->active_;
}

Object::~Object() = default;

Object& Object::Add(std::string childName) {
  return *children_.emplace_back(new Object(std::move(childName), this, scene_));
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(*child);
  return children;
}

// Searches depth first, and each step of the path may lie at any depth below the one before: "a/b"
// also finds b in a/x/b. A deep match under an early child wins over a direct one under a later
// child.
Object* Object::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : children_) {
    Object* found = nullptr;
    if (child->name == path.substr(0, slash)) {
      found = slash == path.npos ? child.get() : child->Find(path.substr(slash + 1));
    }
    if (!found) found = child->Find(path);
    if (found) return found;
  }
  return nullptr;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

bool Object::IsUnder(const Object& ancestor) const {
  return parent_ && (parent_ == &ancestor || parent_->IsUnder(ancestor));
}

Object& Object::SetParent(Object& parent, Keep keep) {
  if (&parent == parent_ || ending_) return *this;
  if (!parent_ || &parent == this || parent.IsUnder(*this) || parent.ending_) {
    throw std::logic_error(Path() + " cannot be put under " + parent.Path());
  }
  const Vec3 position = WorldPosition();
  const float angle = WorldAngle();
  const Vec3 oldParentScale = parent_->WorldScale();
  // LeaveParent looks in parent_, so it has to run before parent_ changes.
  parent.children_.push_back(LeaveParent());
  parent_ = &parent;
  VisitTree([&](Object& object) { object.scene_ = parent.scene_; });
  Moved();
  if (keep == Keep::World) {
    const Vec3 parentScale = parent.WorldScale();
    // Keeps the product of scales: 2 under a parent of 3 becomes 1 under one of 6, both 6 in the
    // world. A parent flattened on an axis would mean dividing by zero, so the scale is then left
    // alone.
    if (parentScale.x * parentScale.y * parentScale.z != 0) SetScale(scale_ * oldParentScale / parentScale);
    SetWorldPosition(position).SetWorldAngle(angle);
  }
  // Last, because the hooks it may run should find the object fully in its new place.
  RefreshActive();
  return *this;
}

// Leaves parent_ as it was, which SetSiblingIndex relies on. The caller must keep the result, or
// the object dies with it.
std::unique_ptr<Object> Object::LeaveParent() { return Take(parent_->children_, this); }

int Object::SiblingIndex() const {
  return parent_ ? PlaceOf(parent_->children_, this) - parent_->children_.begin() : 0;
}

Object& Object::SetSiblingIndex(int index) {
  if (!parent_ || ending_) return *this;
  std::unique_ptr<Object> self = LeaveParent();
  auto& siblings = parent_->children_;
  // Clamped to the list without this object: of four siblings three are left, so an index of 4
  // becomes 3, the end.
  siblings.insert(siblings.begin() + std::clamp(index, 0, Count(siblings)), std::move(self));
  return *this;
}

Object& Object::BringToFront() { return parent_ ? SetSiblingIndex(parent_->ChildCount()) : *this; }

void Object::Attach(Component* component, uint8_t frameHooks) {
  components_.emplace_back(component);
  component->owner_ = this;
  component->frameHooks_ = frameHooks;
  // On an object that is ending, the new component counts as ending too, and Settle will neither
  // create nor enable it.
  component->ending_ = ending_;
  World::Get().AwaitCreation(*component);
  component->OnAttach();
}

void Object::Detach(Component& component) { World::Get().Bury(Take(components_, &component)); }

void Object::VisitComponents(Among among, const std::function<void(Component&)>& visit) const {
  for (const auto& component : components_) visit(*component);
  for (const auto& child : children_) {
    if (among == Among::All || child->activeSelf_) child->VisitComponents(among, visit);
  }
}

void Object::VisitTree(const std::function<void(Object&)>& visit) {
  visit(*this);
  for (const auto& child : children_) child->VisitTree(visit);
}

void Object::Notify(const std::function<void(Component&)>& hook) {
  for (size_t i = 0; i < components_.size();) {
    Component& component = *components_[i];
    if (component.running_) World::Guard(component, [&] { hook(component); });
    // If the hook removed this component or an earlier one, the next has moved up into its place.
    if (i < components_.size() && components_[i].get() == &component) ++i;
  }
}

Object& Object::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) RefreshActive();
  return *this;
}

void Object::RefreshActive() {
  // The flags change first and the hooks run afterwards, since a hook may change the tree.
  std::vector<Component*> affected;
  VisitTree([&](Object& object) {
    // Parents are visited before their children, so the parent's flag is already the new one.
    const bool active = object.activeSelf_ && (!object.parent_ || object.parent_->active_);
    if (std::exchange(object.active_, active) == active) return;
    for (const auto& component : object.components_) {
      if (!active) ++component->activation_;
      affected.push_back(component.get());
    }
  });
  World& world = World::Get();
  for (Component* component : affected) {
    // During wiring OnCreate has to wait until the fields are set, so the component is queued
    // instead of settled.
    if (!component->created_ && world.IsWiring()) {
      world.AwaitCreation(*component);
    } else {
      component->Settle();
    }
  }
}

bool Object::IsFrozen() const { return World::Get().Freezes(*scene_); }

void Object::Destroy(float delay) {
  if (delay <= 0) doomed_ = true;
  World::Get().Doom(*this, delay);
}

void Object::DestroyNow() {
  if (ending_) return;
  std::vector<Component*> components;
  VisitTree([&](Object& object) {
    // Marked throughout before any hook, so a hook that tries to destroy or reparent part of the
    // subtree is turned away.
    object.ending_ = object.doomed_ = true;
    for (const auto& component : object.components_) components.push_back(component.get());
  });
  // Every hook sees the whole subtree still there.
  for (Component* component : components) component->End();
  VisitTree([](Object& object) {
    for (const auto& component : object.components_) component->Retire();
    object.active_ = object.activeSelf_ = false;
    object.Retire();
  });
  World::Get().Bury(parent_ ? LeaveParent() : World::Get().TakeScene(*scene_));
}

void Object::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

Object& Object::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
  return Moved();
}

Object& Object::Tagged(std::string newTag) {
  tag = std::move(newTag);
  return *this;
}

// Setting the value it already has skips Moved, and with it the walk over the subtree.
Object& Object::SetScale(Vec3 scale) { return std::exchange(scale_, scale) == scale ? *this : Moved(); }
Object& Object::SetSquash(float squash) { return std::exchange(squash_, squash) == squash ? *this : Moved(); }
Object& Object::Pivot(Vec2 point) { return std::exchange(pivot_, point) == point ? *this : Moved(); }
Object& Object::Size(Vec2 size) { return std::exchange(size_, size) == size ? *this : Moved(); }

Object& Object::Anchor(Vec2 min, Vec2 max) {
  const Rect anchors{min, max};
  return std::exchange(anchors_, anchors) == anchors ? *this : Moved();
}

Object& Object::MovedNow() {
  stale_ = true;
  if (watched_) {
    for (const auto& component : components_) component->OnMoved();
  }
  for (const auto& child : children_) child->Moved();
  return *this;
}

namespace {

const Mat4 kIdentity(1);

using Int4 = int __attribute__((vector_size(16)));
Float4 Twice(Vec2 v) { return Float4{v.x, v.y, v.x, v.y}; }
Float4 Corners(const Rect& rect) { return Float4{rect.min.x, rect.min.y, rect.max.x, rect.max.y}; }
Float4 Lows(Float4 corners) { return __builtin_shuffle(corners, Int4{0, 1, 0, 1}); }
Float4 Highs(Float4 corners) { return __builtin_shuffle(corners, Int4{2, 3, 2, 3}); }

}  // namespace

// Must give the same point as anchorOffset in Place, or PositionFor would take off a different
// amount from what Place adds.
Vec2 Object::AnchorOffset() const { return parent_ ? parent_->Box().At(anchors_.At(pivot_)) : Vec2(0); }

// Runs for everything that moved in a frame, hence the inlining and the sums four floats at a time.
[[gnu::flatten]] void Object::Place() const {
  // The box's sums, each on x and y at once: a point twice, or a rectangle's two corners.
  const Float4 pivot = Twice(pivot_);
  Float4 size = Twice(size_), anchorOffset{0, 0, 0, 0};
  const Object* parent = parent_ ? &parent_->Placed() : nullptr;
  if (parent) {
    const Float4 box = Corners(parent->box_), anchors = Corners(anchors_);
    const Float4 boxSize = Highs(box) - Lows(box), anchorsSize = Highs(anchors) - Lows(anchors);
    // The object's own size is added to the stretch of its anchors: 10 in a parent 200 wide,
    // anchored from 0.25 to 0.75, gives 10 + 100 = 110.
    size += boxSize * anchorsSize;
    anchorOffset = Lows(box) + boxSize * (Lows(anchors) + anchorsSize * pivot);
  }
  // The box is measured from the pivot: a width of 110 with the pivot at 0.5 runs from -55 to 55.
  const Float4 fromPivot = size * (Float4{0, 0, 1, 1} - pivot);
  static_assert(sizeof box_ == sizeof fromPivot);
  std::memcpy(static_cast<void*>(&box_), &fromPivot, sizeof box_);

  const Vec3 offset = position_ + Vec3(anchorOffset[0], anchorOffset[1], 0);
  // Under a parent whose matrix is the identity the multiplications can be skipped. A childless
  // object never claims it, which at worst sends a later child through the longer sums to the same
  // result.
  const bool isUnderIdentity = !parent || parent->isIdentity_;
  // Only a parent's is looked at.
  isIdentity_ = !children_.empty() && isUnderIdentity && offset == Vec3(0) && rotation_ == Vec3(0) &&
                scale_ == Vec3(1) && squash_ == 1;
  if (isUnderIdentity && rotation_.x == 0 && rotation_.y == 0) {
    // At the top of the world, or under what stands as it: the sums below with the parent's axes as they are.
    const Vec2 turn = rotation_.z == 0 ? Vec2(1, 0) : Direction(rotation_.z);
    matrix_[0] = {turn.x * scale_.x, turn.y * scale_.x, 0, 0};
    matrix_[1] = {-turn.y * scale_.y, turn.x * scale_.y, 0, 0};
    matrix_[2] = {0, 0, scale_.z, 0};
    matrix_[3] = {offset, 1};
    if (squash_ != 1) ApplySquash();
    stale_ = false;
    return;
  }
  const Mat4& above = parent ? parent->matrix_ : kIdentity;
  const Float4 x = ToFloat4(above[0]), y = ToFloat4(above[1]), z = ToFloat4(above[2]), w = ToFloat4(above[3]);
  const auto column = [&](const Vec3& v) { return x * v.x + y * v.y + z * v.z; };
  if (rotation_.x == 0 && rotation_.y == 0) {
    // Turned about z alone, as nearly everything is: the same sums, with the zeros of the turn left out.
    const Vec2 turn = rotation_.z == 0 ? Vec2(1, 0) : Direction(rotation_.z);
    matrix_[0] = ToVec4(x * (turn.x * scale_.x) + y * (turn.y * scale_.x));
    matrix_[1] = ToVec4(x * (-turn.y * scale_.y) + y * (turn.x * scale_.y));
    matrix_[2] = ToVec4(z * scale_.z);
  } else {
    const glm::mat3 turn = RotationMatrix(rotation_);
    matrix_[0] = ToVec4(column(turn[0] * scale_.x));
    matrix_[1] = ToVec4(column(turn[1] * scale_.y));
    matrix_[2] = ToVec4(column(turn[2] * scale_.z));
  }
  // Here w is the parent's origin; it is added for the position alone, since the axes are
  // directions.
  matrix_[3] = ToVec4(column(offset) + w);
  if (squash_ != 1) ApplySquash();
  stale_ = false;
}

void Object::ApplySquash() const {
  // Moves the origin so that the box's centre stays put, and must come before the axes shrink.
  // With the centre at 10 and a squash of 0.8 the origin moves by 2, and 2 + 10 * 0.8 is 10 again.
  matrix_[3] = matrix_ * glm::vec4(box_.Centre() * (1 - squash_), 0, 1);
  matrix_[0] *= squash_;
  matrix_[1] *= squash_;
}

Vec3 Object::ToLocal(Vec3 world) const {
  // Something scaled to nothing has no inside; every point counts as its origin.
  const glm::mat3 axes(Matrix());
  return glm::determinant(axes) == 0 ? Vec3(0) : glm::inverse(axes) * (world - WorldPosition());
}

Vec3 Object::PositionFor(Vec3 world) const {
  return parent_ ? parent_->ToLocal(world) - Vec3(AnchorOffset(), 0) : world;
}

Object& Object::SetWorldPosition(Vec3 position) { return At(PositionFor(position)); }

float Object::WorldAngle() const {
  if (!parent_) return rotation_.z;
  // Under a mirrored parent the turn runs backwards: 10 under a mirrored parent at 30 gives 20.
  return parent_->WorldAngle() + (Mirrors(parent_->Matrix()) ? -rotation_.z : rotation_.z);
}

Object& Object::SetWorldAngle(float degrees) {
  if (!parent_) return SetAngle(degrees);
  // The reverse of WorldAngle: to reach 20 under that mirrored parent, 20 - 30 is -10, negated to
  // 10.
  const float turn = degrees - parent_->WorldAngle();
  return SetAngle(Mirrors(parent_->Matrix()) ? -turn : turn);
}

// Multiplies axis by axis up the tree, leaving out squash_ and any turn in between, so under a
// turned parent of uneven scale it differs from the lengths of the matrix's axes.
Vec3 Object::WorldScale() const { return parent_ ? parent_->WorldScale() * scale_ : scale_; }
