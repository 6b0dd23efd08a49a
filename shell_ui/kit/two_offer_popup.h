#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "shell_ui/ui_canvas.h"

namespace Pelquin {

// Offers two skins or themes, each free or for a video. A game's popup derives from it, decides what to
// offer, and acts in OnChosen. The popup closes after a choice; ActionClose tells that play may go on.
class TwoOfferPopup : public UICanvas {
 public:
  struct Offer {
    int index = 0;  // the game's own
    Sprite picture;
    bool isFree = false;
    std::string placement;  // in place of the popup's, if given
  };

  std::string placement;  // of the rewarded ad
  Ref<Object> panel;      // for a game to add to

  // Lays the popup out on its own object, which should come from AddScreen.
  void Build(std::string title);
  void SetOffers(const Offer& one, const Offer& two);

  // Two different indices below `count`, and neither in `except` as long as that leaves two.
  static std::array<int, 2> DrawTwo(int count, const std::vector<int>& except);

  void Show(bool isShown, bool isShowAni = true) override;

 protected:
  virtual void OnChosen(int index) = 0;

 private:
  struct Card {
    Offer offer;
    Ref<Image> imgSkin;
    Ref<Object> objVideo;
    Ref<Object> objFree;
  };

  void AddCard(int side, std::string name);
  void OnClickCard(int side);
  void Take(int index, int opening);

  std::array<Card, 2> cards_;
  int opening_ = 0;  // counts the times it opened, so that a video paid late acts only on its own offer
};

}  // namespace Pelquin
