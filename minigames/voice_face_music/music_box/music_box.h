#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "minigames/cast/cast.h"
#include "minigames/cast/cast_art.h"
#include "shell_ui/kit/level_kit.h"

// A music toy in free play: the player picks a theme, then puts instruments on a row of singers, each of
// whom loops its instrument's two bars. Every loop of a theme has one tempo, key and length, and each new
// singer joins at the next wrap of the conductor's loop, to the sample, so any mix is in step. There is no
// ending; the shell's overlay, shown with the theme menu, leads home.
namespace Minigame::Kovra {

void BuildScene(Scene& scene);

enum InstrumentType : int {
  KICK,
  SNARE,
  RIDE,
  TAMBO,
  SHAKE,
  COWBELL,
  SCIFI,
  ELECBASS,
  RETROKICK,
  CLOCK,
  TRUMPET,
  BOINK,
  MELODY,
  BOT,
  GLASS,
  LASER,
  PULSE,
  FUTUREKICK,
  CRASH,
  RIMSHOT
};
JSON_ENUM(InstrumentType, KICK, SNARE, RIDE, TAMBO, SHAKE, COWBELL, SCIFI, ELECBASS, RETROKICK, CLOCK,
          TRUMPET, BOINK, MELODY, BOT, GLASS, LASER, PULSE, FUTUREKICK, CRASH, RIMSHOT)
inline constexpr int kInstrumentCount = RIMSHOT + 1;
inline constexpr int kDeckIcons = 10;  // on a play screen, in two rows

// One instrument of a theme: its loop, and the picture that the deck and its singer show.
struct MBInstrumentData {
  InstrumentType type = KICK;
  Sprite icon;
  Clip audio;
  JSON_FIELDS(type, icon, audio)
};

// A theme's play screen, loaded by its address when the theme is chosen.
struct MBPlayScreen {
  Pelquin::Backdrop backdrop;
  std::vector<Pelquin::Prop> skyProps;  // hung from the top of the screen, however tall; `at` from there
  std::vector<std::string> singers;     // cast ids, left to right
  std::vector<MBInstrumentData> instruments;
  std::vector<std::vector<InstrumentType>> instrumentOptions;  // a deck slot each, one drawn per play
  bool randomizeInstrument = false;  // shuffled, shown as question marks, and five locked for this play
  int partCount = 8;                 // steps of the loop indicator
  JSON_FIELDS(backdrop, skyProps, singers, instruments, instrumentOptions, randomizeInstrument, partCount)
};

// A theme's play screen read and checked, or why it could not be.
struct LoadedPlayScreen {
  std::shared_ptr<const MBPlayScreen> content;
  std::string error;
};

struct MusicBoxTheme {
  std::string themeName;  // in stored keys and ad placements
  std::string title;
  std::vector<InstrumentType> lockedInstruments;
  std::string playData;  // the address of its MBPlayScreen
  JSON_FIELDS(themeName, title, lockedInstruments, playData)
};

struct ThemeData {
  Sprite selectionSprite;
  bool disable = false;
  MusicBoxTheme data;
  JSON_FIELDS(selectionSprite, disable, data)
};

// The instruments of a theme that are still locked, as stored under "MBInstrument_" + the theme's name.
struct InstrumentSaveData {
  std::string themeName;
  std::vector<InstrumentType> lockedInstruments;

  // The stored record, or the theme's own locks when there is none or it is unreadable or another theme's;
  // numbers that name no instrument are dropped.
  static InstrumentSaveData Read(const MusicBoxTheme& theme) {
    return Read(theme.themeName, theme.lockedInstruments);
  }
  static InstrumentSaveData Read(const std::string& themeName, const std::vector<InstrumentType>& defaults);
  void Write() const;
  bool IsLocked(InstrumentType type) const;
};

// A theme's default locks with the icon of each, in the same order, for a prize.
struct MusicBoxGeneral {
  std::string themeName;
  std::vector<InstrumentType> lockedInstruments;
  std::vector<Sprite> iconSkins;
  JSON_FIELDS(themeName, lockedInstruments, iconSkins)
};

// Every theme's locks, from which a prize unlocks one instrument at random.
struct MusicBoxThemeAll {
  std::vector<MusicBoxGeneral> MusicBoxGeneralAll;
  std::vector<InstrumentSaveData> saveData;  // filled by GetRandomLockNew
  JSON_FIELDS(MusicBoxGeneralAll)

