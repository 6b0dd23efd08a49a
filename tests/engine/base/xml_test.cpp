/*
 * Parses XML, edits the tree, writes it out and parses it again, and checks that damaged text
 * yields no document.
 */
#include "engine/base/xml.h"

#include <gtest/gtest.h>

namespace {

TEST(Xml, ADocumentSurvivesARoundTrip) {
  auto root = Xml::Parse("<?xml version='1.0'?><Game><!-- note --><Name>a &lt; b</Name><Bombs/></Game>");
  ASSERT_TRUE(root);
  root->Child("Bombs")->children.push_back({.name = "Bomb", .attributes = {{"row", "1"}, {"say", "\"hi\""}}});

  // The declaration and the comment are not written back, and quotes inside an attribute are
  // escaped.
  const std::string text = root->Dump();
  EXPECT_EQ(text,
            "<Game>\n  <Name>a &lt; b</Name>\n  <Bombs>\n    <Bomb row=\"1\" say=\"&quot;hi&quot;\" />\n"
            "  </Bombs>\n</Game>\n");
  root = Xml::Parse(text);
  EXPECT_EQ(root->ChildText("Name"), "a < b");
  EXPECT_EQ(root->ChildText("Missing"), "");
  EXPECT_EQ(root->Child("Bombs")->children.at(0).Attribute("say"), "\"hi\"");
}

TEST(Xml, DamagedTextIsNoDocument) {
  std::string deep;
  // This text is well formed but nested 100000 deep, and must be refused without exhausting the
  // stack.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  for (const std::string& text : std::vector<std::string>{"", "plain", "<a><b></a>", "<a", deep}) {
    EXPECT_FALSE(Xml::Parse(text)) << text.substr(0, 20);
  }
}

}  // namespace
