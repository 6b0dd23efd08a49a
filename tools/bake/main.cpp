// Turns sources in data/ into one file of baked content. The build runs it once for each such file, and so
// decides what is out of date and how much runs at once (cmake/Content.cmake).

#include <fmt/core.h>

#include <filesystem>
#include <pugixml.hpp>
#include <span>

#include "engine/base/json.h"
#include "engine/storage/files.h"
#include "tools/bake/atlas.h"
#include "tools/bake/sound.h"
#include "tools/bake/typeface.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: bake sheet|sounds|font|copy OUTPUT SOURCE\n";

// Runs `work`, and puts the file's name before whatever it throws.
void Blaming(const fs::path& file, auto&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
  }
}

std::string ReadSource(const fs::path& source) {
  auto text = ReadFile(source);
  if (!text) throw std::runtime_error("cannot be read");
  return std::move(*text);
}

void Write(const fs::path& output, std::string_view bytes) {
  if (!WriteFileSafely(output, bytes)) throw std::runtime_error("cannot write " + output.string());
}

void BakeSheet(const fs::path& output, const fs::path& source) {
  Write(output, PackSheet(DrawSprites(source.stem().string(), ReadSource(source))).Encode());
}

void CheckAndCopy(const fs::path& output, const fs::path& source) {
  const std::string text = ReadSource(source);
  if (source.extension() == ".json") Json::Parse(text);
  if (source.extension() == ".xml") {
    const pugi::xml_parse_result result = pugi::xml_document().load_string(text.c_str());
    if (!result) throw std::runtime_error(fmt::format("byte {}: {}", result.offset, result.description()));
  }
  Write(output, text);
}

// False when the arguments make no command.
bool Bake(std::string_view kind, const fs::path& output, std::span<const fs::path> sources) {
  if (sources.size() != 1) return false;
  const fs::path& source = sources[0];
  if (kind == "sheet") {
    Blaming(source, [&] { BakeSheet(output, source); });
  } else if (kind == "font") {
    Blaming(source, [&] { Write(output, BakeFont(source).Encode()); });
  } else if (kind == "sounds") {
    Blaming(source, [&] { BakeSounds(source, output.parent_path()); });
  } else if (kind == "copy") {
    Blaming(source, [&] { CheckAndCopy(output, source); });
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc >= 3 && Bake(argv[1], argv[2], std::vector<fs::path>(argv + 3, argv + argc))) return 0;
    fmt::print(stderr, kUsage);
  } catch (const std::exception& error) {
    fmt::print(stderr, "bake: {}\n", error.what());
  }
  return 1;
}
