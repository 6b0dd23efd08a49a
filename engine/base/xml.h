#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An XML element with everything under it, as a plain value. Comments and instructions are not kept.
struct Xml {
  std::string name;
  std::string text;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Xml> children;

  // The root element, or nothing when `document` is not XML or nests absurdly deep.
  static std::optional<Xml> Parse(std::string_view document);
  // An indented document with this element as its root.
  std::string Dump() const;

  // The first child of that name, or null.
  const Xml* Child(std::string_view childName) const;
  Xml* Child(std::string_view childName);
  // The text of the first child of that name; empty when there is none.
  std::string_view ChildText(std::string_view childName) const;
  // The attribute's value; empty when there is none.
  std::string_view Attribute(std::string_view attributeName) const;
};
