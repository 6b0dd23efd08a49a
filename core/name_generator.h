#pragma once

#include <string>
#include <vector>

// Nicknames for opponents that the computer plays.
namespace Pelquin::Utilities::NameGenerator {

const std::vector<std::string>& Names();
const std::string& GetName();

}  // namespace Pelquin::Utilities::NameGenerator
