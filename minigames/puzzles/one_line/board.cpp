/*
 * Runs a puzzle in which one stroke must fill all the open cells of a grid. InputOnlineController
 * turns the pointer into cells, PressOn starts a drag and EnterBlock lengthens the path or takes
 * back its last cell. A full board passes from CheckWin through WinSweep to ShowWinPopup, which
 * raises the level and calls StartNewGame. The game state gates this: strokes, hints and wins
 * count only while it is PLAYING. Cells come from a pool and are shared by listBlocks,
 * listCurrentBlocks and hintList, so ReturnBlocks empties these together.
 */
#include <algorithm>

#include "core/game_manager.h"
#include "engine/ui/touchable.h"
#include "minigames/puzzles/one_line/board.h"
#include "minigames/puzzles/one_line/frame.h"
#include "minigames/puzzles/one_line/level_text.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/kit/stage.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

namespace OnelineGame {
namespace {

using Type = GameElementColorType;

// A cell is one world unit across; the board is scaled to fit.
constexpr float kBlockSize = 1;
// How far apart, in cells, the points are at which a stroke is looked at: less than half a cell, so that no
// cell is crossed unseen.
constexpr float kStrokeStep = 0.2f;

// Null when there is no UI controller, so callers must check the result before use.
Pelquin::UIInGame* SuccessOverlay() {
  const Ref<Pelquin::UI::UiController> ui = Pelquin::UI::UiController::Instance();
  return ui ? ui->UIEmoji.Get() : nullptr;
}

}  // namespace

// Set in the board's OnCreate; it may be empty, so callers test it.
Ref<OneLineGameplayControl> OneLineGameplayControl::instance() {
  return PerRun<Ref<OneLineGameplayControl>>();
}

// The curve starts at p1 for t = 0 and reaches exactly p2 for t = 1, where the terms in p0 and p3
// cancel out; the outer points only shape what lies between.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// ---- Cells ----

void OneLineBlock::setWall(bool isWall) {
  _isWall = isWall;
  if (wallRender) wallRender->Owner().SetActive(isWall);
  ShowCell();
}

void OneLineBlock::setFiled(bool isFilled) {
  _isFilled = isFilled;
  if (fillObj) fillObj->SetActive(isFilled);
  ShowCell();
}

// The empty cell shows only where there is no wall, and no filled block, which would hide it wholly.
void OneLineBlock::ShowCell() {
  if (cellDark) cellDark->Owner().SetActive(!_isWall && !_isFilled);
}

void OneLineBlock::setNextBlock(OneLineBlock* next) { _nextBlock = next; }

void OneLineBlock::OnCreate() {
  startBlockDot->SetActive(false);
  objBlockEnd->SetActive(false);
  setFiled(false);
  setNextBlock(nullptr);
  // Recolours the cell whenever the palette changes; the filled block's own colour is not part of
  // that and is set by SetBlockColor.
  if (const Ref<GameColorManager> colors = GameColorManager::instance())
    colors->onColorChange.Add(*this, &OneLineBlock::ChangeCellColor);
}

void OneLineBlock::OnStart() {
  SetBlockColor();
  ChangeCellColor();
}

void OneLineBlock::OnDestroy() {}  // the subscription ends with the cell

void OneLineBlock::OnFrame() {
  if (_timePlaySound > 0) _timePlaySound -= Time::Delta();
}

void OneLineBlock::OnMouseEnter2() {
  if (const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance()) board->EnterBlock(*this);
}

// The cool-down belongs to the cell, not the board: a stroke over several rested cells sounds at
// each, while going back and forth over one cell within 0.6 s does not repeat its sound.
void OneLineBlock::PlaySOund() {
  if (_timePlaySound > 0) return;
  _timePlaySound = 0.6f;
  if (const Ref<AudioManager> audio = AudioManager::instance()) audio->PlaySoundPipe();
}

// The marker swells to 1.05 and then shrinks to 0.95, half of `time` each, and stays there until
// Reset puts its scale back to 1.
void OneLineBlock::PlayAniWin(float time) {
  for (const Ref<Object>& marker : {startBlockDot, objBlockEnd}) {
    if (!marker || !marker->IsActive()) continue;
    Animate(*marker)
        .Sequence()
        .Then(Animate(*marker).Scale(1.05f, time / 2))
        .Then(Animate(*marker).Scale(0.95f, time / 2));
  }
}

void OneLineBlock::PlayAniLineEnd() {
  objLineEnd->SetActive(true);
  // The circle appears just on the cell whose start dot is showing, which is where the path
  // begins.
  if (startBlockDot->IsActive()) objCircleEnd->SetActive(true);
}

// Clears what the last game left on a pooled cell: markers, scales and colour. It leaves the wall,
// the fill and the next link alone, so LayBlock sets those itself.
void OneLineBlock::Reset() {
  for (const Ref<Object>& marker : {startBlockDot, objBlockEnd, objLineEnd, objCircleEnd}) {
    marker->SetActive(false);
    marker->SetScale(1);
  }
  Owner().SetScale(1);
  SetBlockColor();
}

// Reads the board's current colour, so that colour must be chosen before the cells are laid.
void OneLineBlock::SetBlockColor() {
  const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance();
  const Color color = GameColorManager::GetColor(board ? board->currentBlockColorType : Type::BEGINNER_COLOR);
  blockSurface->color = color;
  blockDark->color = GetDarkColor(color);
  startBlockDotSprite->color = GetDarkColor(color);
  endBlockDotSprite->color = GetDarkColor(color);
  ChangeShadowColor();
}

// The shadow is derived from the background colour, so it has to follow the palette along with the
// empty cell.
void OneLineBlock::ChangeCellColor() {
  cellDark->color = GameColorManager::GetColor(Type::GP_CELL);
  ChangeShadowColor();
}

void OneLineBlock::ChangeShadowColor() {
  blockShadow->color = GetDarkColor(GameColorManager::GetColor(Type::BACKGROUND)).WithAlpha(0.55f);
}

// ---- The board ----

void OneLineGameplayControl::OnCreate() {
  PerRun<Ref<OneLineGameplayControl>>() = *this;
  // A count of 0 builds no cells but makes sure that the pool exists before the first board is
  // laid.
  PrepareBlocks(0);
  listBlockColorType = {Type::BEGINNER_COLOR, Type::MEDIUM_COLOR, Type::EXPERT_COLOR, Type::MASTER_COLOR,
                        Type::COLOR_1,        Type::COLOR_2,      Type::COLOR_3,      Type::COLOR_4};
}

// The pool is created on the first call; later calls just add to it.
void OneLineGameplayControl::PrepareBlocks(int count) {
  if (!pool_) pool_ = Owner().Add("blockPool").Hidden().With<Pool>(blockPrefap);
  for (int i = 0; i < count; ++i) pool_->Return(Spawn(blockPrefap, pool_->Owner()));
}

void OneLineGameplayControl::OnEnable() {
  if (isLevelEditor) {
    CreateLevelEditorBoard(boardW, boardH);
    GameManager::Get().gameState = GameState::PLAYING;
  } else {
    StartNewGame();
  }
}

void OneLineGameplayControl::OnDisable() {
  // With the hole cleared, the backdrop is whole again once the board is gone.
  if (sky) sky->hole = {};
  if (Pelquin::UIInGame* overlay = SuccessOverlay()) overlay->HidePraise();
  if (finger && finger->IsActiveSelf()) HideFinger();
  ReturnBlocks();
  // Drops the delayed calls and the win sweep, which would otherwise go on to open a window or
  // start a level while the board is off.
  CancelCalls();
  StopRoutines();
  isDraging = false;
}

void OneLineGameplayControl::OnLateFrame() {
  if (sky) sky->hole = Hole(SquaresInSky());
}

// Half the grid's size gives two opposite corners, for example (-2.5, -3) and (2.5, 3) for 5
// columns by 6 rows. They are sorted again after the change of space, which may swap their order.
Rect OneLineGameplayControl::SquaresInSky() const {
  if (!sky || !boardRoot || listBlocks.empty()) return {};
  const Vec2 half = 0.5f * kBlockSize * Vec2(cols_, rows_);
  const Object& space = sky->Owner();
  const Vec2 a = space.ToLocal(boardRoot->ToWorld(-half)), b = space.ToLocal(boardRoot->ToWorld(half));
  return {glm::min(a, b), glm::max(a, b)};
}

void BoardSky::Draw(Painter& painter) {
  const Ref<OneLineGameplayControl> board = Owner().Get<OneLineGameplayControl>();
  if (!board || !board->sky || !board->boardRoot || board->listBlocks.empty()) return;
  const Gradient& sky = *board->sky;
  const Object& space = sky.Owner();
  const Object& root = *board->boardRoot;
  // A box of an object's space, in the sky's.
  const auto paint = [&](const Object& object, Vec2 from, Vec2 to) {
    const Vec2 a = space.ToLocal(object.ToWorld(from)), b = space.ToLocal(object.ToWorld(to));
    Pelquin::PaintSky(painter, sky, {glm::min(a, b), glm::max(a, b)});
  };
  // Boxes reach a little past the lines that they stop at, so that no pixel between two is missed: where
  // they overlap, the sky is drawn twice alike.
  constexpr float kOver = 0.01f;
  // In cells, 0.5 - 0.39 + 0.01 = 0.12 on either side of a grid line.
  const float gap = 0.5f - kHidden + kOver;  // half the breadth of the lines between the cells' middles
  const Vec2 half = 0.5f * kBlockSize * Vec2(board->Cols(), board->Rows());
  const Vec2 outer = half + kOver;
  // The lines between the rows and the columns, and along the edges, for cells at their own size.
  for (int row = 0; row <= board->Rows(); ++row) {
    // Lines on the border are cut at the outer edge: with 5 rows, row 0 has y = 2.5 and is painted
    // from 2.38 to 2.51, not to 2.62.
    const float y = half.y - row * kBlockSize;
    paint(root, {-outer.x, std::max(y - gap, -outer.y)}, {outer.x, std::min(y + gap, outer.y)});
  }
  for (int col = 0; col <= board->Cols(); ++col) {
    const float x = col * kBlockSize - half.x;
    paint(root, {std::max(x - gap, -outer.x), -outer.y}, {std::min(x + gap, outer.x), outer.y});
  }
  // A cell shrunk for a moment, as it bounces, hides less: its whole square less what it hides as it is.
  const float square = 0.5f * kBlockSize + kOver;
  for (const Ref<OneLineBlock>& block : board->listBlocks) {
    const Object& cell = block->Owner();
    // A cell at full size or larger leaves no more showing than the grid lines already painted.
    if (std::min(cell.Scale().x, cell.Scale().y) >= 1) continue;
    const Vec2 middle = Vec2(kHidden * kBlockSize);
    // The corners go through the cell's own transform, so the hidden middle shrinks with it: at
    // scale 0.75 it reaches 0.2925 from the centre instead of 0.39.
    const Vec2 a = space.ToLocal(cell.ToWorld(-middle)), b = space.ToLocal(cell.ToWorld(middle));
    painter.LeaveOut(Hole(Rect{glm::min(a, b), glm::max(a, b)}));
    paint(root, cell.Position() - square, cell.Position() + square);
    // Lifts the exclusion, or the next cell's square would be painted with this one's hole.
    painter.LeaveOut({});
  }
}

// The lists must be emptied along with the return, since the pool hands the same objects out again
// and an old reference would then point into the next board.
void OneLineGameplayControl::ReturnBlocks() {
  for (const Ref<OneLineBlock>& block : listBlocks) {
    if (block) pool_->Return(block->Owner());
  }
  listBlocks.clear();
  listCurrentBlocks.clear();
  hintList.clear();
  currentBlock = nullptr;
  if (pathLine) pathLine->points.clear();
}

// Must be called row by row from the top left, because the cell is appended to listBlocks and its
// index there has to equal its id.
OneLineBlock& OneLineGameplayControl::LayBlock(int row, int col, int cols, int rows) {
  Object& object = pool_->Take();
  object.SetParent(*boardRoot, Object::Keep::Local);
  // Centres the grid on the board's origin with row 0 at the top: with 5 columns, column 0 is at x
  // = -2 and column 4 at x = 2.
  object.At(Vec3((0.5f - cols * 0.5f + col) * kBlockSize, (rows * 0.5f - 0.5f - row) * kBlockSize, 0));
  object.SetRotation(Vec3(0));
  object.name = fmt::format("block_{}_{}", row, col);
  auto& block = *object.Get<OneLineBlock>();
  block.id = row * cols + col;
  listBlocks.emplace_back(block);
  // Cells start as walls; the caller then opens those that belong to the puzzle.
  block.setWall(true);
  block.setFiled(false);
  block.setNextBlock(nullptr);
  block.Reset();
  return block;
}

void OneLineGameplayControl::StartNewGame() {
  GameManager& game = GameManager::Get();
  // The last board's praise goes with it, as a win screen would take it.
  if (Pelquin::UIInGame* overlay = SuccessOverlay()) overlay->HidePraise();
  // Work left from the last board, such as a running sweep or a delayed window, must not act on
  // the new one.
  CancelCalls();
  StopRoutines();
  ++boardSerial;
  // The colour is picked before any cell is laid, since LayBlock paints each cell from it through
  // Reset.
  Random::Shuffle(listBlockColorType);
  currentBlockColorType = listBlockColorType.front();
  HideFinger();
  isDraging = false;
  hintCount = 0;
  ReturnBlocks();

  int level = game.currentLevel;
  const int count = GameManager::LevelsCount(game.currentPackType);
  // Past the pack's end, one of its later levels at random; the number shown keeps counting.
  // A pack of 20 levels or fewer draws from all but its last.
  if (count > 0 && level > count) level = Random::Range(std::max(1, std::min(20, count - 1)), count);
  const std::string text = GameManager::LoadLevel(game.currentPackName, level);
  const std::optional<LevelText> parsed = LevelText::Parse(text);
  // By now the old cells are back in the pool, so a level that cannot be parsed leaves an empty
  // board, and the pack selection opens 0.2 s later.
  if (!parsed) {
    After(0.2f, [] {
      if (const Ref<GW_GAME_PLAY> play = GW_GAME_PLAY::instance()) play->SelectPack();
    });
    return;
  }
  cols_ = parsed->cols;
  rows_ = parsed->rows;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) LayBlock(row, col, cols_, rows_);
  }
  // The path lists the solution as cell ids in drawing order: on a board 5 wide, id 7 is row 1,
  // column 2. Its cells become the open ones and hintList keeps their order; the first is filled
  // at once and is the head from which the player draws.
  for (const int id : parsed->path) {
    OneLineBlock& block = *listBlocks[id];
    block.setWall(false);
    hintList.emplace_back(block);
    if (hintList.size() == 1) {
      block.setFiled(true);
      currentBlock = block;
      block.startBlockDot->SetActive(true);
      listCurrentBlocks.emplace_back(block);
    }
  }
  RedrawPath();
  CalcCamera(cols_, rows_);
  if (const Ref<GW_GAME_PLAY> play = GW_GAME_PLAY::instance()) play->InitInfo();
  // The guide finger belongs to the first Beginner level; it needs hintList filled and the board
  // already scaled by CalcCamera.
  if (game.currentLevel == 1 && game.currentPackType == PackType::Beginner) ShowFinger();
  // Set last, so input is ignored until the board is complete.
  game.gameState = GameState::PLAYING;
}

