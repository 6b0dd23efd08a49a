#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Scene;

// Points of a box, for anchors and pivots.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// A node of a scene: a name, a place, children and components. Its parent owns it; others hold a Ref.
// Setters return the object, so that building a scene reads as one line an object:
//
//   canvas.Add("btnHome").Anchor(kTopLeft).At(114, -114).With<Image>("ui/home");
class Object : public Entity {
 public:
  ~Object() override;

  std::string name;
  std::string tag;

  // The tree. Later children are drawn in front of earlier ones in the UI.

  Object& Add(std::string childName);
  Object* Parent() const { return parent_; }
  Scene& GetScene() const { return *scene_; }
  int ChildCount() const { return Count(children_); }
  Object& Child(int index) const { return *children_.at(index); }
  // A copy, so the loop may add, move and destroy.
  std::vector<Ref<Object>> Children() const;
  // The first descendant so named, active or not; "a/b" is a `b` anywhere under an `a`.
  Object* Find(std::string_view path) const;
  std::string Path() const;
  bool IsUnder(const Object& ancestor) const;

  enum class Keep { Local, World };
  Object& SetParent(Object& parent, Keep keep = Keep::World);
  int SiblingIndex() const;
  Object& SetSiblingIndex(int index);
  Object& BringToFront();

  // Components.

  // Adds a T made from `args`. Its creation hook waits until the code that is wiring it has returned.
  template <class T, class... Args>
  T& With(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(component, FrameHooksOf<T>());
    return *component;
  }

