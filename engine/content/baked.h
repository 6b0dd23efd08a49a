#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// Content as tools/bake leaves it: one flat folder, in which a file is known by its name alone.
namespace Baked {

// A content file that is missing or malformed. The message names it.
struct Error : std::runtime_error {
  Error(std::string_view fileName, std::string_view problem);
};

// content/ beside the program or, once installed, ../share/pelquin/content.
const std::filesystem::path& Folder();

// A name must be one file of that folder: with no "/", no "\\" and no "..". Exists answers false for any
// other, and Read throws an Error that names it, since names are often put together from pieces.
bool Exists(std::string_view fileName);
std::string Read(std::string_view fileName);  // throws Error

// `decode(bytes of the file)`; whatever that throws becomes an Error.
auto Load(std::string_view fileName, auto&& decode) {
  const std::string bytes = Read(fileName);
  try {
    return decode(std::string_view(bytes));
  } catch (const std::runtime_error& error) {
    throw Error(fileName, error.what());
  }
}

}  // namespace Baked