// The camera keeps the shell's scale; the board is scaled instead, to fill the room left between the bars.
void OneLineGameplayControl::CalcCamera(int cols, int rows) {
  constexpr float kLargestCell = 190;  // pixels
  // A taller screen gives the board most of what it has more.
  const float height = boardRoom.y + (Pelquin::CameraSize::Stretch() - 1) * Screen::kShortest * 0.8f;
  // The tightest of width, height and the cap wins. Without stretch, 5 x 5 gives min(196, 172,
  // 190) = 172 pixels a cell, and 4 x 4 gives min(245, 215, 190) = 190.
  const float cell = std::min({boardRoom.x / cols, height / rows, kLargestCell});
  const Pelquin::Pixels px{Pelquin::CameraSize::kShell};
  boardRoot->At(px(0, boardMiddle)).SetScale(px(cell));
}

// Rebuilds the whole line from listCurrentBlocks, so it must be called after each change to that
// list.
void OneLineGameplayControl::RedrawPath() {
  if (!pathLine) return;
  pathLine->points.clear();
  for (const Ref<OneLineBlock>& block : listCurrentBlocks) {
    if (!block) continue;
    const Vec3 at = block->Owner().Position();
    if (!pathLine->points.empty()) {
      // Straight between two cells: the spline through them with these ends is their segment.
      const Vec3 from(pathLine->points.back(), 0);
      // At t = 1 the spline gives its third point, so what is added is the cell's own position.
      pathLine->points.emplace_back(CatmullRom(from, from, at, 2.0f * at - from, 1));
    } else {
      pathLine->points.emplace_back(at);
    }
  }
}

