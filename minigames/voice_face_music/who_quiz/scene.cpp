/*
 * Builds the quiz scene: its lobby, its play panel and the sounds and data behind them. BuildScene
 * reads the setup, cast and levels, has AddGameStage make the kit, the stage and the game
 * component, and then passes that component to BuildLobby and BuildPlay. These create the objects
 * and store references to them in the component, which is how the game reaches its screens. The
 * lobby starts visible and the play panel hidden.
 */
#include "engine/audio/audio_source.h"
#include "minigames/voice_face_music/who_quiz/who_quiz.h"
#include "shell_ui/decor.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Minigame::Ostravel {
namespace {

using namespace Pelquin;

struct QuizSounds {
  Clip whoIs, correct, lose;
  JSON_FIELDS(whoIs, correct, lose)
};

struct QuizSetup {
  KitSetup kit;
  Backdrop backdrop;
  QuizSounds sounds;
  std::vector<BrainrotMemeQuizLevel> levels;
  JSON_FIELDS(kit, backdrop, sounds, levels)
};

constexpr Pixels px;
constexpr Vec2 kCard{430, 430};

// Makes one card and ties its button and picture to the answer component. The picture starts as a
// plain white sprite, so the card shows no creature until one is assigned.
BrainrotAnswerOption& AddAnswer(Object& parent, Vec2 at, int index) {
  Object& card = parent.Add(fmt::format("answer{}", index)).Anchor(kCentre).At(at).Size(kCard);
  card.With<Image>("who_quiz/card");
  auto& answer = card.With<BrainrotAnswerOption>();
  answer.button = card.With<Button>();
  auto& spot = card.Add("spot").Size(340, 340).With<Image>("who_quiz/spot");
  answer.characterImage = card.Add("creature").At(0, 10).With<Image>(Sprite::White());
  answer.characterImage->Owner().SetScale(0.98f);
  HideUnder(*answer.characterImage, spot);  // the glow shows only round the creature
  return answer;
}

Object& AddMark(Object& parent, std::string name, Sprite sprite) {
  Object& mark = parent.Add(std::move(name)).Anchor(kCentre).Hidden();
  mark.With<Image>(sprite).SizeToSprite();
  return mark;
}

void BuildLobby(Object& hud, BrainrotMemeTestManager& game) {
  Object& lobby = hud.Add("lobbyPanel").Stretch();
  game.lobbyPanel = lobby;
  Object& title = lobby.Add("title").Anchor(kCentre).At(0, 420);
  title.With<Image>("who_quiz/title").SizeToSprite();
  title.Add("txtTitle").Size(640, 150).With<Label>("WHO IS IT?", Outlined(104));
  title.With<Idle>(Idle::Motion{.pulse = 0.03f, .sway = 2, .seconds = 2.2f});
  auto& slots = lobby.With<Lobby>();
  for (int i = 0; i < 3; ++i) {
    // Gives -330, 0 and 330, which leaves 30 between slots 300 wide; the middle one also sits 50
    // higher than its neighbours.
    const float x = (i - 1) * 330.0f;
    Object& slot = lobby.Add(fmt::format("slot{}", i)).Anchor(kCentre).At(x, i == 1 ? 60 : 10).Size(300, 300);
    slot.With<Image>("who_quiz/spot");
    Object& face = slot.Add("face").Size(300, 300);
    slots.imageSlots.emplace_back(face.With<Image>(Sprite::White()));
    // The motion is on the face, a child of the slot, so the spot behind it stays still. The
    // phases 0, 1/3 and 2/3 keep the three from bobbing together; dividing by an integer 3 would
    // make them all 0.
    face.With<Idle>(Idle::Motion{.bob = {0, 14}, .seconds = 1.8f, .phase = i / 3.0f});
  }
  Object& play = lobby.Add("tapToPlayButton").Anchor(kCentre).At(0, -420);
  game.tapToPlayButton = TextButton(play, "PLAY", Hue::Green, {560, 180});
  play.With<Idle>(Idle::Motion{.pulse = 0.05f, .seconds = 1.2f});
}

void BuildPlay(Object& hud, BrainrotMemeTestManager& game) {
  Object& panel = hud.Add("gameplayPanel").Stretch().Hidden();
  game.gameplayPanel = panel;
  game.levelText =
      panel.Add("levelText").Anchor(kCentre).At(0, 470).Size(600, 80).With<Label>("", Outlined(60));
  Object& bar = panel.Add("timeBar").Anchor(kCentre).At(0, 390);
  game.fillBar = ProgressBar(bar, 820, kYellow);
  bar.Add("clock").At(-450, 0).With<Image>("who_quiz/clock").SizeToSprite();

  Object& bubble = panel.Add("bubble").Anchor(kCentre).At(0, 230).Size(960, 180);
  bubble.With<Image>("who_quiz/bubble");
  game.question = bubble.Add("question").Size(880, 130).With<Label>("", Plain(66, kInk));
  game.question->style.fit = true;

  // Top row first, each from left to right, and game.answers keeps this order. With cards of 430,
  // the steps of 470 across and 465 down leave gaps of 40 and 35.
  const Vec2 places[] = {{-235, -95}, {235, -95}, {-235, -560}, {235, -560}};
  Object& grid = panel.Add("answers").Stretch();
  for (int i = 0; i < 4; ++i) game.answers.emplace_back(AddAnswer(grid, places[i], i));
  // There is one tick and one cross for the whole panel, not one per card, and both start hidden.
  game.tickEffect = AddMark(panel, "tickEffect", "who_quiz/tick");
  game.wrongEffect = AddMark(panel, "wrongEffect", "who_quiz/cross");
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<QuizSetup>("who_quiz");
  const auto& cast = scene.Data<Cast>("cast");
  const auto& levels = scene.Data<BrainrotMemeLevelData>("who_quiz_levels");
  // Checks the levels against the cast before the stage is built and before the game is given
  // pointers to either.
  Validate(levels, cast, "who_quiz_levels.json");

  auto [kit, stage, game] =
      AddGameStage<BrainrotMemeTestManager>(scene, "BrainrotMemeTestManager", setup.kit, setup.backdrop, px);
  kit.losesAsInFreePlay = true;
  // The game keeps the addresses of the cast and, below, of the levels, so the scene's data must
  // outlive it.
  game.brainRotCharacterData = &cast;
  game.castArt = Pelquin::CastArt(cast, Pelquin::CastArt::Calls::With);
  game.brainrotLevelData = &levels;
  auto& sound = stage.Add("SoundController").With<SoundController>();
  sound.audioSource = sound.Owner().With<AudioSource>();
  sound.whoIsAudioClip = setup.sounds.whoIs;
  sound.correctAnswerClip = setup.sounds.correct;
  sound.loseSoundClip = setup.sounds.lose;
  game.sound = sound;

  BuildLobby(*kit.hud, game);
  BuildPlay(*kit.hud, game);
  // Comes last, when the sounds, the data and both panels are already in place in the game
  // component.
  kit.Begin();
}

}  // namespace Minigame::Ostravel
