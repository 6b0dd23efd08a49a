/*
 * Converts between pugixml's tree and plain Xml values. Parse loads a document and has Read copy
 * it, element by element; Dump has Write build a pugixml tree again and saves that. The lookups
 * scan in document order and return pointers or views into the element, which last only while it
 * is unchanged.
 */
#include "engine/base/xml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

namespace {

// Reading, copying and destroying an element all recurse, so stored text must not choose the depth.
constexpr int kMaxDepth = 64;

// On false, `out` is left half filled, so Parse drops the whole tree. The root has depth 0.
bool Read(pugi::xml_node node, Xml& out, int depth) {
  if (depth > kMaxDepth) return false;
  out.name = node.name();
  // This takes only the first piece of text: in `<a>x<b/>y</a>`, "y" is lost.
  out.text = node.child_value();
  for (const auto attribute : node.attributes()) {
    out.attributes.emplace_back(attribute.name(), attribute.value());
  }
  for (const auto child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!Read(child, out.children.emplace_back(), depth + 1)) return false;
  }
  return true;
}

// Text goes before the children, wherever it stood among them in a parsed document.
void Write(const Xml& element, pugi::xml_node parent) {
  auto node = parent.append_child(element.name.c_str());
  for (const auto& [name, value] : element.attributes) node.append_attribute(name.c_str()) = value.c_str();
  if (!element.text.empty()) node.text() = element.text.c_str();
  for (const Xml& child : element.children) Write(child, node);
}

}  // namespace

std::optional<Xml> Xml::Parse(std::string_view document) {
  pugi::xml_document parsed;
  if (!parsed.load_buffer(document.data(), document.size())) return std::nullopt;
  Xml root;
  if (!Read(parsed.document_element(), root, 0)) return std::nullopt;
  return root;
}

std::string Xml::Dump() const {
  pugi::xml_document document;
  Write(*this, document);
  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
  return out.str();
}

const Xml* Xml::Child(std::string_view childName) const {
  const auto found = std::ranges::find(children, childName, &Xml::name);
  return found == children.end() ? nullptr : &*found;
}

Xml* Xml::Child(std::string_view childName) {
  // Casting const away is allowed because this overload runs only on a non-const element.
  return const_cast<Xml*>(std::as_const(*this).Child(childName));
}

std::string_view Xml::ChildText(std::string_view childName) const {
  const Xml* child = Child(childName);
  return child ? child->text : std::string_view();
}

std::string_view Xml::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}