OneLineBlock* OneLineGameplayControl::BlockAt(Vec2 world) const {
  if (!boardRoot || cols_ == 0) return nullptr;
  const Vec2 local = boardRoot->ToLocal(world) / kBlockSize;
  // Flooring keeps points just off the board out: -0.3 becomes -1 and is rejected, where a plain
  // cast would cut it to column 0.
  const int col = static_cast<int>(std::floor(local.x + cols_ * 0.5f));
  const int row = static_cast<int>(std::floor(rows_ * 0.5f - local.y));
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return nullptr;
  const int id = row * cols_ + col;
  // Guards the time when the board holds no cells while cols_ and rows_ still describe the last
  // one.
  return id < static_cast<int>(listBlocks.size()) ? listBlocks[id].Get() : nullptr;
}

// In play a drag can start only on the path's head, while in the editor whichever cell is pressed
// becomes the head.
void OneLineGameplayControl::PressOn(OneLineBlock& block) {
  if (GameManager::Get().gameState != GameState::PLAYING) return;
  if (isLevelEditor) {
    currentBlock = block;
    isDraging = true;
    block.setFiled(true);
    levelEditListBlockID.push_back(block.id);
  } else if (&block == currentBlock.Get()) {
    isDraging = true;
  }
}

void OneLineGameplayControl::EnterBlock(OneLineBlock& block) {
  if (GameManager::Get().gameState != GameState::PLAYING || !isDraging || !currentBlock) return;
  OneLineBlock& head = *currentBlock;
  if (!block.isFiled() && !block.isWall()) {
    // Positions are in cell units, so a side neighbour is 1 away and a diagonal one about 1.41;
    // the small excess absorbs rounding.
    if (glm::distance(block.Owner().Position(), head.Owner().Position()) > kBlockSize * 1.0001f) return;
    listCurrentBlocks.emplace_back(block);
    // This link is what later lets a move back onto the old head be told from a move onto some
    // other filled cell.
    head.setNextBlock(&block);
    currentBlock = block;
    block.setFiled(true);
    block.PlaySOund();
    RedrawPath();
    if (isLevelEditor) {
      levelEditListBlockID.push_back(block.id);
    } else {
      CheckWin([&block] { block.objBlockEnd->SetActive(true); });
    }
  } else if (block.isFiled() && block.nextBlock() == &head) {
    // The pointer is back on the cell just before the head, so the head is dropped. Other filled
    // cells have no link to the head and are ignored, which means a path unwinds one cell at a
    // time.
    listCurrentBlocks.pop_back();
    head.setFiled(false);
    if (isLevelEditor) std::erase(levelEditListBlockID, head.id);
    block.setNextBlock(nullptr);
    currentBlock = block;
    block.PlaySOund();
    RedrawPath();
  }
}