  // Unlocks and stores one still-locked instrument of a random theme, and shows its icon; with none left,
  // shows any icon and says false.
  bool GetRandomLockNew(Image& spriteIcon);
};

// Throws a Baked::Error naming `fileName` when the screen cannot be played: a deck slot with no instrument
// of the theme behind it, more slots than the deck has icons, an instrument without a loop, or too few
// singers for the deck's hint.
void Validate(const MBPlayScreen& screen, const std::string& fileName);

class MusicBoxEntity;
class MusicBoxCtrlPanel;
class MusicBoxInstElement;
class FadeHandPointer;
class MBThemeCompCtrl;
class MusicBoxMenuUI;

// The dance floor's lights, which come up while any singer is the conductor.
class MBAnimatedBackground : public Component {
 public:
  Ref<Object> lights;
  bool dancing = false;

  void Active();
  void Deactive();
};

class MusicBoxManager : public Component {
 public:
  static Ref<MusicBoxManager> Instance();

  bool useButton = false;  // a tap on an icon fills the selected singer; otherwise icons are dragged
  Ref<MusicBoxMenuUI> menuUI;
  Ref<Object> holder;  // where play screens go
  Ref<Pelquin::LevelKit> kit;
  Ref<Object> menuBackdrop;  // hidden behind a theme's own
  std::string menuInstruction, playInstruction;
  const Pelquin::Cast* cast = nullptr;
  Pelquin::CastArt
      castArt;  // of `cast`, for a theme's singers, which are built in one frame under the curtain

  MusicBoxTheme currentTheme;
  Ref<MBThemeCompCtrl> playUIControl;
  std::vector<Ref<MusicBoxEntity>> entities;
  Ref<MusicBoxEntity> currentEntity;
  Ref<MusicBoxEntity> conductor;
  InstrumentSaveData saveData;
  bool hasInstrument = false;  // an icon is being dragged
  std::vector<Ref<MusicBoxEntity>> queuedEntities;
  Ref<MBAnimatedBackground> animatedBackground;
  bool showTutorial = false;
  float tutorialTime = 0;  // Time::Now of the next hint
  float lastPlayTime = 0;  // the conductor's position in the last frame, in seconds
  float timeShowAds = 0;   // seconds since the last timed or placement interstitial
  bool resetCappingTime = true;
  bool showCtrlPanel = false;
  bool autoHideCtrlPanel = true;
  bool busy = false;  // a set-up or a return is under way: theme taps wait for it

  const std::vector<InstrumentType>& lockedInstruments() const { return saveData.lockedInstruments; }

  void SetUp(const MusicBoxTheme& theme);
  void ReturnToMenu();
  void SetInstrument(InstrumentType type, bool moveNext);
  void SelectEntity(Ref<MusicBoxEntity> entity);
  void DeselectCurrent();
  void SelectNextEntity(bool activated);
  Ref<MusicBoxEntity> GetNextEntity(bool activated);
  void StripCurrent();
  void StripAll();
  void SetMuteAll(bool mute);
  bool GetMuteState(const MusicBoxEntity& entity) const;
  bool GetSoloState(const MusicBoxEntity& entity) const;
  void UnlockInstrument(InstrumentType type);
  void FindConductor();
  void UpdateCtrlPanel();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void ShowBreak();  // the in-play interstitial, which may freeze time for its countdown
  void Listen(Ref<MusicBoxEntity> entity);
  // Builds the theme's play screen under `holder`; throws when its content is unusable.
  void BuildPlayScreen(const MusicBoxTheme& theme);
  void ReleasePlayScreen();
  void FinishSetUp(const MusicBoxTheme& theme);
  Subscription conductorStrip_;
  // Read as the theme is chosen, so that the frame behind the curtain has only the building to do.
  LoadedPlayScreen chosen_;
};

// A singer: an idle cast creature that, given an instrument, shows it and dances to its loop.
class MusicBoxEntity : public Component {
 public:
  struct MBEntityInstrument {
    InstrumentType type = KICK;
    Sprite icon;
    Clip soundClip;
  };

  std::vector<MBEntityInstrument> instruments;  // by type, as the deck gives them
  Ref<AudioSource> audioSource;
  const MBEntityInstrument* currentInstrument = nullptr;
  Ref<Object> defaultForm;     // the idle creature
  Ref<Object> instrumentForm;  // the creature dancing with its instrument
  Ref<Image> instrumentIcon;   // on the instrument form
  Ref<Object> selectedLook;    // the spotlight under a selected singer
  Ref<Button> selectBtn;
  Event<> OnStripInstrument;
  bool IsPlaying = false;

  bool Activated() const { return currentInstrument != nullptr; }
  bool Muted() const { return audioSource->mute; }

