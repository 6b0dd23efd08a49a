#include <fmt/core.h>

#include <exception>
#include <map>
#include <string_view>

#include "tools/bench/games.h"
#include "tools/bench/levels.h"
#include "tools/bench/sprites.h"
#include "tools/bench/start.h"

int main(int argc, char** argv) {
  const std::map<std::string_view, Json (*)()> benches = {{"sprites", BenchSprites},
                                                          {"board", BenchBoard},
                                                          {"line", BenchLine},
                                                          {"start", BenchStart},
                                                          {"memory", BenchMemory}};
  // A child may be given one argument, and so may `levels` and `fill`: the rows they play.
  const std::map<std::string_view, Json (*)(std::string_view)> rowBenches = {{"levels", BenchLevels},
                                                                             {"fill", BenchFill}};
  const bool isRows = argc >= 2 && argc <= 3 && rowBenches.contains(argv[1]);
  if (argc < 2 ||
      !(isRows || (argc == 2 && benches.contains(argv[1])) || (argc <= 3 && IsBenchChild(argv[1])))) {
    fmt::print(stderr, "usage: bench sprites|board|line|start|memory|levels|fill [LEVEL|SHARE/SHARES]\n");
    return 2;
  }
  try {
    if (isRows) {
      fmt::print("{}\n", rowBenches.at(argv[1])(argc > 2 ? argv[2] : "").Dump());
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
