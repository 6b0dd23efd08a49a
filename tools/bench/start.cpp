#include "tools/bench/start.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/game_build.h"
#include "engine/render/renderer.h"
#include "tests/support/bot.h"
#include "tools/bench/levels.h"
#include "tools/playtest/game_driver.h"

extern char** environ;

namespace {

// PELQUIN_HEIGHT's screen, as the tests and the other benches have it.
const Vec2i kWindow(1080, Player::DefaultHeight());
constexpr int kStartRounds = 15;
constexpr int kFloorFrames = 60;
constexpr int kLoadCycles = 500;

using SteadyClock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// The most this process has held in memory at once, from the kernel's own count.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word != "VmHWM:") continue;
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
  }
  throw std::runtime_error("the kernel gives no peak memory");
}

// What the program has asked of the heap and not given back, without what the heap keeps for itself.
double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

// What a child wrote to its standard error, kept in a file of its own so that a failure can say it.
struct ErrorFile {
  ErrorFile() : descriptor(mkstemp(path.data())) {
    if (descriptor < 0) throw std::runtime_error("cannot make a file for a child's errors");
  }
  ~ErrorFile() {
    close(descriptor);
    unlink(path.c_str());
  }
  std::string Text() const {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::string path = std::filesystem::temp_directory_path() / "pelquin-child-XXXXXX";
  int descriptor;
};

// How a child that has ended ended, in words.
std::string EndOf(int status) {
  if (WIFSIGNALED(status))
    return fmt::format("was ended by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
  if (WIFEXITED(status)) return fmt::format("exited with {}", WEXITSTATUS(status));
  return fmt::format("ended with status {}", status);
}

// Runs this program again as `child`, with `argument` if there is one, and gives the milliseconds from just
// before it starts to its first line, and that line. A child that fails throws, saying how it ended and the
// end of what it wrote to its standard error; what a child that succeeds wrote there is passed on.
std::pair<double, std::string> RunChild(const char* child, std::string argument = {}) {
  const ErrorFile errors;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors.descriptor, STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string self = "/proc/self/exe";
  char* arguments[] = {self.data(), const_cast<char*>(child), argument.empty() ? nullptr : argument.data(),
                       nullptr};

  const SteadyClock::time_point began = SteadyClock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failed) {
    close(pipeEnds[0]);
    throw std::runtime_error("cannot start a child");
  }
  std::string line;
  for (char letter;;) {
    const ssize_t got = read(pipeEnds[0], &letter, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1 || letter == '\n') break;
    line += letter;
  }
  const double milliseconds = std::chrono::duration<double, std::milli>(SteadyClock::now() - began).count();
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error(fmt::format("lost the child {}", child));
  }
  const std::string said = errors.Text();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !line.empty()) {
    fmt::print(stderr, "{}", said);
    return {milliseconds, line};
  }
  constexpr size_t kMostErrorText = 4000;  // the end of it, where the reason is
  throw std::runtime_error(
      fmt::format("the child {} {}, {}; its errors: {}", child, EndOf(status),
                  line.empty() ? "with no answer" : fmt::format("answering {}", line),
                  said.empty() ? "none" : said.substr(said.size() - std::min(said.size(), kMostErrorText))));
}

// A data folder for the children to share, removed at the end.
struct TemporaryFolder {
  TemporaryFolder() {
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a temporary data folder");
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path); }

  std::string path = std::filesystem::temp_directory_path() / "pelquin-start-XXXXXX";
};

// Tells the parent, which is waiting on the first line.
void Answer(const Json& json) {
  fmt::print("{}\n", json.Dump());
  std::fflush(stdout);
}

void DrawOurFrame(Driver& game) {
  game.Frames();
  Renderer::Submit();
  glFinish();
}

