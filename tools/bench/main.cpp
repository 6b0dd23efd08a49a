#include <fmt/core.h>

#include <exception>
#include <string_view>

#include "tools/bench/sprites.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string_view(argv[1]) != "sprites") {
    fmt::print(stderr, "usage: bench sprites\n");
    return 2;
  }
  try {
    fmt::print("{}\n", BenchSprites().Dump());
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench: {}\n", error.what());
    return 1;
  }
}