// Hints only while the board is played, so none is spent on a board already won.
void OneLineGameplayControl::Hint() {
  if (GameManager::Get().gameState != GameState::PLAYING || hintList.empty()) return;
  // The player's own stroke is wiped first, since it may not follow the stored solution.
  for (const Ref<OneLineBlock>& block : listBlocks) {
    if (!block->isWall()) {
      block->setFiled(false);
      block->setNextBlock(nullptr);
    }
  }
  // The path becomes the revealed part of the solution, which the win sweep then walks.
  listCurrentBlocks = {hintList.front()};
  hintList.front()->setFiled(true);
  currentBlock = hintList.front();
  // Each hint starts again from the first cell and reaches hintStep further: with 3, the first
  // fills 4 cells and the second 7, stopping at the solution's end.
  for (int i = 0; i < hintStep * (hintCount + 1) && i < static_cast<int>(hintList.size()) - 1; ++i) {
    hintList[i]->setNextBlock(hintList[i + 1].Get());
    hintList[i + 1]->setFiled(true);
    currentBlock = hintList[i + 1];
    listCurrentBlocks.push_back(hintList[i + 1]);
  }
  ++hintCount;
  RedrawPath();
  if (Ref<OneLineBlock> head = currentBlock) {
    Animate(head->Owner()).Punch({0.25f, 0.25f}, 0.35f);
  }
  // A hint that fills the last open cell wins the board, just as a stroke does.
  CheckWin([head = currentBlock] {
    if (head) head->objBlockEnd->SetActive(true);
  });
}

