/*
 * Shows the games in a scrolling list, two cards to a row, on a screen with a challenge button and
 * a way back. AddLevelList builds the tree and wires the references; LoadData hands the list its
 * row functions, and each row passes its index through CellViewCustom to the cards' Init. A tapped
 * card starts its game and closes the list. UIChooseLevel handles the footer's buttons and may
 * stop time while it is open.
 */
#include "shell_ui/level_list.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/render/sprite_view.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"
#include "engine/ui/recycling_list.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "services/notifications/notification_helper.h"
#include "shell_ui/decor.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/mascot.h"
#include "shell_ui/style.h"
#include "shell_ui/top_bar.h"
#include "shell_ui/ui_controller.h"

using namespace Pelquin;

namespace {

constexpr const char* kTappedKey = "IsTutTap";
constexpr const char* kChallengeTriedKey = "TouchChal";
constexpr float kDoubleTapSeconds = 0.3f;
constexpr LEVEL_NAME kFirstGameToTry = LVL_BRAINROT_MERGE_1;

}  // namespace

Ref<UIChooseLevelOnly> UIChooseLevelOnly::Ins() { return PerRun<Ref<UIChooseLevelOnly>>(); }

void UIChooseLevelOnly::OnCreate() {
  // The first list of a run registers itself; a later one removes its own object, so Ins keeps
  // pointing at the first.
  if (Ins()) return Owner().DestroyNow();
  PerRun<Ref<UIChooseLevelOnly>>() = this;
}

int UIChooseLevelOnly::Length() const {
  return Count(PlayerDataManager::Instance()->DataLevel.ListLevelChoose);
}

void UIChooseLevelOnly::LoadData() {
  scroller->Reload(
      {.count = GetNumberOfCells(), .size = GetCellViewSize, .make = CellviewPrefab, .fill = GetCellView});
}

void UIChooseLevelOnly::GetCellView(Object& row, int dataIndex) {
  row.Get<CellViewCustom>()->SetData(dataIndex);
}

void CellViewCustom::SetData(int index) {
  const UIChooseLevelOnly& list = UIChooseLevelOnly::Ins();
  const DataLevel& levels = PlayerDataManager::Instance()->DataLevel;
  // Row 3 holds positions 6 and 7; with 7 games in the list, 6 is filled and 7 is hidden. A hidden
  // card skips Init, since its position lies past the end of the list.
  int position = 2 * index;
  for (ItemChooseLevel& card : {rowCellViews1, rowCellViews2}) {
    card.SetActive(position < list.Length());
    if (position < list.Length()) card.Init(list, levels.GetLevelName(position), position);
    ++position;
  }
}

bool ItemChooseLevel::IsTutTap() { return Store::GetInt(kTappedKey) == 1; }

void ItemChooseLevel::OnCreate() { btnChoose->clicked.Add(*this, &ItemChooseLevel::OnClickChoose); }

// numChoose is the game's enum value, which also indexes the name and picture tables; position is
// its place in the list, kept for LoadLevelFromList. A row may have shown other games before, so
// each part is set anew.
void ItemChooseLevel::Init(const UIChooseLevelOnly& list, int numChoose, int position) {
  const DataTexture& games = PlayerDataManager::Instance()->DataTexture;
  LevelName = LEVEL_NAME(numChoose);
  numBtn = position;
  txtNameGame->text = games.nameGame.at(numChoose);
  iconBtn->sprite = games.spriteItem.at(numChoose);
  ObjHot->SetActive(LevelName == list.LevelHot);
  // Both tags lie on the same spot, so a hot game that is also new shows HOT alone.
  ObjNew->SetActive(LevelName != list.LevelHot && std::ranges::count(list.LevelNew, LevelName));
  ShowHand();
}

void ItemChooseLevel::ShowHand() { ObjHand->SetActive(LevelName == kFirstGameToTry && !IsTutTap()); }

void ItemChooseLevel::OnClickChoose() {
  GameManager& game = GameManager::Instance();
  PlayerDataManager& player = PlayerDataManager::Instance();
  Log::Info("changeLevel");
  // Stored before ShowHand reads it, so that the hand on this card goes at once.
  Store::SetInt(kTappedKey, 1);
  ShowHand();
  player.SetChooseLevel(LevelName);
  game.LoadLevelFromList(numBtn);
  game.uiController->OpenChooseLevel(false);

  // The exchange clears the flag: the choice that finds it set starts the capping time, and later
  // ones ask for an interstitial instead.
  if (std::exchange(game.IsFirstOpenNormalGame, false)) {
    PelquinAdManager::InitCappingTime();
  } else {
    PelquinAdManager::ShowInterstitial("inter_level_normal", true);
  }
  Analytics::LogEventByName(std::string(NameOf(LevelName)));
  player.SetPlayTimes(2);
  Notifications::NotificationHelper::ScheduleReminders();
}

