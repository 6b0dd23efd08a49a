#include "engine/render/recorder.h"

#include <bit>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"
#include "engine/render/still.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Render {
namespace {

// The first two buckets, and the first two scopes.
constexpr int kWorld = 0;
constexpr int kOverlay = 1;

// Of the stencil. Nested Masks take the other bits from the lowest up.
constexpr uint8_t kSpriteMaskBit = 0x80;

Mat4 OverlayProjection() {
  Mat4 projection(1);
  projection[0][0] = 2 / Screen::Size().x;
  projection[1][1] = 2 / Screen::Size().y;
  projection[2][2] = 0;  // so that a card can flip without being clipped
  return projection;
}

// The Image that gives a Mask its shape; null for a plain box.
Image* ShapeOf(const Mask& mask) {
  if (mask.shape) return mask.shape.Get();
  return mask.toImage ? mask.Owner().Get<Image>() : nullptr;
}

}  // namespace

void Recorder::Record(const Scene* except, const Object* from, bool underCovers, bool withMarked) {
  list_.Clear();
  clips_.clear();
  spriteMasks_.clear();
  holedCover_ = nullptr;
  behindHoles_ = kWholeView;
  cover_ = nullptr;
  isStill_ = except || from;
  withMarked_ = withMarked;
  from_ = from;
  isStopped_ = false;
  scopes_.assign(2, {kNone});
  bucketCount_ = 0;
  worldCanvases_ = 0;
  AddBucket(false);
  AddBucket(false);
  for (const auto& scene : World::Get().AllScenes()) {
    if (scene->IsActive() && scene.get() != except)
      Gather(*scene, {.bucket = kWorld, .entries = &buckets_[kWorld].entries, .scope = kWorld});
  }

  // A still is drawn whole: what covers the screen may be a Still that it must show as a plain dimmer. Under
  // covers, what lies behind the cover is drawn to the list, which hides it.
  const bool isWorldCovered = !isStill_ && DropCovered(!underCovers);
  const std::vector<Camera*> cameras = Camera::All();
  coverCamera_ = nullptr;
  if (!isStill_ && !underCovers && !cover_ && !holedCover_) DropCoveredInView(cameras);

  // Targets come first, so that the screen shows them as of this frame.
  for (const bool toTarget : {true, false}) {
    if (!toTarget && isWorldCovered) break;
    // The cameras under the one whose canvas covers the screen draw nothing that shows.
    bool isUnderCover = !toTarget && coverCamera_;
    for (const Camera* camera : cameras) {
      isUnderCover &= camera != coverCamera_;
      if (static_cast<bool>(camera->target) == toTarget && !isUnderCover) RecordPass(kWorld, camera);
    }
  }
  RecordPass(kOverlay, nullptr);
  list_.DropHidden();
}

// A dynamic_cast for each component would cost more than drawing it, so the answer is kept by type.
[[gnu::always_inline]] inline Recorder::Role Recorder::RoleOf(const Component& component) {
  const std::type_info* type = &typeid(component);
  KnownType& known =
      knownTypes_[reinterpret_cast<uintptr_t>(type) / alignof(std::type_info) % knownTypes_.size()];
  if (known.type != type) [[unlikely]]
    known = KnownTypeOf(component);
  return known.role;
}

Recorder::KnownType Recorder::KnownTypeOf(const Component& component) {
  KnownType known{&typeid(component), Role::Other};
  if (dynamic_cast<const Drawable*>(&component)) known.role = Role::Drawable;
  if (typeid(component) == typeid(SpriteView)) known.role = Role::Sprite;
  if (dynamic_cast<const Group*>(&component)) known.role = Role::Group;
  if (dynamic_cast<const SortGroup*>(&component)) known.role = Role::SortGroup;
  if (dynamic_cast<const Canvas*>(&component)) known.role = Role::Canvas;
  if (dynamic_cast<const Mask*>(&component)) known.role = Role::Mask;
  if (dynamic_cast<const SpriteMask*>(&component)) known.role = Role::SpriteMask;
  if (dynamic_cast<const NotInStill*>(&component)) known.role = Role::NotInStill;
  return known;
}

