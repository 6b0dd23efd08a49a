/*
 * Gives each theme its own board file, storage keys and ad names from one constant table, looked
 * up by the theme's enum value. The saving and loading code asks for its names here, so the same
 * code serves every theme without one overwriting another's game.
 */
#include "minigames/puzzles/drop_merge/theme.h"

namespace Pelquin::Merge {
namespace {

// Entries stand in the order of ThemeMerge's values. The stored names must stay as they are: under
// a changed key or file name, a player's earlier data would no longer be found. The suffixes
// follow no single pattern, so each name is written out whole. Within an entry, freeUseKeys and
// boosterAds list the boosters in the same order.
constexpr ThemeNames kNames[] = {
    {.boardFile = "points.json",
     .countKey = "numFruits1",
     .readyKey = "numReady",
     .scoreKey = "Score_Fruit",
     .bestKey = "HighFruitMaker",
     .tutorialKey = "TutFruitMerge",
     .dayKey = "TimeLoginFruitMerge",
     .freeUseKeys = {"FreeFruitDele2", "FreeFruitDele1", "FreeFruitUpSize", "FreeFruitVibra"},
     .inGameAd = "inter_fruit_ingame",
     .resetAd = "inter_reset_fruits",
     .reviveAd = "video_fruit_revive",
     .boosterAds = {"video_fruit_dele2", "video_fruit_dele1", "video_fruit_up_size", "video_fruit_vibra"}},
    {.boardFile = "pointsBrainrot.json",
     .countKey = "numBrainrot1",
     .readyKey = "numReadyBrainrot",
     .scoreKey = "Score_Brainrot",
     .bestKey = "HighBrainrotMaker",
     .tutorialKey = "TutBrainrotMerge",
     .dayKey = "TimeLoginFruitMerge_Brainrot",
     .freeUseKeys = {"FreeFruitDele2_Brainrot", "FreeFruitDele1_Brainrot", "FreeFruitUpSize_Brainrot",
                     "FreeFruitVibra_Brainrot"},
     .inGameAd = "inter_brainrot_ingame",
     .resetAd = "inter_reset_brainrot_merge",
     .reviveAd = "video_brainrot_revive",
     .boosterAds = {"video_fruit_dele2_brainrot", "video_fruit_dele1_Brainrot",
                    "video_fruit_up_size_brainrot", "video_fruit_vibra_brainrot"}},
    {.boardFile = "pointsBrainrot2.json",
     .countKey = "numBrainrot2",
     .readyKey = "numReadyBrainrot2",
     .scoreKey = "Score_Brainrot2",
     .bestKey = "HighBrainrotMaker2",
     .tutorialKey = "TutBrainrotMerge2",
     .dayKey = "TimeLoginFruitMerge_Brainrot2",
     .freeUseKeys = {"FreeFruitDele2_Brainrot2", "FreeFruitDele1_Brainrot2", "FreeFruitUpSize_Brainrot2",
                     "FreeFruitVibra_Brainrot2"},
     .inGameAd = "inter_brainrot_ingame2",
     .resetAd = "inter_reset_brainrot_merge2",
     .reviveAd = "video_brainrot_revive2",
     .boosterAds = {"video_fruit_dele2_brainrot2", "video_fruit_dele1_Brainrot2",
                    "video_fruit_up_size_brainrot2", "video_fruit_vibra_brainrot2"}},
};

}  // namespace

// The enum's value is the index, with no check: value 1 gives the entry with pointsBrainrot.json,
// and a new theme needs its entry before it is used. The table lasts the whole run, so the
// reference may be kept.
const ThemeNames& NamesOf(ThemeMerge theme) { return kNames[static_cast<int>(theme)]; }

}  // namespace Pelquin::Merge