  // The first T here, here or above, here or below; null when there is none.
  template <class T>
  T* Get() const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T* GetAbove() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetAbove<T>();
  }
  enum class Among { Active, All };
  template <class T>
  T* GetBelow(Among among = Among::Active) const {
    const std::vector<T*> all = AllBelow<T>(among);
    return all.empty() ? nullptr : all.front();
  }
  // Every T here and below, in tree order.
  template <class T>
  std::vector<T*> AllBelow(Among among = Among::Active) const {
    std::vector<T*> all;
    VisitComponents(among, [&](Component& component) {
      if (T* found = dynamic_cast<T*>(&component)) all.push_back(found);
    });
    return all;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Calls a hook on each running component here; the hook may destroy anything.
  void Notify(const std::function<void(Component&)>& hook);

  // Life.

  bool IsActive() const { return active_; }          // itself and all its ancestors
  bool IsActiveSelf() const { return activeSelf_; }  // as last set
  Object& SetActive(bool active);
  Object& Hidden() { return SetActive(false); }
  // While the App is paused, everything outside the system scene is frozen.
  bool IsFrozen() const;

  // In the frame's destruction phase, once `delay` scaled seconds have passed.
  void Destroy(float delay = 0);
  // Hooks run and Refs empty at once. The memory lasts until the frame ends, so the caller may be inside it.
  void DestroyNow();
  void DestroyChildren();
  bool IsDoomed() const { return doomed_; }

  // The physics layer, 0..31. Children added later inherit it.
  int Layer() const { return layer_; }
  Object& SetLayer(int layer);
  Object& Tagged(std::string newTag);

  // Place, relative to the parent. The forms without z leave z as it is.

  const Vec3& Position() const { return position_; }
  Object& At(float x, float y) { return At(Vec3(x, y, position_.z)); }
  Object& At(float x, float y, float z) { return At(Vec3(x, y, z)); }
  Object& At(Vec2 position) { return At(position.x, position.y); }
  Object& At(Vec3 position) { return std::exchange(position_, position) == position ? *this : Moved(); }
  Object& SetX(float x) { return At(x, position_.y); }
  Object& SetY(float y) { return At(position_.x, y); }
  Object& MoveBy(Vec2 offset) { return At(position_ + Vec3(offset, 0)); }
  Object& MoveBy(Vec3 offset) { return At(position_ + offset); }

  // Degrees about z, then x, then y. They are kept as set, not wrapped.
  const Vec3& Rotation() const { return rotation_; }
  float Angle() const { return rotation_.z; }
  Object& SetRotation(Vec3 degrees) { return std::exchange(rotation_, degrees) == degrees ? *this : Moved(); }
  Object& SetAngle(float degrees) { return SetRotation({rotation_.x, rotation_.y, degrees}); }

  const Vec3& Scale() const { return scale_; }
  Object& SetScale(float scale) { return SetScale(Vec3(scale)); }
  Object& SetScale(float x, float y) { return SetScale(Vec3(x, y, scale_.z)); }
  Object& SetScale(Vec3 scale);
  // A further scale about the box's middle. It is a pressed button's own, so tweens on Scale never meet it.
  float Squash() const { return squash_; }
  Object& SetSquash(float squash);

  // The box, which UI and some drawables fill. Position is the offset of its pivot from its anchor, a point
  // of the parent's box. Anchored to a span, the box stretches with the parent and the size set is added to
  // that.

  Object& Anchor(Vec2 point) { return Anchor(point, point); }
  Object& Anchor(Vec2 min, Vec2 max);
  Object& Pivot(Vec2 point);
  Object& Size(float width, float height) { return Size(Vec2(width, height)); }
  Object& Size(Vec2 size);
  // Fills the parent's box, less a margin on every side.
  Object& Stretch(float margin = 0) { return Anchor(kBottomLeft, kTopRight).Size(Vec2(-2 * margin)); }
  const Rect& Anchors() const { return anchors_; }
  const Vec2& Pivot() const { return pivot_; }
  const Vec2& SizeSet() const { return size_; }
  // In the object's own space, with the pivot at the origin.
  const Rect& Box() const { return Placed().box_; }
  Vec2 Size() const { return Box().Size(); }

  // Place in the world.

  const Mat4& Matrix() const { return Placed().matrix_; }
  Vec3 WorldPosition() const { return Matrix()[3]; }
  Object& SetWorldPosition(Vec2 position) { return SetWorldPosition(Vec3(position, WorldPosition().z)); }
  Object& SetWorldPosition(Vec3 position);
  float WorldAngle() const;  // about z
  Object& SetWorldAngle(float degrees);
  Vec3 WorldScale() const;  // the product of the scales up the tree
  Vec3 ToWorld(Vec3 local) const { return Matrix() * glm::vec4(local, 1); }
  Vec2 ToWorld(Vec2 local) const { return ToWorld(Vec3(local, 0)); }
  Vec3 ToLocal(Vec3 world) const;
  Vec2 ToLocal(Vec2 world) const { return ToLocal(Vec3(world, WorldPosition().z)); }
  // The Position that would put this object at that point of the world.
  Vec3 PositionFor(Vec3 world) const;

  // From now on the components here get OnMoved, also for a change of layer or parent.
  void WatchMoves() { watched_ = true; }

 protected:
  Object(std::string objectName, Object* parent, Scene* scene);

 private:
  friend class Component;
  friend class World;

  void Attach(Component* component, uint8_t frameHooks);
  void Detach(Component& component);
  std::unique_ptr<Object> LeaveParent();
  void VisitComponents(Among among, const std::function<void(Component&)>& visit) const;
  void VisitTree(const std::function<void(Object&)>& visit);
  void RefreshActive();

  const Object& Placed() const {
    if (stale_) Place();
    return *this;
  }
  void Place() const;
  void ApplySquash() const;  // the last step of Place
  Vec2 AnchorOffset() const;
  // Inline, since an object already moved this frame, as one moved and turned is, needs nothing more.
  Object& Moved() { return stale_ ? *this : MovedNow(); }
  Object& MovedNow();

  Object* parent_;
  Scene* scene_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 position_{0};
  Vec3 rotation_{0};
  Vec3 scale_{1};
  float squash_ = 1;
  Rect anchors_{kCentre, kCentre};
  Vec2 pivot_ = kCentre;
  Vec2 size_{0};

  // Worked out on demand. When an object is stale, so are all its descendants.
  mutable Mat4 matrix_{1};
  mutable Rect box_;
  mutable bool stale_ = true;
  // Whether the matrix is the identity, as a scene's own is, so that the children's need not be multiplied.
  mutable bool isIdentity_ = false;

  uint8_t layer_ = 0;
  bool activeSelf_ = true;
  bool active_ = true;
  bool watched_ = false;
  bool doomed_ = false;
  bool ending_ = false;
};