// Runs for every active object of a frame, hence the inlining.
[[gnu::flatten]] void Recorder::Gather(const Object& object, Context context) {
  // Containers first, since they also hold the drawables beside them; a Mask holds only the children.
  const int ownClip = context.clip;
  // The roles of the first few components, for the second look.
  std::array<Role, 8> roles;
  int drawables = 0;
  // Gathering changes no object, so neither their count nor where they are.
  const std::unique_ptr<Component>* const components = object.Components().data();
  const size_t count = object.Components().size();
  for (size_t i = 0; i < count; ++i) {
    const Component* component = components[i].get();
    const Role role = RoleOf(*component);
    if (i < roles.size()) roles[i] = role;
    drawables += role == Role::Sprite || role == Role::Drawable;
    if (role == Role::NotInStill) {
      if (isStill_ && !withMarked_ && component->IsRunning()) return;
    } else if (role > Role::Drawable && component->IsRunning()) {
      GatherContainer(role, *component, context);
    }
  }
  if (context.alpha <= 0) return;

  if (drawables > 0) {
    std::vector<Entry>& entries = *context.entries;
    const Vec3 position = object.WorldPosition();
    for (size_t i = 0; i < count && drawables > 0; ++i) {
      Component* component = components[i].get();
      const Role role = i < roles.size() ? roles[i] : RoleOf(*component);
      if (role != Role::Sprite && role != Role::Drawable) continue;
      --drawables;
      if (!component->IsRunning()) continue;
      auto& drawable = static_cast<Drawable&>(*component);
      entries.push_back({RankOf(drawable.layer, drawable.order), Count(entries), position, 0, &object,
                         &drawable, kNone, context.alpha, ownClip, context.scope, drawable.isSolid_,
                         role == Role::Sprite});
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (const Object& child = object.Child(i); child.IsActive()) Gather(child, context);
  }
}

void Recorder::GatherContainer(Role role, const Component& component, Context& context) {
  const Object& object = component.Owner();
  const bool onCanvas = context.canvasBucket != kNone;
  if (role == Role::Group) {
    context.alpha *= static_cast<const Group&>(component).alpha;
  } else if (role == Role::SortGroup) {
    const auto& group = static_cast<const SortGroup&>(component);
    if (!onCanvas) context.bucket = Nest(context.bucket, object, group.layer, group.order, false);
    context.entries = &buckets_[context.bucket].entries;
    scopes_.push_back({context.scope});
    context.scope = Count(scopes_) - 1;
  } else if (role == Role::Canvas) {
    const auto& canvas = static_cast<const Canvas&>(component);
    if (!onCanvas) context.canvasBucket = canvas.mode == Canvas::Mode::Overlay ? kOverlay : context.bucket;
    if (!onCanvas && context.canvasBucket == kOverlay) context.scope = kOverlay;
    context.bucket = Nest(context.canvasBucket, object, canvas.layer, canvas.order, true);
    context.entries = &buckets_[context.bucket].entries;
  } else if (role == Role::Mask) {
    clips_.push_back({&static_cast<const Mask&>(component), context.clip});
    context.clip = Count(clips_) - 1;
  } else if (role == Role::SpriteMask) {
    spriteMasks_.push_back({&static_cast<const SpriteMask&>(component), context.scope, onCanvas});
    scopes_[context.scope].hasMasks = true;
  }
}

int Recorder::AddBucket(bool isCanvas) {
  if (bucketCount_ == Count(buckets_)) buckets_.emplace_back();
  buckets_[bucketCount_].entries.clear();
  buckets_[bucketCount_].isCanvas = isCanvas;
  buckets_[bucketCount_].isSorted = false;
  return bucketCount_++;
}

int Recorder::Nest(int parent, const Object& object, int layer, int order, bool isCanvas) {
  const int bucket = AddBucket(isCanvas);
  worldCanvases_ += parent == kWorld && isCanvas;
  std::vector<Entry>& entries = buckets_[parent].entries;
  entries.push_back(
      {RankOf(layer, order), Count(entries), object.WorldPosition(), 0, &object, nullptr, bucket});
  return bucket;
}

// Takes out of the overlay all that lies behind the frontmost drawable that covers the screen, if there is
// one; or, where that drawable is cut to the outside of holes, cuts what is behind to the holes' bounds.
bool Recorder::DropCovered(bool drops) {
  const auto isOutsideHoles = [&](int clip) {
    for (; clip != kNone; clip = clips_[clip].parent) {
      if (!clips_[clip].mask->inverted) return false;
    }
    return true;
  };
  const auto covers = [&](const Entry& entry) {
    return entry.drawable && entry.drawable->coversScreen && entry.alpha >= 1 && isOutsideHoles(entry.clip);
  };
  Sort(buckets_[kOverlay], nullptr);
  std::vector<Entry>& canvases = buckets_[kOverlay].entries;
  for (int i = Count(canvases) - 1; i >= 0; --i) {
    std::vector<Entry>& entries = buckets_[canvases[i].bucket].entries;
    const auto cover = std::find_if(entries.rbegin(), entries.rend(), covers);
    if (cover == entries.rend()) continue;
    const Rect holes = HoleOf(cover->clip);
    if (holes.Size().x > 0 && holes.Size().y > 0) {
      if (drops) {
        holedCover_ = cover->drawable;
        behindHoles_ = holes;
      }
      return false;
    }
    cover_ = cover->drawable;
    if (!drops) return false;
    entries.erase(entries.begin(), std::prev(cover.base()));
    canvases.erase(canvases.begin(), canvases.begin() + i);
    return true;
  }
  return false;
}

// The same for a camera canvas that the frontmost camera drawing to the screen shows, when no camera draws
// to a target, which could show what the cover hides: takes out what that camera draws behind the cover.
void Recorder::DropCoveredInView(const std::vector<Camera*>& cameras) {
  if (std::ranges::any_of(cameras, [](const Camera* camera) { return static_cast<bool>(camera->target); }))
    return;
  if (cameras.empty() || worldCanvases_ == 0) return;
  const Camera& camera = *cameras.back();
  std::vector<Entry>& world = buckets_[kWorld].entries;
  Sort(buckets_[kWorld], &camera);
  for (int i = Count(world) - 1; i >= 0; --i) {
    const Entry& canvas = world[i];
    if (canvas.drawable || !buckets_[canvas.bucket].isCanvas ||
        !(camera.layers >> canvas.object->Layer() & 1))
      continue;
    std::vector<Entry>& entries = buckets_[canvas.bucket].entries;
    const auto cover = std::find_if(entries.rbegin(), entries.rend(), [](const Entry& entry) {
      return entry.drawable && entry.drawable->coversScreen && entry.alpha >= 1 && entry.clip == kNone;
    });
    if (cover == entries.rend()) continue;
    cover_ = cover->drawable;
    coverCamera_ = &camera;
    entries.erase(entries.begin(), std::prev(cover.base()));
    world.erase(world.begin(), world.begin() + i);
    return;
  }
}

// The bounds in the view of the holes of the overlay's inverted clip and those around it; empty if none.
Rect Recorder::HoleOf(int clip) const {
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  const Mat4 projection = OverlayProjection();
  for (; clip != kNone; clip = clips_[clip].parent) {
    const Mask& mask = *clips_[clip].mask;
    const Image* shape = ShapeOf(mask);
    const Rect local = shape ? static_cast<const Drawable*>(shape)->LocalBounds() : mask.Owner().Box();
    const Mat4 matrix = projection * (shape ? shape->Owner() : mask.Owner()).Matrix();
    if (local.Size().x <= 0 || local.Size().y <= 0) continue;
    for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopRight, kTopLeft}) {
      const Vec2 point = matrix * glm::vec4(local.At(corner), 0, 1);
      bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
  }
  return {glm::max(bounds.min, kWholeView.min), glm::min(bounds.max, kWholeView.max)};
}

