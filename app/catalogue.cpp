#include "app/catalogue.h"

// A game adds its header and its row here. Its place in the level list and in the challenge is in
// data/core/level_lists.json.

// clang-format off
#include "minigames/framework/animal_tooth/animal_tooth.h"
#include "minigames/framework/phone_charger/phone_charger.h"
#include "minigames/framework/test_tube/test_tube.h"
#include "minigames/framework/hydraulic_press/hydralic_manager.h"
#include "minigames/framework/egg_balance/level_controller.h"
#include "minigames/framework/tap_correct/scene.h"
#include "minigames/puzzles/block_puzzle/scene.h"
#include "minigames/puzzles/one_line/scene.h"
#include "minigames/casual/connect_dots/dots.h"
#include "minigames/casual/xray/x_ray_manager.h"
#include "minigames/casual/gun/gun_bang_manager.h"
#include "minigames/framework/chop_wood/chop_wood.h"
#include "minigames/framework/cut_radish/cut_radish.h"
#include "minigames/framework/kneading/kneading.h"
#include "minigames/framework/master_chef/master_chef.h"
#include "minigames/framework/striking_tiger/striking_tiger.h"
#include "minigames/framework/draw_line/draw_line.h"
#include "minigames/framework/red_light/red_light.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "minigames/framework/block_tower/block_tower.h"
#include "minigames/voice_face_music/voice_runner/voice_runner.h"
#include "minigames/voice_face_music/doremi/doremi.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "minigames/casual/flower/flower.h"
#include "minigames/casual/glass_bridge/glass_bridge.h"
#include "minigames/casual/pin_wood/pin_wood.h"
#include "minigames/casual/spinner/spinner.h"
#include "minigames/casual/cat_vs_zombie/cat_vs_zombie.h"
#include "minigames/casual/pass_bomb/level_bomb.h"
#include "minigames/casual/drop_toy/drop_toy.h"
#include "minigames/casual/keyboard/keyboard.h"
#include "minigames/casual/catch_candy/catch_candy.h"
#include "minigames/casual/chop_screw/chop_screw.h"
#include "minigames/casual/odd_tiles/odd_tiles.h"
#include "minigames/voice_face_music/selfie/selfie.h"
#include "minigames/puzzles/water_sort/scene.h"
#include "minigames/casual/spring_push/spring_push.h"
#include "minigames/casual/cut_fifty/cut50.h"
#include "minigames/voice_face_music/who_quiz/who_quiz.h"
#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"
#include "minigames/runner_physics/rhythm_box/rhythm_box.h"
#include "minigames/voice_face_music/music_box/music_box.h"
#include "minigames/runner_physics/stick_bridge/stick_bridge.h"
#include "minigames/runner_physics/candy_needle/candy_needle.h"
#include "minigames/runner_physics/fruits_on_sticks/fruits_on_sticks.h"
#include "minigames/voice_face_music/ranking/ranking.h"
#include "minigames/voice_face_music/battle/battle.h"
// clang-format on

