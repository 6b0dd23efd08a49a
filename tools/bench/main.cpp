/*
 * Runs the bench or child that the first argument names. A bench's result goes to standard output
 * as JSON, while usage and errors go to standard error. The exit code is 2 for wrong arguments and
 * 1 for an exception.
 */
#include <fmt/core.h>

#include <exception>
#include <map>
#include <string_view>

#include "tools/bench/games.h"
#include "tools/bench/levels.h"
#include "tools/bench/sprites.h"
#include "tools/bench/start.h"

int main(int argc, char** argv) {
  const std::map<std::string_view, Json (*)()> benches = {{"sprites", BenchSprites}, {"board", BenchBoard},
                                                          {"line", BenchLine},       {"start", BenchStart},
                                                          {"memory", BenchMemory},   {"levels", BenchLevels}};
  // A child may be given one argument.
  const bool isFill = argc >= 2 && argc <= 3 && std::string_view(argv[1]) == "fill";
  // `argc` counts the program itself, and is tested first so that a missing `argv[1]` is not read.
  // Only `fill` and the children may take a second argument.
  if (argc < 2 ||
      !(isFill || (argc == 2 && benches.contains(argv[1])) || (argc <= 3 && IsBenchChild(argv[1])))) {
    fmt::print(stderr, "usage: bench sprites|board|line|start|memory|levels|fill [LEVEL]\n");
    return 2;
  }
  try {
    if (isFill) {
      fmt::print("{}\n", BenchFill(argc > 2 ? argv[2] : "").Dump());
    } else if (benches.contains(argv[1])) {
      fmt::print("{}\n", benches.at(argv[1])().Dump());
    } else {
      RunBenchChild(argv[1], argc > 2 ? argv[2] : "");
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench: {}\n", error.what());
    return 1;
  }
}