bool Recorder::IsFrom(const Object& object) const {
  for (const Object* above = &object; above; above = above->Parent()) {
    if (above == from_) return true;
  }
  return false;
}

void Recorder::RecordPass(int bucket, const Camera* camera) {
  if (isStopped_) return;
  const bool clearsForCover = cover_ && camera == coverCamera_;
  list_.BeginPass(camera ? camera->target.Internals().texture : nullptr, clearsForCover
                                                                             ? cover_->BehindCover()
                                                                         : camera ? camera->background
                                                                                  : kClear);
  painter_.SetViewProjection(camera ? camera->ViewProjection() : OverlayProjection());
  painter_.halfViewport_ =
      (camera && camera->target ? camera->target.PixelBounds() : Screen::Viewport()).Size() / 2.0f;
  painter_.state_ = {};
  if (holedCover_ && !(camera && camera->target)) painter_.state_.scissor = behindHoles_;
  // Each pass begins with a clear stencil, so what the last left there needs no undoing.
  openClips_.clear();
  stampsLeft_.clear();
  stampedScope_ = kNone;
  Paint(buckets_[bucket], camera);
}

void Recorder::Sort(Bucket& bucket, const Camera* camera) {
  if (bucket.isSorted && bucket.sortedFor == camera) return;
  bucket.isSorted = true;
  bucket.sortedFor = camera;
  if (camera) {
    const Vec3 forward = camera->Owner().Matrix()[2];
    for (Entry& entry : bucket.entries) {
      entry.distance = entry.isSolid ? INFINITY : glm::dot(forward, entry.position);
      if (std::isnan(entry.distance)) entry.distance = 0;
    }
  }
  const auto before = [](const Entry& a, const Entry& b) {
    return std::tie(a.rank, b.distance, a.sequence) < std::tie(b.rank, a.distance, b.sequence);
  };
  if (!std::ranges::is_sorted(bucket.entries, before)) std::ranges::sort(bucket.entries, before);
}

