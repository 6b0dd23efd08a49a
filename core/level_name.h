#pragma once

#include "engine/base/json.h"

// Every level, built or not. The values are stored and the names are sent as analytics events, so neither
// may change. Unscoped, because levels are passed and stored as ints. The challenge knows the first
// kLevelCount; the rows after them are games that only the level list opens.
#define PELQUIN_LEVEL_NAMES                                                                                  \
  LVL_CUT_NGANG_1, LVL_KNEANING, LVL_TOOTH, LVL_CUT_DOC, LVL_EGG, LVL_CANDY_SQUID, LVL_STRIKING_TIGER,       \
      LVL_HYDRALIC, LVL_GUN, LVL_X_RAY, LVL_SQUID_RED_GREEN, LVL_CANDY_CHINA, LVL_SQUID_GLASS,               \
      LVL_GUESS_COLOR, LVL_TAP_BOBA, LVL_GUESS_ICON, LVL_TAP_BOMB, LVL_CHOP_WOOD, LVL_TAP_DRILl,             \
      LVL_CHARGE_PHONE, LVL_CAT_VS_ZB, LVL_TAP_NEEDLE, LVL_CUT50_MEAT, LVL_TAP_PENCIL, LVL_CATCH_CANDY,      \
      LVL_CUT50_RADISH, LVL_CHOP_SCREW, LVL_TAP_COOKIE, LVL_CATCH_CUBE, LVL_TAP_RING, LVL_DRAW_1_LINE,       \
      LVL_MINECRAFT, LVL_KEYBOARD, LVL_FLOWER, LVL_SPINNER, LVL_CUT_DOC_2, LVL_BOMB, LVL_PUSH, LVL_DROP_TOY, \
      LVL_PIN_WOOD, LVL_FRUIT_MAKER, LVL_CONNECT_DOT, LVL_DOREMI, LVL_ONELINE, LVL_SCREAMCHICKEN,            \
      LVL_ANIMALSOUND, LVL_WATERSORT, LVL_BLOCKPUZZLE, LVL_SELFIE, LVL_BRAINROT_BATTLE,                      \
      LVL_BRAINROT_RANKING, LVL_BRAINROT_QUIZ, LVL_BRAINROT_SOUND, LVL_BRAINROT_MERGE_1,                     \
      LVL_BRAINROT_MERGE_2, LVL_FACE_PUZZLE, LVL_MUSIC_BOX, LVL_STICK_BRIDGE, LVL_RHYTHM_BOX
#define PELQUIN_NAMED_ENUM(Enum, ...) \
  enum Enum : int { __VA_ARGS__ };    \
  JSON_ENUM(Enum, __VA_ARGS__)

PELQUIN_NAMED_ENUM(LEVEL_NAME, PELQUIN_LEVEL_NAMES)

#undef PELQUIN_NAMED_ENUM
#undef PELQUIN_LEVEL_NAMES

inline constexpr int kLevelCount = LVL_BRAINROT_MERGE_2 + 1;  // the levels a challenge step can be
inline constexpr int kRowCount = LVL_RHYTHM_BOX + 1;          // the level list's rows, list-only ones too

enum class TypeLevelPlay {
  NORMAL,     // picked from the list
  CHALLENGE,  // a step of the numbered run
};

// The control that the player chose in a voice-or-tap game; one value serves them all.
enum class MINIGAME_CURRENT_MODE { NONE, VOICE, TAP };

enum class LevelResult { NotDecided, Win, Lose };
JSON_ENUM(LevelResult, NotDecided, Win, Lose)
