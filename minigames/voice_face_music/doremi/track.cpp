/*
 * Builds the stretches that the ball plays through from the pieces of a TrackData. BuildTrack lays
 * road and flowers, runs Check and hands each piece to the builder for its kind; BuildFinish makes
 * the closing gate separately. What is seen of a piece goes under a `look` child that PassBy can
 * hide, while tags and volumes, which the ball answers, stay outside it. A piece's height is
 * measured at the ball's underside, so boxes, shapes and wall bars are centred half a unit higher,
 * level with the ball's middle.
 */
#include "minigames/voice_face_music/doremi/track.h"

#include "minigames/voice_face_music/doremi/ball.h"
#include "minigames/voice_face_music/doremi/doremi.h"
#include "shell_ui/style.h"

namespace Pelquin::DoReMi {
namespace {

// Half of this is 1.7: a column 0.62 wide at kPillarSide reaches 1.66 and is still on the road,
// while the wall posts at 1.9 and the flowers at 2.6 stand beside it.
constexpr float kRoadWidth = 3.4f;
constexpr float kPillarSide = 1.35f;  // how far from the middle a pillar may stand, at most
// Volumes that must stop the ball reach past where it can be, and deep enough that the longest frame, a
// third of a second at 6 units a second, cannot carry it through.
constexpr float kGateLow = -2, kGateHigh = kTopHeight + 3, kGateDepth = 3;

// The notes' colours, low to high.
constexpr Color kNoteColors[] = {Color::Hex(0xff5d73), Color::Hex(0xffa62b), Color::Hex(0xffd23c),
                                 Color::Hex(0x5ccb5f), Color::Hex(0x3fc6c0), Color::Hex(0x3fa0ea),
                                 Color::Hex(0x8f6cf0), Color::Hex(0xff7ad1)};

// Hides a piece's look once it is behind the ball, before it can sweep past the camera, and shows it again if
// a knock-back brings it round.
class PassBy : public Component {
 public:
  Ref<Object> look;

  // Only the child is switched off. This component's own object stays active, with its volume if
  // it has one, and so can show the look again.
  void OnFrame() override {
    constexpr float kBehind = -1.6f;
    look->SetActive(Owner().WorldPosition().z > kBehind);
  }
};

Object& AddLook(Object& root) {
  Object& look = root.Add("look");
  root.With<PassBy>().look = look;
  return look;
}

// Rounds to the nearest whole note, then clamps: 3.4 gives index 2, the third colour. Heights 0
// and 1 both give the first, and 8 the last.
Color NoteColor(float height) {
  const int note = std::clamp(static_cast<int>(std::lround(height)) - 1, 0, 7);
  return kNoteColors[note];
}

MeshView& AddMesh(Object& object, MeshView::Shape shape, ThemedMesh::Role role, float length = 0) {
  auto& mesh = object.With<MeshView>(shape);
  object.With<ThemedMesh>(role, length);
  return mesh;
}

// From its object's place on along the road.
Volume& AddGate(Object& object, const char* tag, float depth = kGateDepth) {
  object.Tagged(tag);
  auto& volume = object.With<Volume>(Vec3(4, kGateHigh - kGateLow, depth));
  // The middle is at 4.5, so the 13 units reach from -2 to 11. Half the depth forward puts the
  // near face at the object's own z, so the ball meets the gate there and not earlier.
  volume.offset = Vec3(0, (kGateHigh + kGateLow) / 2, depth / 2);
  return volume;
}

// Has no volume: a pillar is only seen. The column is centred at half its height so that its foot
// stays on the ground, and the cap, 0.16 thick and centred 0.08 higher, sits exactly on top.
void AddPillar(Object& track, const Piece& piece) {
  Object& root = AddLook(track.Add("pillar").At(piece.x, 0, piece.z));
  AddMesh(root.Add("column").At(0, piece.height / 2, 0).SetScale(Vec3(0.62f, piece.height, 0.62f)),
          MeshView::Shape::Cylinder, ThemedMesh::Role::Pillar);
  Object& cap = root.Add("cap").At(0, piece.height + 0.08f, 0);
  cap.With<MeshView>(MeshView::Shape::Cylinder).Tint(NoteColor(piece.height));
  cap.SetScale(Vec3(0.8f, 0.16f, 0.8f));
  root.Add("note")
      .At(0, piece.height + 0.55f, -0.2f)
      .SetScale(0.9f)
      .With<SpriteView>("doremi/note")
      .Tint(NoteColor(piece.height));
}

void AddWall(Object& track, const Piece& piece) {
  Object& wall = track.Add("wall").At(0, 0, piece.z);
  AddGate(wall, kWallTag);
  wall.With<ObjCheckVoice>().numVoice = piece.numVoice;
  // Where the voice will hold the ball from here on: a bar across the road, on two posts.
  Object& look = AddLook(wall);
  // The ball's middle is half a unit above its own height, so for numVoice 4 the bar is at 4.5,
  // where the middle passes, and the posts are centred at 2.25.
  const float top = piece.numVoice + 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    look.Add("post")
        .At(side * 1.9f, top / 2, 0)
        .Size(0.3f, top)
        .With<SpriteView>("doremi/post")
        .Tint(NoteColor(piece.numVoice));
  }
  Object& bar = look.Add("bar").At(0, top, 0).Size(3.8f, 0.36f);
  bar.With<SpriteView>("doremi/beam").Tint(NoteColor(piece.numVoice).WithAlpha(0.85f));
  bar.Add("note")
      .At(0, 0.55f, -0.05f)
      .SetScale(0.8f)
      .With<SpriteView>("doremi/note")
      .Tint(NoteColor(piece.numVoice));
}

void AddBox(Object& track, const Piece& piece) {
  Object& box = track.Add("box").At(0, piece.height + 0.5f, piece.z);
  Object& look = AddLook(box);
  look.SetScale(0.96f).With<MeshView>(MeshView::Shape::Box, Sprite("doremi/crate"));
  look.Add("face").At(0, 0, -0.52f).SetScale(0.9f).With<SpriteView>("doremi/crate_face");
  box.Add("volume").Tagged(kBoxTag).With<Volume>(Vec3(1));
}

void AddShape(Object& track, const Piece& piece, const std::vector<Sprite>& shapes) {
  Object& shape = track.Add("shape").At(0, piece.height + 0.5f, piece.z).Tagged(kShapeTag);
  shape.With<Volume>(Vec3(0.8f));
  // Chosen from the place, not at random, so that a piece looks the same each time it is built: z
  // 3 and height 2 give 23, which with four shapes is index 3.
  const int kind = static_cast<int>(std::abs(piece.z * 7 + piece.height)) % ::Count(shapes);
  AddLook(shape).SetScale(0.9f).With<SpriteView>(shapes.at(kind));
  shape.With<Idle>(Idle::Motion{.bob = {0, 0.12f}, .sway = 12, .seconds = 1.2f});
}

void AddFlowers(Object& track, float length) {
  // A length of 8 gets flowers at 1.5, 4.1 and 6.7, on alternate sides. Their whole parts are 1, 4
  // and 6, so only the last is a bell flower.
  for (float z = 1.5f, side = 1; z < length; z += 2.6f, side = -side) {
    const char* sprite = static_cast<int>(z) % 3 == 0 ? "doremi/bell_flower" : "doremi/tulip";
    Object& flower = track.Add("flower").At(side * (kRoadWidth / 2 + 0.9f), 0, z);
    AddLook(flower).SetScale(1.1f).With<SpriteView>(sprite);
  }
}

}  // namespace

