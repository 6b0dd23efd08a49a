#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/volume.h"
#include "engine/render/mesh_view.h"

namespace Pelquin::DoReMi {

// The ball keeps to the line x = z = 0 at a height from 0 (the ground) to this.
inline constexpr float kTopHeight = 8;
inline constexpr float kSegmentLength = 8;   // of a random track's pieces
inline constexpr float kTileLength = 1.93f;  // of the road and pillar textures

// Tags of the track's trigger volumes, which the ball answers.
inline constexpr const char* kBoxTag = "BoxCheckItem";
inline constexpr const char* kFinishTag = "Finish";
inline constexpr const char* kShapeTag = "Shape";
inline constexpr const char* kWallTag = "Wall";

// One thing on a track. Lengths are world units along the road from the start of its track or segment;
// heights are the ball's.
enum class PieceKind { Pillar, Wall, Box, Shape };
JSON_ENUM(PieceKind, Pillar, Wall, Box, Shape)

struct Piece {
  using Kind = PieceKind;
  Kind kind = Kind::Pillar;
  float z = 0;
  float height = 0;  // a pillar's top, a box's bottom, a shape's middle
  int numVoice = 4;  // a wall's: the height that voice mode aims for after it
  float x = 0;       // a pillar's side
  JSON_FIELDS(kind, z, height, numVoice, x)
};

struct TrackData {
  float length = kSegmentLength;  // a hand-made track ends with its finish there
  std::vector<Piece> pieces;
  JSON_FIELDS(length, pieces)
};

// Throws std::invalid_argument if a piece is off the road or out of the ball's reach.
void Check(const TrackData& track);
// Builds a track's pieces and road under `parent`, without its finish; checks it first.
Object& BuildTrack(Object& parent, const TrackData& track, const std::vector<Sprite>& shapes);
// A stretch of road from one length to another.
Object& AddRoad(Object& parent, float from, float to);
// The full-height gate that ends a track: its volume cannot be passed above, below or in one frame.
Object& BuildFinish(Object& parent);

// The vertical reach of a volume, in its own object's world space.
struct Reach {
  float low, high, depth;
};
Reach ReachOf(const Volume& volume);

}  // namespace Pelquin::DoReMi