// The least that shows a frame: SDL's window with a GL context, without a display as the engine's own, and a
// framebuffer of the same size cleared and finished.
class BareWindow {
 public:
  BareWindow() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("floor", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw std::runtime_error(SDL_GetError());
    GLuint texture = 0, depthStencil = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kWindow.x, kWindow.y);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWindow.x, kWindow.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
  }
  ~BareWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Frame(int frame) {
    glViewport(0, 0, kWindow.x, kWindow.y);
    glClearColor(0, 0, frame % 2, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glFinish();
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// On the data folder given, or on a fresh one.
void StartOurs(std::string_view dataFolder) {
  GameDriver game({.dataFolder = dataFolder, .size = kWindow, .draws = true});
  game.Launch();
  do {
    DrawOurFrame(game);
  } while (!game.IsShowing("Splash"));
  Answer(Json::Object({{"splash", true}}));
}

void StartFloor(std::string_view) {
  BareWindow window;
  window.Frame(0);
  Answer(Json::Object({{"frame", true}}));
}

// How a bot takes a level to its win screen: the play and the mode; no play where the level has no win.
std::pair<Bot::Play, TypeLevelPlay> WinOf(LEVEL_NAME level) {
  const Bot* bot = BotFor(level);
  if (!bot) return {};
  if (bot->winNormal) return {bot->winNormal, TypeLevelPlay::NORMAL};
  if (bot->winChallenge && level < kLevelCount) return {bot->winChallenge, TypeLevelPlay::CHALLENGE};
  return {};
}

// Every level once, each drawn for a while, the curtain's picture still held; then the one that held the
// most of those that can be won, played by its bot to its win screen, where the photo is saved: the photo and
// the screen's own art on top of the level's. Gives the peak and that level.
void PeakOurs(std::string_view) {
  Player game({}, kWindow.y, true);
  LEVEL_NAME heaviest{};
  double most = -1;
  for (const Pelquin::LevelEntry& entry : Pelquin::GameBuild::Get().levels) {
    // Over what the list held, since what the heap keeps creeps up from level to level.
    const double before = Driver::ResidentMegabytes();
    game.Level(entry.level, TypeLevelPlay::NORMAL);
    game.Frames(kFloorFrames);
    if (const double held = Driver::ResidentMegabytes() - before; held > most && WinOf(entry.level).first) {
      std::tie(most, heaviest) = std::pair(held, entry.level);
    }
    game.Home();
    game.AnswerPermission(true);  // the reminders', asked for once
    game.Frames(1);
  }
  const auto [win, mode] = WinOf(heaviest);
  if (!win) throw std::runtime_error("no level can be won");
  game.Level(heaviest, mode);
  win(game);
  game.Wait(1.5f);
  if (!SavePhotoIfWon(game))
    throw std::runtime_error(fmt::format("{} showed no photo to save", NameOf(heaviest)));
  game.Home();
  game.Frames(1);
  Answer(Json::Object({{"peak_mb", PeakMegabytes()}, {"won", std::string(NameOf(heaviest))}}));
}

void PeakFloor(std::string_view) {
  BareWindow window;
  for (int frame = 0; frame < kFloorFrames; ++frame) window.Frame(frame);
  Answer(Json::Object({{"peak_mb", PeakMegabytes()}}));
}

// What staying in memory costs: resident memory once every level has been loaded, and again after many
// more loads, home between each.
void LoadsOurs(std::string_view) {
  GameDriver game({.size = kWindow, .draws = true});
  game.Boot();
  const std::vector<Pelquin::LevelEntry>& levels = Pelquin::GameBuild::Get().levels;
  double settled = 0, settledHeap = 0, slowestLoad = 0;
  LEVEL_NAME slowest{};
  for (int load = 0; load < kLoadCycles; ++load) {
    if (load == Count(levels))
      std::tie(settled, settledHeap) = std::pair(Driver::ResidentMegabytes(), HeapMegabytes());
    game.Level(levels[load % levels.size()].level, TypeLevelPlay::NORMAL);
    // Also keeps the driver's own record of frame times from growing with the loads.
    if (const double loadMs = game.TakeStats().loadMs; loadMs > slowestLoad) {
      std::tie(slowestLoad, slowest) = std::pair(loadMs, levels[load % levels.size()].level);
    }
    DrawOurFrame(game);
    game.Home();
    game.AnswerPermission(true);  // the reminders', asked for once
    DrawOurFrame(game);
  }
  Answer(Json::Object({{"loads", kLoadCycles},
                       {"settled_mb", settled},
                       {"after_mb", Driver::ResidentMegabytes()},
                       {"settled_heap_mb", settledHeap},
                       {"after_heap_mb", HeapMegabytes()},
                       {"slowest_load_ms", slowestLoad},
                       {"slowest_load", std::string(NameOf(slowest))}}));
}

double Field(const std::string& line, const char* name) { return Json::Parse(line)[name].AsNumber(); }

const std::map<std::string_view, void (*)(std::string_view)>& Children() {
  static const std::map<std::string_view, void (*)(std::string_view)> children = {{"start-ours", StartOurs},
                                                                                  {"start-floor", StartFloor},
                                                                                  {"peak-ours", PeakOurs},
                                                                                  {"peak-floor", PeakFloor},
                                                                                  {"loads-ours", LoadsOurs}};
  return children;
}

}  // namespace

bool IsBenchChild(std::string_view name) { return Children().contains(name); }

void RunBenchChild(std::string_view name, std::string_view argument) { Children().at(name)(argument); }

Json BenchStart() {
  const TemporaryFolder folder;
  RunChild("start-ours", folder.path);  // the first start there, which leaves what the next ones find
  // Turn and turn about, so that whatever else the machine is doing weighs on all alike.
  std::vector<double> ours, firsts, floors;
  for (int round = 0; round < kStartRounds; ++round) {
    ours.push_back(RunChild("start-ours", folder.path).first);
    firsts.push_back(RunChild("start-ours").first);
    floors.push_back(RunChild("start-floor").first);
  }
  return Json::Object(
      {{"ours_ms", Median(ours)}, {"first_ms", Median(firsts)}, {"floor_ms", Median(floors)}});
}

// Peak memory hardly varies from run to run, and a round of every level takes a while: one round each.
Json BenchMemory() {
  const double floor = Field(RunChild("peak-floor").second, "peak_mb");
  const Json ours = Json::Parse(RunChild("peak-ours").second);
  const Json loads = Json::Parse(RunChild("loads-ours").second);
  return Json::Object({{"peak_mb", ours["peak_mb"]},
                       {"floor_peak_mb", floor},
                       {"peak_won", ours["won"]},
                       {"loads", loads["loads"]},
                       {"settled_mb", loads["settled_mb"]},
                       {"after_loads_mb", loads["after_mb"]},
                       {"settled_heap_mb", loads["settled_heap_mb"]},
                       {"after_loads_heap_mb", loads["after_heap_mb"]},
                       {"slowest_load_ms", loads["slowest_load_ms"]},
                       {"slowest_load", loads["slowest_load"]}});
}