// Does nothing while an open cell is unfilled. `actWin` runs only on a win, at once, before the
// state changes.
void OneLineGameplayControl::CheckWin(const std::function<void()>& actWin) {
  GameManager& game = GameManager::Get();
  if (game.gameState != GameState::PLAYING) return;
  for (const Ref<OneLineBlock>& block : listBlocks) {
    if (!block->isWall() && !block->isFiled()) return;
  }
  if (finger && finger->IsActive()) HideFinger();
  if (actWin) actWin();
  // The exit button stays off through the celebration; ShowWinPopup turns it on again.
  if (const Ref<GW_GAME_PLAY> play = GW_GAME_PLAY::instance()) play->ActiveBtnExit(false);
  // From here on strokes and hints are refused, and a second call returns early.
  game.gameState = GameState::WIN;
  isDraging = false;
  if (const Ref<AudioManager> audio = AudioManager::instance()) audio->PlaySound(AudioClipType::LevelSuccess);
  for (int i = 0; i < static_cast<int>(listBlocks.size()); ++i) {
    OneLineBlock& block = *listBlocks[i];
    // The growing delay makes the walls bounce as a wave in id order: cell 12 starts 0.12 s after
    // cell 0.
    if (block.isWall()) Animate(block.Owner()).Punch({-0.25f, -0.25f}, 0.4f).Delay(i * 0.01f);
  }
  if (Pelquin::UIInGame* overlay = SuccessOverlay()) overlay->TurnOnEmoji();
  Start(WinSweep());
}