void Recorder::Paint(Bucket& bucket, const Camera* camera) {
  if (!bucket.isCanvas) Sort(bucket, camera);
  const uint32_t layers = camera ? camera->layers : ~0u;
  for (const Entry& entry : bucket.entries) {
    if (from_ && (isStopped_ || IsFrom(*entry.object))) {
      isStopped_ = true;
      return;
    }
    if (!entry.drawable) {
      Paint(buckets_[entry.bucket], camera);
    } else if (layers >> entry.object->Layer() & 1) {
      if (!entry.isSprite || !PaintPlainSprite(entry, bucket.isCanvas)) Paint(entry, bucket.isCanvas);
    }
  }
}

void Recorder::Paint(const Entry& entry, bool onCanvas) {
  Drawable& drawable = *entry.drawable;
  painter_.cut_.reset();
  if (&drawable == holedCover_) {
    while (!openClips_.empty()) Close();
    painter_.state_.scissor = kWholeView;
    holedCover_ = nullptr;
  }
  if (entry.clip != (openClips_.empty() ? kNone : openClips_.back().clip)) SetClip(entry.clip);
  DrawState& state = painter_.state_;
  if (drawable.masking != Drawable::Masking::None) {
    SetMaskScope(entry.scope);
    state.stencilBits |= kSpriteMaskBit;
    if (drawable.masking == Drawable::Masking::Inside) state.stencilValue |= kSpriteMaskBit;
  }
  painter_.alpha_ = entry.alpha;
  painter_.onCanvas_ = onCanvas;
  painter_.isCover_ = painter_.hidesAllBehind_ = &drawable == cover_;
  painter_.SetBlend(Painter::Blend::Normal);
  painter_.SetMatrix(entry.object->Matrix());
  if (drawable.hole) [[unlikely]]
    painter_.LeaveOut(drawable.hole);
  list_.SetSource(entry.object);
  World::Guard(drawable, [&] { drawable.Draw(painter_); });
  state.stencilBits &= ~kSpriteMaskBit;
  state.stencilValue &= ~kSpriteMaskBit;
}

// As Paint and SpriteView::Draw would paint it, with no game code to guard.
[[gnu::always_inline]] inline bool Recorder::PaintPlainSprite(const Entry& entry, bool onCanvas) {
  const auto& view = static_cast<const SpriteView&>(*entry.drawable);
  if (!view.IsPlain() || &view == holedCover_ || &view == cover_) return false;
  if (entry.clip != (openClips_.empty() ? kNone : openClips_.back().clip)) SetClip(entry.clip);
  painter_.cut_.reset();
  painter_.alpha_ = entry.alpha;
  painter_.onCanvas_ = onCanvas;
  painter_.isCover_ = painter_.hidesAllBehind_ = false;
  painter_.SetBlend(Painter::Blend::Normal);
  painter_.SetMatrix(entry.object->Matrix());
  list_.SetSource(entry.object);
  painter_.Quad(view.sprite, view.color);
  return true;
}

void Recorder::SetClip(int clip) {
  while (!openClips_.empty() && !IsWithin(clip, openClips_.back().clip)) Close();
  Open(clip);
}

