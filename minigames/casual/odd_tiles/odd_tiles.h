#pragma once

#include <vector>

#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/stage.h"

// Two reaction games on one board: every tile looks alike but one, by its colour or by its picture, and the
// player taps that one. The challenge wants a number of finds before the countdown ends; free play counts
// finds until a wrong tap.
namespace Pelquin::OddTiles {

void BuildColorScene(Scene& scene);
void BuildIconScene(Scene& scene);

class UIGameplayGuess;
class GuessManager;

// One tile: a body that the game dresses, and a cover of outline and shine above it.
class ButtonChoose : public Component {
 public:
  Ref<UIGameplayGuess> GuessColor;  // its board
  Ref<SpriteView> imgChooses;
  Ref<Collider> btnChooses;
  bool isRight = false;  // the odd one

  // `isRandom`: the odd tile wears the pair's second look and the others its first, or the other way round.
  void Init(int numBtn, bool isRight, UIGameplayGuess& board, int numColor, bool isRandom);
  void OnClickTrueBtn();
  void OnClickWrongBtn();
};

// A board of tiles, made afresh for every find.
class UIGameplayGuess : public Component {
 public:
  std::vector<Ref<ButtonChoose>> btnChooseColor;
  Ref<GuessManager> guessColorManager;
  int numButtonRandom = 0;  // the odd tile

  void Init(GuessManager& manager);
};

// While every tile of the live board stands whole in its place, only the lines between their middles show
// of the tray's middle under them, which the tiles hide elsewhere whatever they show: the veil that draws
// that middle draws only those lines, then, and the sky leaves out the middle.
class TrayBetweenTiles : public Component {
 public:
  Ref<GuessManager> game;
  Ref<SkyVeil> veil;
  std::vector<Vec2> places;  // of the tiles in their board, in order
  float hidden = 0;          // the half of the square in a tile's middle that it hides, in its board's units

  void OnLateFrame() override;
  void OnDisable() override;

 private:
  std::vector<Rect> Between();  // the lines, in the veil's space; none unless all stand still
  void Show(std::vector<Rect> lines);
};

// The rules that both games share. A derived manager knows the pairs of looks.
class GuessManager : public Component {
 public:
  static constexpr Color kWrong{1, 0, 0, 1};

  Ref<LevelKit> kit;
  Ref<Object> canvasParent;  // the board and the bursts
  Template<UIGameplayGuess> UIGameplayGuessColorOrigin;
  Ref<UIGameplayGuess> UIGameplayGuessColor;  // the live board
  Ref<Object> objTextTut;                     // the free-play hint
  std::vector<int> listNumColor;              // the pairs not yet used in this round of them
  int numCountDone = 5;                       // challenge: finds still wanted
  bool isChallenge = false;
  std::string captionWord = "COLOR";  // what the challenge's caption asks to find

  int GetRandomListColor();
  void ResetNew();  // a find
  void CreateNewGuessColor();
  void LoseGame();
  void CheckText();

  virtual int PairCount() const = 0;
  virtual void Dress(ButtonChoose& tile, int pair, bool difference) const = 0;

  void OnStart() override;
  void OnFrame() override;
};

// The odd one is a little lighter or darker, and of a slightly other hue.
class GuessColorManager : public GuessManager {
 public:
  std::vector<Color> colorNormal;  // entry k of both is pair k
  std::vector<Color> colorDifference;

  int PairCount() const override { return Count(colorNormal); }
  void Dress(ButtonChoose& tile, int pair, bool difference) const override;
};

// The odd one has one detail changed.
class GuessIconManager : public GuessManager {
 public:
  std::vector<Sprite> spriteNormal;  // entry k of both is pair k
  std::vector<Sprite> spriteDifference;

  int PairCount() const override { return Count(spriteNormal); }
  void Dress(ButtonChoose& tile, int pair, bool difference) const override;
};

}  // namespace Pelquin::OddTiles