std::vector<Pelquin::LevelEntry> Pelquin::Catalogue() {
  // clang-format off
  return {
      {LVL_TOOTH, "Animal Tooth", "tooth_icon/icon", Tooth::BuildScene},
      {LVL_CHARGE_PHONE, "Charge It", "charger_icon/icon", Phone::BuildScene},
      {LVL_CATCH_CUBE, "Catch the Tubes", "tube_icon/icon", TestTube::BuildScene},
      {LVL_HYDRALIC, "Hydraulic Press", "press_icon/icon", Hydra::BuildScene},
      {LVL_EGG, "Egg Balance", "egg_icon/icon", Egg::BuildScene},
      {LVL_TAP_BOBA, "Bubble Tea", "tap_boba_icon/icon", TapCorrect::BuildBoba},
      {LVL_TAP_BOMB, "Bomb Stopper", "tap_bomb_icon/icon", TapCorrect::BuildBomb},
      {LVL_TAP_DRILl, "Drill It", "tap_drill_icon/icon", TapCorrect::BuildDrill},
      {LVL_TAP_NEEDLE, "Thread It", "tap_needle_icon/icon", TapCorrect::BuildNeedle},
      {LVL_TAP_PENCIL, "Sharp Pencil", "tap_pencil_icon/icon", TapCorrect::BuildPencil},
      {LVL_TAP_COOKIE, "Star Cookie", "tap_cookie_icon/icon", TapCorrect::BuildCookie},
      {LVL_TAP_RING, "Ring Drop", "tap_ring_icon/icon", TapCorrect::BuildRing},
      {LVL_BLOCKPUZZLE, "Block Puzzle", "blocks_icon/icon", BlockPuzzle::BuildScene, InChallenge::NotDrawn},
      {LVL_CONNECT_DOT, "Connect Dots", "dots_icon/icon", ConnectDots::BuildScene},
      {LVL_CUT_NGANG_1, "Slice It", "chef_kitchen_icon/icon", MasterChef::BuildKitchen},
      {LVL_CUT_DOC_2, "Bakery Slicer", "chef_bakery_icon/icon", MasterChef::BuildBakery},
      {LVL_CUT_DOC, "Cut Radish", "radish_icon/icon", CutRadish::BuildScene},
      {LVL_CHOP_WOOD, "Nail It", "wood_icon/icon", ChopWood::BuildScene},
      {LVL_STRIKING_TIGER, "Striking Tiger", "tiger_icon/icon", StrikingTiger::BuildScene},
      {LVL_KNEANING, "Pop Pictures", "kneading_icon/icon", Kneading::BuildScene},
      {LVL_SQUID_RED_GREEN, "Red Light, Go!", "red_light_icon/icon", RedLight::BuildScene},
      {LVL_DRAW_1_LINE, "Ribbon Wrap", "draw_line_icon/icon", DrawLine::BuildScene},
      {LVL_FRUIT_MAKER, "Fruit Merge", "merge_fruit_icon/icon", Merge::BuildFruitScene},
      {LVL_BRAINROT_MERGE_1, "Kitchen Critters", "merge_kitchen_icon/icon", Merge::BuildKitchenScene},
      {LVL_BRAINROT_MERGE_2, "Attic Oddballs", "merge_attic_icon/icon", Merge::BuildAtticScene},
      {LVL_MINECRAFT, "Block Steps", "block_tower_icon/icon", Minecraft::BuildScene},
      {LVL_ANIMALSOUND, "Voice Runner", "voice_runner_icon/icon", Minigame::Kovra::BuildAnimalScene},
      {LVL_BRAINROT_SOUND, "Creature Call", "voice_creatures_icon/icon", Minigame::Kovra::BuildCreatureScene},
      {LVL_SCREAMCHICKEN, "Nest Hopper", "chicken_icon/icon", Glimer::Minigame::HoriEndless::BuildScene},
      {LVL_FLOWER, "Petal Pluck", "flower_icon/icon", Flower::BuildScene},
      {LVL_GUN, "Bang Bang", "gun_icon/icon", Gun::BuildScene},
      {LVL_SPINNER, "Spin It", "spinner_icon/icon", Spinner::BuildScene},
      {LVL_KEYBOARD, "Type It", "keyboard_icon/icon", Keyboard::BuildScene},
      {LVL_CATCH_CANDY, "Candy Catch", "catch_candy_icon/icon", CatchCandy::BuildScene},
      {LVL_CHOP_SCREW, "Nail Factory", "screw_icon/icon", ChopScrew::BuildScene},
      {LVL_X_RAY, "X-Ray Scan", "xray_icon/icon", XRay::BuildScene},
      {LVL_CAT_VS_ZB, "Cat vs Zombie", "zombie_icon/icon", CatVsZombie::BuildScene},
      {LVL_PIN_WOOD, "Pin the Log", "pin_icon/icon", PinWoodGame::BuildScene},
      {LVL_BOMB, "Pass the Bomb", "pass_bomb_icon/icon", LevelBomb::BuildScene},
      {LVL_BRAINROT_QUIZ, "Who Is It?", "who_quiz_icon/icon", Minigame::Ostravel::BuildScene},
      {LVL_BRAINROT_RANKING, "Top Ten", "ranking_icon/icon", Setrin::Minigame::BrainRot::Ranking::BuildScene},
      {LVL_CANDY_SQUID, "Sugar Carve", "candy_needle_icon/icon", Tobrask::Game2::BuildScene},
      {LVL_CANDY_CHINA, "Fruit Sticks", "fruit_sticks_icon/icon", Tobrask::Game9::BuildScene},
      {LVL_RHYTHM_BOX, "Rhythm Band", "rhythm_box_icon/icon", Tobrask::Game1::BuildScene, InChallenge::NotDrawn},
      {LVL_MUSIC_BOX, "Sing-Along", "music_box_icon/icon", Minigame::Kovra::BuildScene, InChallenge::NotDrawn},
      {LVL_DROP_TOY, "Claw Drop", "drop_toy_icon/icon", DropToy::BuildScene},
      {LVL_GUESS_COLOR, "Odd Colour", "odd_color_icon/icon", OddTiles::BuildColorScene},
      {LVL_GUESS_ICON, "Odd Icon", "odd_icon_icon/icon", OddTiles::BuildIconScene},
      {LVL_ONELINE, "One Stroke", "one_stroke_icon/icon", OnelineGame::BuildScene, InChallenge::NotDrawn},
      {LVL_WATERSORT, "Water Sort", "watersort_icon/icon", WaterSort::BuildScene, InChallenge::NotDrawn},
      {LVL_FACE_PUZZLE, "Face Puzzle", "face_puzzle_icon/icon", Minigame::Kovra::BuildFacePuzzleScene, InChallenge::NotDrawn},
      {LVL_DOREMI, "Sing the Steps", "doremi_icon/icon", DoReMi::BuildScene},
      {LVL_SELFIE, "Selfie Stack", "selfie_icon/icon", Selfie::BuildScene},
      {LVL_SQUID_GLASS, "Glass Bridge", "glass_bridge_icon/icon", GlassBridge::BuildScene},
      {LVL_PUSH, "Spring Push", "spring_push_icon/icon", SpringPush::BuildScene},
      {LVL_CUT50_RADISH, "Half and Half", "cut_half_icon/icon", Cut50::BuildHalfScene},
      {LVL_CUT50_MEAT, "Cut to Weight", "cut_weight_icon/icon", Cut50::BuildWeightScene},
      {LVL_BRAINROT_BATTLE, "Creature Clash", "battle_icon/icon", Setrin::Minigame::BrainRot::Battle::BuildScene},
      {LVL_STICK_BRIDGE, "Stick Bridge", "stick_bridge_icon/icon", Glimer::Minigame::StickBridge::BuildScene, InChallenge::NotDrawn},
  };
  // clang-format on
}
