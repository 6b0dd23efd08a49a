/*
 * Builds the consent popup and keeps its two marks in the store. IsChecked opens it on the first
 * call ever, the buttons lead to Answer, and Answer stores the choice and hides the popup again.
 */
#include "services/popup_gdpr.h"

#include "engine/storage/store.h"
#include "services/brisol_config.h"
#include "shell_ui/style.h"

void PopupGDPR::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  // isShow is read after the base class has run, and the name is filled in at each showing.
  if (isShow) txtName->text = fmt::format("Thanks for playing\n{}", BrisolConfig::displayName);
}

void PopupGDPR::Answer(int answer) {
  Store::SetInt("agreeGDPR", answer);
  Show(false, true);
}

bool PopupGDPR::IsChecked() {
  // "showGDPR" records that the popup was opened and "agreeGDPR" what was answered: 1 for yes, 2
  // for no.
  if (Store::GetInt("showGDPR") == 1) return true;
  Store::SetInt("showGDPR", 1);
  Show(true, true);
  return false;
}

PopupGDPR& AddPopupGDPR(Object& canvas) {
  Object& screen = AddScreen(canvas, "PopupGDPR");
  auto& popup = screen.With<PopupGDPR>();
  AddDimmer(screen);
  Object& panel = PopIn(Panel(screen.Add("panel"), {860, 960}).Owner());
  panel.Add("icon").At(0, 340).With<Image>("notification/icon_large");
  popup.txtName = panel.Add("txtName").At(0, 160).Size(740, 170).With<Label>("", Plain(68));
  panel.Add("txtQuestion").At(0, 10).With<Label>("May we choose ads that suit you?", Plain(48));
  TextButton(panel.Add("btnAgree").At(0, -150), "AGREE").clicked.Add(popup, &PopupGDPR::OnClickAgree);
  TextButton(panel.Add("btnNoAgree").At(0, -330), "NO, THANKS", Hue::Grey)
      .clicked.Add(popup, &PopupGDPR::OnClikNoAgree);
  return popup;
}
