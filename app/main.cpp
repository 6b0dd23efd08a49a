/*
 * Reads the command line, builds the App, launches the game in it and runs its window. An
 * exception from any of the last three is logged and turned into a failing exit code.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <random>

#include "app/launch.h"
#include "engine/app/app.h"
#include "engine/app/window.h"
#include "engine/base/log.h"

namespace {

std::filesystem::path UserDataFolder() {
  const auto variable = [](const char* name) -> std::filesystem::path {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  const std::filesystem::path dataHome = variable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is treated like an unset one. With HOME=/home/me the result is then
  // /home/me/.local/share/pelquin.
  return (dataHome.is_absolute() ? dataHome : variable("HOME") / ".local/share") / "pelquin";
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataFolder = UserDataFolder();
  CLI::App options("Pelquin Mini Games", "pelquin");
  options.add_option("--data", dataFolder, "Where progress and settings are kept")
      ->type_name("DIR")
      ->capture_default_str();
  options.set_version_flag("--version", "pelquin " PELQUIN_VERSION);
  // Returns from main for --help, --version or a bad option, so no App is built in those cases.
  CLI11_PARSE(options, argc, argv);

  try {
    App app({.dataFolder = dataFolder,
             .seed = std::random_device()(),
             .drawing = App::Drawing::EveryFrame,
             .realDevices = true});
    Pelquin::Launch();
    RunInWindow(app);
  } catch (const std::exception& error) {
    Log::Problem(error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
