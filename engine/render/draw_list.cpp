#include "engine/render/draw_list.h"

#include <bit>

namespace Render {
namespace {

// Together these bound the work of finding a batch to join.
constexpr int kLookBack = 16;
constexpr size_t kMostAreas = 32;

// A batch that mixes sprites, text and plain fills pays for all three at every pixel. That is worth a draw
// call for a button, but not for a backdrop.
bool IsLarge(const Rect& area) { return area.Size().x * area.Size().y > 1; }  // a quarter of the view

bool Accepts(const Batch& batch, const DrawState& state, const Texture* texture, uint8_t needs,
             const Rect& area) {
  if (batch.state != state || (texture && batch.texture && texture != batch.texture.get())) return false;
  const bool mixes = !std::has_single_bit<uint8_t>((batch.needs | needs) & kFills);
  return !mixes || !(batch.isLarge || IsLarge(area) || state.writesStencil);
}

}  // namespace

void DrawList::Clear() {
  for (Batch& batch : batches_) {
    batch.texture.reset();
    batch.needs = 0;
    batch.isLarge = false;
    batch.indices.clear();
    batch.areas.clear();
  }
  batchCount_ = 0;
  vertexCount_ = 0;
  passes_.clear();
}

void DrawList::BeginPass(std::shared_ptr<Texture> target, Color background) {
  passes_.push_back({std::move(target), background, batchCount_});
}

void DrawList::Commit(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
                      const Rect& area, std::span<const uint16_t> indices) {
  Batch& batch = BatchFor(state, texture.get(), needs, area);
  if (!batch.texture) batch.texture = texture;
  batch.needs |= needs;
  batch.isLarge |= IsLarge(area);
  if (batch.areas.size() < kMostAreas) {
    batch.areas.push_back(area);
  } else {
    Rect& last = batch.areas.back();
    last = {glm::min(last.min, area.min), glm::max(last.max, area.max)};
  }
  const auto first = static_cast<uint32_t>(vertexCount_);
  for (const uint16_t index : indices) batch.indices.push_back(first + index);
  vertexCount_ += stagedCount_;
}

// Geometry may join an earlier batch if it overlaps nothing drawn since. That is how a list of cards, each a
// panel from one sheet under a picture from another, comes to two draw calls.
Batch& DrawList::BatchFor(const DrawState& state, const Texture* texture, uint8_t needs, const Rect& area) {
  Pass& pass = passes_.back();
  for (int i = batchCount_ - 1; i >= std::max(pass.firstBatch, batchCount_ - kLookBack); --i) {
    Batch& batch = batches_[i];
    if (Accepts(batch, state, texture, needs, area)) return batch;
    if (std::ranges::any_of(batch.areas, [&](const Rect& other) { return other.Overlaps(area); })) break;
  }
  if (batchCount_ == Count(batches_)) batches_.emplace_back();
  ++pass.batchCount;
  Batch& batch = batches_[batchCount_++];
  batch.state = state;

  return batch;
}

}  // namespace Render