// Centred 0.15 down and 0.3 thick, so its top is at height 0, the ball's ground. `from` must be
// less than `to`, as their difference is the scale.
Object& AddRoad(Object& parent, float from, float to) {
  Object& road =
      parent.Add("road").At(0, -0.15f, (from + to) / 2).SetScale(Vec3(kRoadWidth, 0.3f, to - from));
  AddMesh(road, MeshView::Shape::Box, ThemedMesh::Role::Road, to - from);
  return road;
}

void Check(const TrackData& track) {
  if (track.length <= 0) throw std::invalid_argument("a track has no length");
  for (const Piece& piece : track.pieces) {
    // The limits themselves pass. Each field is checked whatever the kind, so even a pillar's
    // unused numVoice must be in range.
    if (piece.z < 0 || piece.z > track.length || piece.height < 0 || piece.height > kTopHeight ||
        std::abs(piece.x) > kPillarSide || piece.numVoice < 0 || piece.numVoice > kTopHeight) {
      throw std::invalid_argument(fmt::format("a piece at {} leaves the track", piece.z));
    }
  }
}

Object& BuildTrack(Object& parent, const TrackData& track, const std::vector<Sprite>& shapes) {
  Object& root = parent.Add("track");
  AddRoad(root, 0, track.length);
  AddFlowers(root, track.length);
  Check(track);
  for (const Piece& piece : track.pieces) {
    // A new kind needs a case here, or its pieces are passed over without a word.
    switch (piece.kind) {
      case Piece::Kind::Pillar:
        AddPillar(root, piece);
        break;
      case Piece::Kind::Wall:
        AddWall(root, piece);
        break;
      case Piece::Kind::Box:
        AddBox(root, piece);
        break;
      case Piece::Kind::Shape:
        AddShape(root, piece, shapes);
        break;
    }
  }
  return root;
}

Object& BuildFinish(Object& parent) {
  Object& finish = parent.Add("pointEnd").At(0, 0, 1000);  // out of reach until a track places it
  AddGate(finish.Add("gate"), kFinishTag, 4 * kGateDepth);
  AddRoad(finish, 0, 30);  // on toward the hills
  for (const float side : {-1.0f, 1.0f}) {
    finish.Add("post").At(side * 1.95f, 4.7f, 0).Size(0.5f, 9.4f).With<SpriteView>("doremi/finish_post");
  }
  Object& banner = finish.Add("banner").At(0, 9.2f, -0.02f).Size(4.6f, 1.3f);
  banner.With<SpriteView>("doremi/banner");
  banner.Add("word").At(0, 0.05f, -0.02f).With<Label>("FINISH", Outlined(0.62f));
  return finish;
}

// Offset and size both scale with the object. An unscaled wall gate at height 0 has its middle at
// 4.5 and half its height is 6.5, which gives low -2, high 11 and depth 3. Rotation is not taken
// into account.
Reach ReachOf(const Volume& volume) {
  const Vec3 scale = volume.Owner().WorldScale();
  const float middle = volume.Owner().WorldPosition().y + volume.offset.y * scale.y;
  const float half = volume.size.y * scale.y / 2;
  return {middle - half, middle + half, volume.size.z * scale.z};
}

}  // namespace Pelquin::DoReMi