  void SetUp(InstrumentType type, Sprite icon, Clip audio);
  void SelectVisual(bool selected);
  void SetInstrument(InstrumentType type);
  void PlayInstrument();  // from the start: the conductor
  void PlayInStepWith(const MusicBoxEntity& leader);
  void StripInstrument();
  void SetMute(bool mute);
  void Select();
  float GetCurrentTime() const;
  float GetTrackLength() const;

  void OnStart() override;
  void OnAnimate() override;
  void OnPointerEnter(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;

 private:
  double danceTime_ = 0;
};

// Mute, solo and strip for one singer, up while it has an instrument; it fades 3 s after a release.
class MusicBoxCtrlPanel : public Component {
 public:
  Ref<MusicBoxEntity> targetEntity;
  Ref<Toggle> muteToggle;
  Ref<Toggle> soloToggle;
  Ref<Button> stripToggle;
  Ref<Group> group;
  bool fading = true;

  void UpdateVisual();
  void Open();
  void Close();
  void RunTween(bool fade);
  void StartFade();
  void DoMute(bool mute);
  void DoSolo(bool solo);
  void DoStrip();

  void OnStart() override;

 private:
  Ref<MusicBoxEntity> Target() const;
  Task fadeRoutine_;
};

// The hand that hints where an instrument goes and marks the selected singer.
class FadeHandPointer : public Component {
 public:
  Ref<Image> pointer;
  bool fading = true;

  void MoveTo(const Object& target, float time, Vec2 targetPos, float overshoot);
  void RunTween(bool fade);
  void ForceFade();
  void ForceShow();

  void OnStart() override;

 private:
  Task fadeRoutine_;
};

// One icon of the deck: dragged onto a singer, tapped to take it back, or unlocked by a rewarded ad.
class MusicBoxInstElement : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<Image> iconImage;
  Ref<Object> lockedIcon;
  Ref<Object> displayElement;  // follows the pointer during a drag
  Sprite randomSprite;
  bool locked = false;
  InstrumentType targetInstrumentType = KICK;
  Ref<MusicBoxEntity> currentEntity;
  bool inDrag = false;

  void SetUp(Sprite icon, InstrumentType type);
  void ShowAsRandom();
  void Lock();
  void OnValueChange(bool value);
  void Select(bool forced);
  void Deselect();
  void SendReward();

  void OnStart() override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void BeginDrag();
  Subscription stripListen_;
  Sprite icon_;
};

// A theme's play screen: the singers, their panels, the deck, the loop indicator and the hand.
class MBThemeCompCtrl : public Component {
 public:
  std::shared_ptr<const MBPlayScreen> content;  // what the deck points into
  Ref<Object> world;                            // the theme's backdrop, which goes with the screen
  Ref<FadeHandPointer> handPointer;
  Ref<Image> cycleImage;
  Ref<Button> resetButton;
  Ref<Button> returnButton;
  Ref<MBAnimatedBackground> animatedBackground;
  int partCount = 8;
  bool randomizeInstrument = false;
  std::vector<std::vector<const MBInstrumentData*>> instrumentOptions;
  std::vector<Ref<MusicBoxInstElement>> instElements;
  std::vector<Ref<MusicBoxCtrlPanel>> controlPanels;
  std::vector<Ref<MusicBoxEntity>> entities;
  std::vector<const MBInstrumentData*> deck;  // the instruments drawn for this play, in icon order

  void SetUpIntrument();  // locks the icons that the manager's record lists
  void UpdateCycle(float rate);
  void UpdateCtrlPanel();
  void HideCtrlPanel();
  void ShowTutorial();

  void OnStart() override;
  void OnDestroy() override;

 private:
  Task tutorial_;
};

// Builds the play screen stored at `address` for the manager, under its holder, with its deck yet to fill.
// Throws Baked::Error when the screen's content is missing or unusable.
LoadedPlayScreen LoadPlayScreen(const std::string& address);
MBThemeCompCtrl& BuildThemeScreen(MusicBoxManager& manager, std::shared_ptr<const MBPlayScreen> content);

class MBThemeElementUI : public Component {
 public:
  Ref<Image> iconDisplay;
  Ref<Button> button;
  Ref<Object> disk;
  ThemeData targetTheme;

  void SetUp(const ThemeData& themeData);
  void OnClick();
  void OnStart() override;
};

class MusicBoxMenuUI : public Component {
 public:
  std::vector<ThemeData> themeList;
  Ref<Object> holder;
  Ref<Object> pointer;
  std::vector<Ref<MBThemeElementUI>> elements;

  void Show(bool show);
  void OnStart() override;
};

}  // namespace Minigame::Kovra