bool Recorder::IsWithin(int clip, int outer) const {
  while (clip != kNone && clip != outer) clip = clips_[clip].parent;
  return clip == outer;
}

// Opens the clip and those above it that are not open yet.
void Recorder::Open(int clip) {
  if (clip == kNone || (!openClips_.empty() && openClips_.back().clip == clip)) return;
  Open(clips_[clip].parent);
  const Mask& mask = *clips_[clip].mask;
  DrawState& state = painter_.state_;
  OpenClip open{clip, state, 0};

  painter_.SetMatrix(mask.Owner().Matrix());
  const glm::vec4 x = painter_.xAxis_, y = painter_.yAxis_;
  const bool upright = x.y == 0 && y.x == 0 && x.w == 0 && y.w == 0 && painter_.origin_.w > 0;
  if (!mask.stamps) {
    // What it holds keeps to its shape by itself.
  } else if (upright && !mask.inverted && !ShapeOf(mask)) {
    const Vec2 a = painter_.Project(mask.Owner().Box().min) / painter_.origin_.w;
    const Vec2 b = painter_.Project(mask.Owner().Box().max) / painter_.origin_.w;
    const Vec2 low = glm::max(glm::min(a, b), state.scissor.min);
    state.scissor = {low, glm::max(low, glm::min(glm::max(a, b), state.scissor.max))};
  } else {
    open.stencilBit = (1 << std::countr_one(state.stencilBits)) & ~kSpriteMaskBit;
    WipeStamps(open.stencilBit);
    const size_t vertices = list_.Vertices().size();
    StampClip(mask, open.stencilBit, true);
    // A hole of nothing, as when an iris is shut, leaves all to be drawn without the stencil.
    if (mask.inverted && list_.Vertices().size() == vertices) open.stencilBit = 0;
    state.stencilBits |= open.stencilBit;
    if (!mask.inverted) state.stencilValue |= open.stencilBit;
  }
  openClips_.push_back(open);
}

void Recorder::Close() {
  OpenClip open = openClips_.back();
  openClips_.pop_back();
  open.outside.depth = painter_.state_.depth;
  painter_.state_ = open.outside;
  if (open.stencilBit) stampsLeft_.push_back(open);
}

void Recorder::WipeStamps(uint8_t bit) {
  std::erase_if(stampsLeft_, [&](const OpenClip& left) {
    if (left.stencilBit != bit) return false;
    StampClip(*clips_[left.clip].mask, bit, false);
    return true;
  });
}

void Recorder::StampClip(const Mask& mask, uint8_t bit, bool set) {
  const DrawState drawing = std::exchange(
      painter_.state_, {.stencilBits = bit, .stencilValue = set ? bit : uint8_t{0}, .writesStencil = true});
  painter_.onCanvas_ = true;
  list_.SetSource(&mask.Owner());
  if (Image* shape = ShapeOf(mask)) {
    painter_.SetMatrix(shape->Owner().Matrix());
    static_cast<Drawable*>(shape)->Draw(painter_);
  } else {
    painter_.SetMatrix(mask.Owner().Matrix());
    painter_.Quad(Sprite::White(), mask.Owner().Box(), kWhite);
  }
  painter_.state_ = drawing;
}

// Makes the stencil hold the masks that reach this scope.
void Recorder::SetMaskScope(int scope) {
  while (scope != kNone && !scopes_[scope].hasMasks) scope = scopes_[scope].parent;
  if (scope == stampedScope_) return;
  StampSpriteMasks(std::exchange(stampedScope_, scope), false);
  StampSpriteMasks(scope, true);
}

void Recorder::StampSpriteMasks(int scope, bool set) {
  const DrawState drawing = std::exchange(painter_.state_, {.stencilBits = kSpriteMaskBit,
                                                            .stencilValue = set ? kSpriteMaskBit : uint8_t{0},
                                                            .writesStencil = true});
  for (; scope != kNone; scope = scopes_[scope].parent) {
    for (const PlacedMask& placed : spriteMasks_) {
      if (placed.scope != scope) continue;
      painter_.onCanvas_ = placed.onCanvas;
      list_.SetSource(&placed.mask->Owner());
      painter_.SetMatrix(placed.mask->Owner().Matrix());
      placed.mask->DrawShape(painter_);
    }
  }
  painter_.state_ = drawing;
}

}  // namespace Render
