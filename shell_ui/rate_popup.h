#pragma once

#include <vector>

#include "core/singleton.h"

class Button;
class Image;

namespace Pelquin::UI {

// Asks for one to five stars; five go on to the store's review.
class PopupRateGame : public Singleton<PopupRateGame> {
 public:
  static constexpr SingletonAttribute kSingleton{"Popup/PopupRateGame", true};

  // A player is asked once, ever.
  static bool WasOffered();
  static void MarkOffered();
  // Half a second later, unless the player has moved on; only then is it marked as offered.
  static void OfferOnce(Component& screen);

  Ref<Button> btnConfirm;
  Ref<Button> btnNoThanks;
  std::vector<Ref<Button>> listBtnStar;
  std::vector<Ref<Image>> listImgStar;

  bool IsShow() const { return isShow; }  // has been shown in this run
  void Show();
  void Hide();
  void OnClickStar(int index);  // from 1
  void Confirm();
  void RequestForReview();

  void OnAwake() override;

 private:
  void EndReview();

  bool isShow = false;
  int star = 0;
};

Object& AddRatePopup(Object& parent);  // its template

}  // namespace Pelquin::UI