Routine OneLineGameplayControl::WinSweep() {
  // A copy, because the sweep is spread over many frames and must not depend on the board's live
  // list.
  const std::vector<Ref<OneLineBlock>> path = listCurrentBlocks;
  // Longer paths get a slower marker pulse: 10 cells give 0.4 + 9 * 0.05 = 0.85 s.
  const float time = 0.4f + (static_cast<float>(path.size()) - 1) * 0.05f;
  for (const Ref<OneLineBlock>& block : path) {
    if (block) block->PlayAniWin(time);
  }
  for (const Ref<OneLineBlock>& block : path) {
    if (!block) continue;
    block->PlayAniLineEnd();
    Animate(block->Owner()).Punch({0.18f, 0.18f}, 0.25f);
    co_await Wait{0.05f};
  }
  // The banner pops in once the flash, under which the board stands still, has gone.
  Pelquin::UIInGame* overlay = SuccessOverlay();
  if (overlay) overlay->FadeImg();
  After(overlay ? Pelquin::UIInGame::kFlashSeconds : 0,
        [] { WindowManager::OpenMoreWindow(WindowName::GW_NEXT_PUZZLE); });
  // The 2 s run from the end of the sweep, not from the win.
  After(2, [this] { ShowWinPopup(); });
}

void OneLineGameplayControl::ShowWinPopup() {
  GameManager& game = GameManager::Get();
  Pelquin::PelquinAdManager::ShowInterstitialInGame("inter_in_game_oneline");
  WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
  // Logged before the increment, so it names the level just won; the save and StartNewGame then
  // use the next one.
  Analytics::LogEndGameOneLine(NameOf(game.currentPackType), game.currentLevel);
  ++game.currentLevel;
  GameDefine::SaveCurrentLevel(game.currentPackType, game.currentLevel);
  StartNewGame();
  if (const Ref<GW_GAME_PLAY> play = GW_GAME_PLAY::instance()) play->ActiveBtnExit(true);
}

// The same grid as in play, but with all cells open and no solution, so hintList stays empty and
// Hint does nothing.
void OneLineGameplayControl::CreateLevelEditorBoard(int w, int h) {
  ReturnBlocks();
  Random::Shuffle(listBlockColorType);
  currentBlockColorType = listBlockColorType.front();
  levelEditListBlockID.clear();
  boardW = w;
  boardH = h;
  cols_ = w;
  rows_ = h;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      OneLineBlock& block = LayBlock(row, col, w, h);
      block.setWall(false);
    }
  }
  CalcCamera(w, h);
}

