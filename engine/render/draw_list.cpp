#include "engine/render/draw_list.h"

namespace Render {
namespace {

// Together these bound the work of finding a batch to join.
constexpr int kLookBack = 16;
constexpr size_t kMostAreas = 32;

}  // namespace

void DrawList::Clear() {
  for (Batch& batch : batches_) {
    batch.heldTexture.reset();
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

void DrawList::Commit(const DrawState& state, const std::shared_ptr<Texture>& texture, const Rect& area,
                      std::span<const uint16_t> indices) {
  Batch& batch = BatchFor(state, texture, area);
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
// panel, a picture and a caption from three textures, comes to three draw calls.
Batch& DrawList::BatchFor(const DrawState& state, const std::shared_ptr<Texture>& texture, const Rect& area) {
  Pass& pass = passes_.back();
  for (int i = batchCount_ - 1; i >= std::max(pass.firstBatch, batchCount_ - kLookBack); --i) {
    Batch& batch = batches_[i];
    if (batch.state == state) return batch;
    if (std::ranges::any_of(batch.areas, [&](const Rect& other) { return other.Overlaps(area); })) break;
  }
  if (batchCount_ == Count(batches_)) batches_.emplace_back();
  ++pass.batchCount;
  Batch& batch = batches_[batchCount_++];
  batch.state = state;
  batch.heldTexture = texture;
  return batch;
}

}  // namespace Render
