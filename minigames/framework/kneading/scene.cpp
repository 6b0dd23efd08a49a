/*
 * Builds the kneading scene from its data: the backdrop, the mat and tray, the sounds, the manager
 * and one level template per picture. A level lays out the same pieces twice, as loose shapes in
 * the tray with matching nodes on the mat, and as a whole picture whose bubbles can be touched. A
 * piece's index in the data becomes the TypeShape of both its shape and its node, which is what
 * pairs them. BuildLevel fills the controller's lists before it adds the tutorial's hands, because
 * the hands point at entries of those lists.
 */
#include "minigames/framework/kneading/kneading.h"
#include "shell_ui/style.h"

namespace Pelquin::Kneading {
namespace {

struct Piece {
  std::string sprite;         // an address, so that a picture's sheet is loaded only when it is played
  Vec2 slot;                  // from the middle of the mat
  std::vector<Vec2> bubbles;  // from the middle of the piece
  JSON_FIELDS(sprite, slot, bubbles)
};

struct PopPicture {
  std::vector<Piece> pieces;  // six at most, one of each TypeShape
  Vec2 face;
  bool tutorial = false;
  JSON_FIELDS(pieces, face, tutorial)
};

struct KneadingTuning {
  KitSetup kit;
  std::string popInstruction;
  Backdrop backdrop;
  std::vector<PopPicture> pictures;
  JSON_FIELDS(kit, popInstruction, backdrop, pictures)
};

// The mat and tray pictures in BuildScene and the roots of each level's parts share these places,
// so a change here moves both together.
constexpr Vec2 kMat{0, 10};
constexpr Vec2 kTray{0, -650};
// Smaller than the tray's picture, 970 against 1040 and 200 against 290, so that the row keeps
// clear of its edges.
constexpr Vec2 kTrayRoom{970, 200};
constexpr float kSmallestGrip = 370;  // of a shape at full size, so that it is easy to pick up in the tray
constexpr Color kSlotTint{0.8f, 0.74f, 0.9f, 0.3f};

// The piece with its bubbles, which are its children.
Object& AddPiece(Object& parent, std::string name, const Piece& piece) {
  Object& object = parent.Add(std::move(name));
  object.With<Image>(piece.sprite);
  for (const Vec2 place : piece.bubbles) object.Add("bubble").At(place).With<Image>("kneading/bubble");
  return object;
}

// The slot is the piece's own picture, faintly tinted, so its outline matches the shape that
// belongs there.
Node& AddNode(Object& slots, const Piece& piece, TypeShape type) {
  auto& node = slots.Add("node").At(piece.slot).With<Node>();
  node.type = type;
  node.Owner().With<Image>(piece.sprite).Tint(kSlotTint);
  node.aim = node.Owner().Add("aim");
  node.aim->With<Image>("kneading/aim");
  node.aim->With<Idle>(Idle::Motion{.pulse = 0.1f});
  return node;
}

// The look is a child, so that the zoom for the tray can be set on it while the shape's own object
// keeps its separate scale.
Shape& AddShape(Object& tray, const Piece& piece, TypeShape type) {
  auto& shape = tray.Add("shape").SetScale(Shape::startScale).With<Shape>();
  shape.Type = type;
  shape.look = AddPiece(shape.Owner(), "look", piece);
  const Vec2 size = shape.look->Size();
  // The shorter side is padded up to the grip. A look of 250 by 400 gets (370 - 250) / 2 = 60, and
  // one whose sides both reach 370 gets none.
  shape.look->With<Touchable>().padding = std::max(kSmallestGrip - std::min(size.x, size.y), 0.0f) / 2;
  return shape;
}

// A narrow look counts as wide as its grip, so that the padded touch areas of neighbours do not
// overlap.
float WidthInTray(const Shape& shape) {
  return std::max(shape.look->Size().x, kSmallestGrip) * shape.trayZoom * Shape::startScale;
}

// Side by side in a random order, as large as the tray can hold them.
void LayOutInTray(std::vector<Ref<Shape>> shapes) {
  constexpr float kSmallestGap = 16;
  const auto rowWidth = [&] {
    float width = 0;
    for (const Shape& shape : shapes) width += WidthInTray(shape);
    return width;
  };
  // The zoom at which the row and one smallest gap per shape fill the room. Three shapes leave 970
  // - 48 = 922 for their widths, so a row of 1844 gives 0.5. It must be worked out before the loop
  // below, which changes the zooms that rowWidth reads.
  const float widest = (kTrayRoom.x - kSmallestGap * Count(shapes)) / rowWidth();
  for (Shape& shape : shapes) {
    // Height can limit a tall piece further, so shapes in one row may have different zooms.
    shape.trayZoom = std::min(widest, kTrayRoom.y / (shape.look->Size().y * Shape::startScale));
    shape.look->SetScale(shape.trayZoom);
  }
  // Measured again with the final zooms, so room freed by shapes that height has limited is shared
  // out. Three shapes of 250 get (970 - 750) / 3, about 73 each.
  const float gap = (kTrayRoom.x - rowWidth()) / Count(shapes);

  // The list is a copy, so only the places are shuffled. The level's own list stays in the order
  // of the data, and its first shape still belongs to its first node.
  Random::Shuffle(shapes);
  float left = -kTrayRoom.x / 2;
  for (int i = 0; i < Count(shapes); ++i) {
    Shape& shape = shapes[i];
    const float width = WidthInTray(shape) + gap;
    // Half of the gap falls on either side of the shape, which leaves half a gap at both ends of
    // the row.
    shape.Owner().At(left + width / 2, 10);
    left += width;
    Animate(shape).Punch(Vec2(0.25f), 0.4f).Delay(0.06f * i);
  }
}

void AddSlotsAndShapes(LevelController& level, const std::vector<Piece>& pieces) {
  Object& slots = level.Owner().Add("nodes").At(kMat);
  Object& tray = level.Owner().Add("shapes").At(kTray);
  for (int i = 0; i < Count(pieces); ++i) {
    level.listNodes.emplace_back(AddNode(slots, pieces[i], static_cast<TypeShape>(i)));
    level.listShapes.emplace_back(AddShape(tray, pieces[i], static_cast<TypeShape>(i)));
  }
  LayOutInTray(level.listShapes);
}

void AddFullPicture(LevelController& level, const PopPicture& picture) {
  level.objFull = level.Owner().Add("objFull").At(kMat);
  for (const Piece& piece : picture.pieces) {
    // The bubbles are a piece's only children, so this loop reaches nothing else. Anything more
    // that AddPiece hung on a piece would become touchable here too.
    for (Object& child : AddPiece(level.objFull, "piece", piece).At(piece.slot).Children()) {
      auto& bubble = child.With<Touch>();
      bubble.listSprs = {"kneading/bubble", "kneading/popped"};
      bubble.image = child.Get<Image>();
      child.With<Touchable>();
      level.listTouchsPhase2.emplace_back(bubble);
    }
  }
  Object& face = level.objFull->Add("face").At(picture.face).SetScale(1.15f);
  face.With<Image>("kneading/smile");
  level.face = face.With<Face>("kneading/smile");
}

Object& AddHand(Object& level, std::string name, Component& from, Component& to) {
  Tutorial& hand = AddTutorial(level, "");
  hand.ShowDrag(from.Owner(), to.Owner());
  hand.Owner().name = std::move(name);
  return hand.Owner();
}

// A tutorial level is the same level with a derived controller, so both kinds share the steps
// below. Its picture needs at least one piece and one bubble, because the hands take the front and
// back of the lists.
LevelController& BuildLevel(Object& parent, const PopPicture& picture) {
  Object& root = parent.Add("currentLvl");
  LevelTutorial* tutorial = picture.tutorial ? &root.With<LevelTutorial>() : nullptr;
  LevelController& level = tutorial ? *tutorial : root.With<LevelController>();
  AddSlotsAndShapes(level, picture.pieces);
  AddFullPicture(level, picture);
  if (tutorial) {
    tutorial->hand1 = AddHand(root, "hand1", *level.listShapes.front(), *level.listNodes.front());
    tutorial->hand2 = AddHand(root, "hand2", *level.listTouchsPhase2.front(), *level.listTouchsPhase2.back());
  }
  return level;
}

Object& BuildPopEffect(Object& pool) { return pool.Add("pop").With<Image>("kneading/burst").Owner(); }

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<KneadingTuning>("kneading");
  LevelKit& kit = AddKit(scene, tuning.kit);
  kit.tucksMenuOnPlay = false;
  AddBackdrop(AddStage(scene, "playroom"), tuning.backdrop, Pixels{});

