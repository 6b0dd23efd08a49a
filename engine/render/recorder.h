#pragma once

#include <array>
#include <deque>
#include <typeinfo>
#include <vector>

#include "engine/render/painter.h"

class Camera;
class Canvas;
class Mask;
class SpriteMask;

namespace Render {

// Turns the scenes into a DrawList: one walk of the trees gathers what is visible, and then each camera and
// the overlay sort and paint their share. Its memory is kept from frame to frame.
class Recorder {
 public:
  explicit Recorder(DrawList& list) : list_(list), painter_(list) {}

  // Without `except`, if given. Either that or `from` makes it a still picture: then without `from` and all
  // that is drawn after it, and without what is marked NotInStill unless `withMarked`. With `underCovers`,
  // what lies behind a drawable that covers the screen is kept, for the DrawList to find it hidden behind
  // that drawable.
  void Record(const Scene* except = nullptr, const Object* from = nullptr, bool underCovers = false,
              bool withMarked = false);

 private:
  static constexpr int kNone = -1;

  struct Entry;

  // What an object inherits from those above it.
  struct Context {
    float alpha = 1;
    int bucket = 0;                         // where its drawables go
    std::vector<Entry>* entries = nullptr;  // that bucket's, which stay where they are
    int canvasBucket = kNone;               // where the outermost canvas went
    int clip = kNone;
    int scope = 0;
  };

  // A drawable, or a whole bucket that sorts as one thing.
  struct Entry {
    int64_t rank;  // by layer, then order; see RankOf
    int sequence;
    Vec3 position;
    float distance;  // from the camera that is drawing
    const Object* object;
    Drawable* drawable;
    int bucket;  // when there is no drawable
    float alpha;
    int clip, scope;
    bool isSolid;
    bool isSprite;  // a SpriteView
  };

  // The world, the overlay, or the contents of a SortGroup or Canvas.
  struct Bucket {
    std::vector<Entry> entries;
    bool isCanvas = false;  // keeps tree order
    // Sorted for this camera, or for the overlay, since it was gathered: what takes covered entries out
    // sorts a bucket before the pass that paints it.
    bool isSorted = false;
    const Camera* sortedFor = nullptr;
  };

  // A Mask, within those above it.
  struct Clip {
    const Mask* mask;
    int parent;
  };

  struct OpenClip {
    int clip;
    DrawState outside;
    uint8_t stencilBit;  // 0 when the scissor does the work
  };

  // The reach of SpriteMasks: the world, the overlay, or a SortGroup within another scope.
  struct Scope {
    int parent;
    bool hasMasks = false;
  };

  struct PlacedMask {
    const SpriteMask* mask;
    int scope;
    bool onCanvas;
  };

  // Sprite and Drawable are the drawables; those after them are containers.
  enum class Role : uint8_t {
    Other,
    Sprite,
    Drawable,
    Group,
    SortGroup,
    Canvas,
    Mask,
    SpriteMask,
    NotInStill
  };
  struct KnownType {
    const std::type_info* type = nullptr;
    Role role = Role::Other;
  };

  // Layer and order as one key, which sorts as the two would.
  static int64_t RankOf(int layer, int order) {
    return static_cast<int64_t>(layer) << 32 | (static_cast<uint32_t>(order) ^ 0x80000000u);
  }
  Role RoleOf(const Component& component);
  static KnownType KnownTypeOf(const Component& component);
  void Gather(const Object& object, Context context);
  void GatherContainer(Role role, const Component& component, Context& context);
  int AddBucket(bool isCanvas);
  int Nest(int parent, const Object& object, int layer, int order, bool isCanvas);

  bool DropCovered(bool drops = true);
  void DropCoveredInView(const std::vector<Camera*>& cameras);
  bool IsFrom(const Object& object) const;
  Rect HoleOf(int clip) const;
  void RecordPass(int bucket, const Camera* camera);
  void Sort(Bucket& bucket, const Camera* camera);
  void Paint(Bucket& bucket, const Camera* camera);
  void Paint(const Entry& entry, bool onCanvas);
  // Paints a SpriteView that does nothing but show its sprite, as most drawables of a frame; false for one
  // that needs Paint.
  bool PaintPlainSprite(const Entry& entry, bool onCanvas);

  void SetClip(int clip);
  bool IsWithin(int clip, int outer) const;
  void Open(int clip);
  void Close();
  void WipeStamps(uint8_t bit);
  void SetMaskScope(int scope);
  void StampSpriteMasks(int scope, bool set);
  void StampClip(const Mask& mask, uint8_t bit, bool set);

  DrawList& list_;
  Painter painter_;
  std::array<KnownType, 512> knownTypes_;

  std::deque<Bucket> buckets_;
  int bucketCount_ = 0;
  int worldCanvases_ = 0;  // canvases in the world bucket itself, which DropCoveredInView looks through
  std::vector<Clip> clips_;
  std::vector<Scope> scopes_;
  std::vector<PlacedMask> spriteMasks_;

  // What lies behind a drawable that covers the screen outside the holes of inverted Masks shows only
  // through them, so it is cut to their bounds until that drawable is reached.
  const Drawable* holedCover_ = nullptr;
  Rect behindHoles_ = kWholeView;

  // The drawable taken as the one that covers the screen, if any, and the camera whose canvas holds it; null
  // for one on the overlay.
  const Drawable* cover_ = nullptr;
  const Camera* coverCamera_ = nullptr;

  // For a still picture.
  bool isStill_ = false;
  bool withMarked_ = false;
  const Object* from_ = nullptr;
  bool isStopped_ = false;  // `from` has been reached

  // Within a pass.
  std::vector<OpenClip> openClips_;
  // Clips closed whose stamps are still in the stencil: each is wiped only when its bit is next stamped, so
  // one that nothing after it needs costs nothing.
  std::vector<OpenClip> stampsLeft_;
  int stampedScope_ = kNone;
};

}  // namespace Render
