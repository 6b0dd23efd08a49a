/*
 * Turns moments of the game into named telemetry events. The public functions choose a name and
 * parameters, SendEndGame adds a version code to the name for a finished level, and Send hands the
 * result to the platform. Telemetry is touched only behind IsReady, which is asked anew at each
 * call.
 */
#include "services/analytics/analytics.h"

#include "engine/base/log.h"
#include "platform/platform.h"
#include "services/analytics/game_service.h"
#include "services/brisol_config.h"
#include "services/remote_config.h"

namespace Analytics {

namespace {

// The general events were first sent under this code, and the dashboards know them by it.
constexpr int kGeneralVersionCode = 200028;

bool IsReady() {
  const Ref<GameService> service = GameService::Instance();
  // The reference is tested first, as an event may come before there is a GameService at all.
  return service && service->TelemetryInitialized;
}

void Send(std::string_view name, const std::vector<Platform::EventParameter>& parameters = {}) {
  if (IsReady()) Platform::Get().telemetry->LogEvent(name, parameters);
}

// The level leaves as text here, while LogEventLevelStart sends a 64-bit number, so the two
// "level" parameters differ in type.
void SendEndGame(std::string_view stem, int lvl, int versionCode = BrisolConfig::versionCode) {
  Log::Info("Level {} ----- {}", stem == "level_lose" ? "lose" : "win", lvl);
  Send(fmt::format("{}_{}", stem, versionCode), {{"level", std::to_string(lvl)}});
}

}  // namespace

void LogEventByName(std::string_view name) {
  // Written to the log even when Send then drops the event.
  Log::Info("{}", name);
  Send(name);
}

void LogEventWatchVideo(std::string_view name) {
  Send("event_watch_video", {{"watch_video", std::string(name)}});
}

void SetUserProperty(std::string_view key, std::string_view value) {
  if (IsReady()) Platform::Get().telemetry->SetUserProperty(key, value);
}

void LogEventLevelStart(int level, std::string_view mode_play) {
  if (IsReady()) Log::Info("level start {}_{}", level, mode_play);
  Send("level_start", {{"level", int64_t{level}}, {"mode_play", std::string(mode_play)}});
}

void LogEndGameWin(int lvl) { SendEndGame("level_win", lvl); }
void LogEndGameLose(int lvl) { SendEndGame("level_lose", lvl); }
void LogEndGameCake(int lvl, bool isWin) { SendEndGame(isWin ? "level_win_cake" : "level_lose_cake", lvl); }
void LogEndGameRedLight(int lvl, bool isWin) { SendEndGame(isWin ? "level_win_red" : "level_lose_red", lvl); }
void LogEndGameDoRe(int lvl, bool isWin) { SendEndGame(isWin ? "level_win_dore" : "level_voice_dore", lvl); }
void LogEndGameConnectDot(int lvl, bool isWin) {
  SendEndGame(isWin ? "level_win_con" : "level_lose_con", lvl);
}

void LogEndGameScreamChicken(int lvl, bool isWin) {
  SendEndGame(isWin ? "level_win_screamChicken" : "level_voice_screamChicken", lvl);
}

void LogEndGameAnimalSounds(int lvl, bool isWin) {
  SendEndGame(isWin ? "level_win_animal_sounds" : "level_lose_animal_sounds", lvl);
}

// The pack goes into the name, so each pack is an event of its own: "easy" gives
// lvl_win_1line_easy_ followed by the version code.
void LogEndGameOneLine(std::string_view packType, int lvl) {
  SendEndGame(fmt::format("lvl_win_1line_{}", packType), lvl);
}

void LogEndGameGeneral(int lvl, bool isWin, std::string_view name) {
  if (BrisolRemoteConfig::GetBoolConfig("config_off_fire_old_event", true)) return;
  // For level 7, won, with the name "maze", the event is level_win_maze_200028 and its "level" is
  // "7".
  SendEndGame(fmt::format("level_{}_{}", isWin ? "win" : "lose", name), lvl, kGeneralVersionCode);
}

}  // namespace Analytics