void OneLineGameplayControl::ShowFinger() {
  if (!finger || hintList.empty()) return;
  Object& hand = *finger;
  hand.SetActive(true);
  hand.SetParent(*boardRoot, Object::Keep::Local);
  hand.SetScale(1 / boardRoot->Scale().x);  // the picture's own size, whatever the board's
  std::vector<Vec2> points;
  // The finger follows the solution in drawing order, starting at the first cell and repeating
  // until HideFinger.
  for (const Ref<OneLineBlock>& block : hintList) points.emplace_back(block->Owner().Position());
  hand.At(Vec3(points.front(), -0.5f));
  Animate(hand).Path(points, 4).Linear().Delay(0.5f).Repeat();
}

void OneLineGameplayControl::HideFinger() {
  if (!finger) return;
  // The finger's movement repeats without end, so it has to be killed and not just hidden.
  Animate(*finger).Kill();
  finger->SetActive(false);
}

// Counts the finished steps of the hint button's pulse. While the pointer is down, an odd count
// stops the pulse.
void OneLineGameplayControl::OnStepCompleteScaleHints() {
  ++step;
  const Ref<GW_GAME_PLAY> play = GW_GAME_PLAY::instance();
  if (isPauseHints && step % 2 == 1 && play && play->TweenHints) {
    // Back to where it began, which is its resting size, and held there.
    play->TweenHints->Get().Rewind();
    play->TweenHints->Owner().SetScale(1);
  }
}

// The idle pulse of the hint button: after 5 s without a drag.
void OneLineGameplayControl::OnFrame() {
  const Ref<GW_GAME_PLAY> play = GW_GAME_PLAY::instance();
  if (Input::Pressed()) isPauseHints = true;
  if (Input::Released()) {
    // Letting go starts the 5 s wait anew and allows the pulse to be played again.
    timeShowHints = 0;
    isPlayingHints = false;
    isPauseHints = false;
    step = 0;
    isDraging = false;
  }
  if (GameManager::Get().gameState != GameState::PLAYING || isDraging) return;
  // Time adds up only in play and outside a drag; isPlayingHints then keeps the pulse from being
  // restarted on each later frame.
  timeShowHints += Time::Delta();
  if (timeShowHints > 5 && !isPlayingHints && play && play->TweenHints) {
    isPlayingHints = true;
    play->TweenHints->Get().Restart();
  }
}

// ---- The pointer ----

void InputOnlineController::OnFrame() {
  const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance();
  const Ref<Camera> camera = Camera::Main();
  if (!board || !camera) return;
  // A lifted pointer ends the stroke, so the next one must begin with a press.
  if (Input::Released() || !Input::Held()) {
    tracking_ = false;
    return;
  }
  const Vec2 world = camera->ScreenToWorld(Input::Position());
  if (Input::Pressed()) {
    // A press that begins over the buttons is no play.
    tracking_ = !Ui::IsPointerOver();
    // The stroke's first point, from which the next frame's movement is measured.
    mousePosition = world;
    if (tracking_) {
      if (OneLineBlock* block = board->BlockAt(world)) board->PressOn(*block);
    }
    return;
  }
  if (!tracking_) return;
  // Every cell between the last point and this one, in order, so that a quick stroke misses none.
  const float cell = board->boardRoot->WorldScale().x;
  const float length = glm::distance(mousePosition, world);
  // The step scales with the cell's size on screen: a move three cells long is looked at in about
  // 15 places, and a tiny one in at least one.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell * kStrokeStep))));
  OneLineBlock* last = board->BlockAt(mousePosition);
  for (int i = 1; i <= steps; ++i) {
    OneLineBlock* block = board->BlockAt(glm::mix(mousePosition, world, static_cast<float>(i) / steps));
    // A cell is told once for each entry, not at each sample. `last` also takes null off the
    // board, so coming back to the same cell counts as entering it again.
    if (block && block != last) block->OnMouseEnter2();
    last = block;
  }
  mousePosition = world;
}

}  // namespace OnelineGame
