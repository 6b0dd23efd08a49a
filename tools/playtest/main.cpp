/*
 * Reads commands from standard input and writes one JSON answer for each, all on a single
 * GameDriver that lives until the input ends. The options are settled before the driver is built
 * from them.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "tools/playtest/console.h"

int main(int argc, char** argv) {
  Driver::Options options{.draws = true, .clock = std::chrono::system_clock::now()};
  std::string folder;
  std::pair<int, int> size{options.size.x, options.size.y};
  std::string start;

  CLI::App cli("Plays the game without a window: one command a line in, one JSON line out.");
  cli.add_option("--data", folder, "The data folder (default: a fresh one, removed afterwards)");
  cli.add_option("--seed", options.seed, "Seeds the randomness");
  cli.add_option("--size", size, "The screen in pixels")
      ->delimiter('x')
      ->type_name("WxH")
      ->check(CLI::Range(16, 8192));
  cli.add_option("--clock", start, "Where the virtual clock starts (default: now), so that runs repeat")
      ->type_name("\"YYYY-MM-DD HH:MM:SS\"")
      ->check([](const std::string& text) { return Clock::Parse(text) ? "" : "not a local date and time"; });
  CLI11_PARSE(cli, argc, argv);
  // The option's check has already refused text that doesn't parse.
  if (!start.empty()) options.clock = Clock::Parse(start);
  options.dataFolder = folder;
  options.size = {size.first, size.second};

  try {
    GameDriver game(options);
    // Ads stay up for the commands to deal with, though Boot still closes those over the splash.
    game.closesAds = false;
    for (std::string line; std::getline(std::cin, line);) {
      if (line.find_first_not_of(" \t\r") == line.npos) continue;
      // endl flushes, so a program that waits for this answer before sending more isn't left
      // hanging.
      std::cout << RunCommand(game, line).Dump() << std::endl;
    }
  } catch (const std::exception& error) {
    // Failed commands are answered in the loop, so mainly a driver that can't be set up ends here.
    std::fprintf(stderr, "playtest: %s\n", error.what());
    return 1;
  }
}