Event<>& UIChooseLevel::A_updatePosBottom() {
  // A type local to this function gives the event a slot of its own in PerRun, apart from any
  // plain Event<> kept there.
  struct Opened : Event<> {};
  return PerRun<Opened>();
}

void UIChooseLevel::OnCreate() {
  btnPlayChallenge->clicked.Add(*this, &UIChooseLevel::OnClickChallenge);
  btnBack->clicked.Add(*this, &UIChooseLevel::OnClickBtnBack);
}

void UIChooseLevel::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (!isShow) {
    // Not by the switch, which may have changed while the list was open.
    if (std::exchange(hasStoppedTime_, false)) Time::SetScale(1);
    return;
  }
  const bool isMainScreen = Utilities::Helper::IsConfigTestMainStream();
  // In the main-screen setup time runs on and there is no back button. Otherwise scaled time
  // stops, and hasStoppedTime_ records that closing must start it again.
  if (!isMainScreen) {
    Time::SetScale(0);
    hasStoppedTime_ = true;
  }
  objShield->SetActive(true);
  // Unscaled, because with the time scale at 0 a scaled timer would never end and the shield would
  // stay up.
  AfterUnscaled(kDoubleTapSeconds, [this] { objShield->SetActive(false); });
  btnBack->SetActive(!isMainScreen);
  PelquinAdManager::LoadBannerCollab(true);
  objNotiChallenge->SetActive(Store::GetInt(kChallengeTriedKey) == 0);
  txtChallengeStep->text = fmt::format("LEVEL {}", PlayerDataManager::Instance()->GetDisplayLevel());
  A_updatePosBottom()();
}

void UIChooseLevel::OnClickChallenge() {
  // Closes first, so that a time scale stopped by Show is back at 1 before the level loads.
  Show(false, true);
  OnClickBtnPlay();
}

void UIChooseLevel::OnClickBtnPlay() {
  Store::SetInt(kChallengeTriedKey, 1);
  objNotiChallenge->SetActive(false);
  GameManager& game = GameManager::Instance();
  game.typeLevelPlay = TypeLevelPlay::CHALLENGE;
  game.LoadLevelBeginChallenge();
  Analytics::LogEventByName("play_mode_challenge");
  // A choice of the challenge brings the reminders as a choice of a game does.
  PlayerDataManager::Instance()->SetPlayTimes(2);
  Notifications::NotificationHelper::ScheduleReminders();
}

// Back to the challenge level beneath, if there is one.
void UIChooseLevel::OnClickBtnBack() {
  Show(false, true);
  const GameManager& game = GameManager::Instance();
  // The lobby opens unless the game is in challenge mode and has a level scene, so going back from
  // a normal game leads to the lobby too.
  if (!game.IsChallenge() || !game.LevelScene()) game.uiController->UiMainLobby->Show(true, true);
}

namespace {

Object& AddTag(Object& card, std::string name, const char* sprite, std::string text, float textX) {
  Object& tag = card.Add(std::move(name)).At(150, 178).SetAngle(-10).Hidden();
  tag.With<Image>(sprite);
  tag.With<Idle>(Idle::Motion{.pulse = 0.05f, .sway = 3, .seconds = 1.1f});
  tag.Add("txtTag").At(textX, 0).With<Label>(std::move(text), Plain(52, kWhite));
  return tag;
}

ItemChooseLevel& AddCard(Object& root) {
  auto& card = root.With<ItemChooseLevel>();
  Object& face = root.Add("btnChoose").Size(476, 420);
  face.With<Image>("ui/card");
  card.btnChoose = Clickable(face);
  card.iconBtn = face.Add("iconBtn").At(0, 48).Size(416, 264).With<Image>(Sprite());
  card.txtNameGame = face.Add("txtNameGame").At(0, -134).Size(416, 80).With<Label>("", Plain(54));
  card.ObjHot = AddTag(face, "ObjHot", "screens/tag_hot", "HOT", 22);
  card.ObjNew = AddTag(face, "ObjNew", "screens/tag_new", "NEW", 0);
  card.ObjHand = face.Add("ObjHand").At(96, 70).SetScale(0.82f).Hidden();
  card.ObjHand->With<Image>("ui/hand");
  card.ObjHand->With<Idle>(Idle::Motion{.pulse = 0.07f, .bob = {12, -16}, .seconds = 0.9f});
  return card;
}

Object& AddRow(Object& parent) {
  Object& row = parent.Add("CellViewCustom");
  auto& cells = row.With<CellViewCustom>();
  cells.rowCellViews1 = AddCard(row.Add("rowCellViews1").At(-250, 0));
  cells.rowCellViews2 = AddCard(row.Add("rowCellViews2").At(250, 0));
  return row;
}

// Scrolls away with the first rows.
void AddHeading(Object& content) {
  Object& heading = content.Add("heading").Anchor(kTop).At(0, -130);
  AddMascot(heading.Add("Mascot").At(-370, -96).SetScale(0.4f)).showsPet = false;
  Object& title = heading.Add("txtTitle").At(90, 0).Size(720, 170);
  title.With<Label>("MINI <color=#ffc93c>GAMES</color>", Outlined(132));
  title.With<Idle>(Idle::Motion{.pulse = 0.015f, .sway = 1, .seconds = 3});
}

}  // namespace

