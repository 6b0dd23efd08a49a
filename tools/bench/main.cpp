#include <fmt/core.h>

#include <exception>
#include <map>
#include <string_view>

#include "tools/bench/games.h"
#include "tools/bench/levels.h"
#include "tools/bench/sprites.h"
#include "tools/bench/start.h"

int main(int argc, char** argv) {
  const std::map<std::string_view, Json (*)()> benches = {
      {"sprites", BenchSprites}, {"board", BenchBoard},   {"line", BenchLine},
      {"start", BenchStart},     {"memory", BenchMemory}, {"levels", [] { return BenchLevels(""); }}};
  // A child may be given one argument, and so may `levels`: the rows it plays.
  const bool levels = argc == 3 && std::string_view(argv[1]) == "levels";
  if (argc < 2 ||
      !((argc == 2 && benches.contains(argv[1])) || levels || (argc <= 3 && IsBenchChild(argv[1])))) {
    fmt::print(stderr, "usage: bench sprites|board|line|start|memory|levels [LEVEL|SHARD/SHARDS]\n");
    return 2;
  }
  try {
    if (levels)
      fmt::print("{}\n", BenchLevels(argv[2]).Dump());
    else
      benches.contains(argv[1]) ? fmt::print("{}\n", benches.at(argv[1])().Dump())
                                : RunBenchChild(argv[1], argc > 2 ? argv[2] : "");
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench: {}\n", error.what());
    return 1;
  }
}