  Object& canvas = scene.Add("Kneading").With<Canvas>(CanvasOrder::kHud - 1).Owner();
  canvas.Add("mat").At(kMat).Size(1030, 1050).With<Image>("kneading/mat");
  // Under the instruction: over the empty sky on a tall screen, and on a short one strung across the top of
  // the mat, in front of it and behind the picture.
  canvas.Add("bunting").Anchor(kTop).At(0, -466).With<Image>("kneading/bunting");
  Object& tray = canvas.Add("tray").At(kTray).Size(1040, 290);
  tray.With<Image>("kneading/tray");

  auto& sounds = canvas.With<SoundManager>();
  sounds.audioSource = kit.soundAll;
  sounds.audioNote = "kneading/note";
  sounds.audioPop = "kneading/pop";
  sounds.audioWin = "kneading/win";

  auto& game = canvas.With<LevelManagerPan>();
  game.kit = kit;
  // The manager is given both instructions, one for putting the picture together and one for
  // popping.
  game.collageInstruction = tuning.kit.instruction;
  game.popInstruction = tuning.popInstruction;
  game.tray = tray;
  game.PrefabClick = canvas.Add("PrefabClick").With<Pool>(BuildPopEffect);
  for (const PopPicture& picture : tuning.pictures)
    game.listLevels.push_back(MakeTemplate(BuildLevel, picture));
}

}  // namespace Pelquin::Kneading