UIChooseLevel& AddLevelList(Object& canvas) {
  Object& root = AddScreen(canvas, "UIChooseLevel");
  auto& screen = root.With<UIChooseLevel>();
  AddWallpaper(root, kViolet, Color::Hex(0xff9ec4));

  // Cuts the bar's height off the top alone: for a bar of 100, the view gets 100 shorter and its
  // centre drops by 50, which lowers the top edge by 100 and leaves the bottom edge in place.
  Object& view = root.Add("UIChooseItem").Stretch().Size(0, -UI::kTopBarHeight).At(0, -UI::kTopBarHeight / 2);
  auto& list = view.With<UIChooseLevelOnly>();
  list.scroller = view.With<RecyclingList>();
  list.scroller->paddingStart = 250;
  // The footer is kBannerHeight + 110 high, so the last row can scroll 160 units clear of its top
  // edge.
  list.scroller->paddingEnd = kBannerHeight + 270;
  list.CellviewPrefab = AddRow;
  list.LevelHot = LVL_SCREAMCHICKEN;
  list.LevelNew = {LVL_BLOCKPUZZLE, LVL_BRAINROT_MERGE_2, LVL_BRAINROT_SOUND};
  screen.UIChooseItem = list;
  AddHeading(list.scroller->Content());

  // The cards sink into the wallpaper's colour behind the footer.
  const Color floor = Color::Hex(0xff9ec4);
  // Stands on the footer's top edge and ends there in the footer's own colour, so that no seam
  // shows.
  root.Add("fade")
      .Anchor(kBottomLeft, kBottomRight)
      .Pivot(kBottom)
      .Size(0, 170)
      .At(0, kBannerHeight + 110)
      .With<Gradient>(floor.WithAlpha(0), floor);
  Object& footer =
      root.Add("footer").Anchor(kBottomLeft, kBottomRight).Pivot(kBottom).Size(0, kBannerHeight + 110);
  footer.With<Image>().Tint(floor);
  // Takes touches that would otherwise reach the cards scrolled beneath the footer.
  footer.With<Touchable>();

  Object& stand = SlideIn(root.Add("challenge").Anchor(kBottom).At(0, kBannerHeight + 116), {0, -400});
  // The pulse sits on an object between the sliding stand and the button, so the back button, a
  // child of the stand, slides in with them but does not pulse.
  Object& pulse = stand.Add("pulse");
  pulse.With<Idle>(Idle::Motion{.pulse = 0.02f});
  Object& play = pulse.Add("btnPlayChallenge");
  screen.btnPlayChallenge = TextButton(play, "CHALLENGE", Hue::Green, {680, 176}, "ui/trophy");
  Object& step = play.Add("step").At(0, 100).Size(250, 72);
  step.With<Image>("ui/pill").borderScale = 72 / 112.0f;
  screen.txtChallengeStep = step.Add("txtChallengeStep").Size(200, 56).With<Label>("", Plain(44));
  screen.objNotiChallenge = play.Add("objNotiChallenge").At(318, 72);
  screen.objNotiChallenge->With<Image>("screens/alert");
  screen.objNotiChallenge->With<Idle>(Idle::Motion{.pulse = 0.12f, .sway = 10, .seconds = 0.7f});
  screen.btnBack = RoundButton(stand.Add("btnBack").At(-440, 0), "ui/left", Hue::Blue);

  UI::AddTopBar(root);
  // Added last so that it lies over the list, the buttons and the top bar while Show has it
  // switched on.
  screen.objShield = root.Add("objShield").Stretch().With<Touchable>().Owner();
  return screen;
}
