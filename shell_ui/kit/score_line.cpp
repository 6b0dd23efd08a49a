/*
 * Adds score labels to screens that the kit already holds, so the lose popup or the HUD must exist
 * before the matching call.
 */
#include "shell_ui/kit/score_line.h"

#include "shell_ui/style.h"
#include "shell_ui/ui_game_lose.h"

namespace Pelquin {

ScoreLine AddScoreLine(LevelKit& kit) {
  // The button serves only to reach the popup's body, its parent, where the pill is laid out.
  Object& body = *kit.uILoseNormal->btnKeepGoing->Owner().Parent();
  Object& pill = PopIn(body.Add("scoreLine").At(0, -136).Size(560, 116), 0.05f);
  pill.With<Image>("ui/pill");
  return {pill.Add("txtTextScore").At(-84, 0).Size(320, 90).With<Label>("Score:", Plain(64)),
          pill.Add("txtHighScoresLose").At(166, 0).Size(160, 90).With<Label>("0", Plain(80, kRed))};
}

Label& AddBestLine(LevelKit& kit, std::string name, float below) {
  return kit.hud->Add(std::move(name)).Anchor(kTop).At(0, -below).With<Label>("", Outlined(48, kYellow));
}

}  // namespace Pelquin
