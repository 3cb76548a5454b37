// The shipped string table read as the user sees it: none of the misspellings once found in it
// come back, and no message holds a run of spaces between its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kStringTable =
    testsupport::FixtureDir().parent_path().parent_path() / "resources" / "strings" / "strings.txt";

// Texts whose spaces line up columns on purpose: the colour hover text under "Color index: %i".
constexpr int kAlignedTexts[] = {63244};

struct TableLine {
  int lineNumber;
  int id;
  std::string text;
};

std::vector<TableLine> ReadTexts() {
  std::vector<TableLine> out;
  std::ifstream in(kStringTable);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    out.push_back({n, std::stoi(line.substr(0, tab)), line.substr(tab + 1)});
  }
  return out;
}

TEST(ShippedTexts, NoKnownMisspellingIsBack) {
  const std::vector<TableLine> texts = ReadTexts();
  ASSERT_GT(texts.size(), 100u) << kStringTable;
  for (const char* wrong :
       {"opzionally", "Enhanche", "Lenght", "lenght", "Deepth", "A nd ", "sectic", "mmq", "distanza"}) {
    for (const TableLine& t : texts) EXPECT_EQ(t.text.find(wrong), std::string::npos) << "line " << t.lineNumber;
  }
}

TEST(ShippedTexts, MessagesHoldNoRunOfSpaces) {
  for (const TableLine& t : ReadTexts()) {
    if (std::find(std::begin(kAlignedTexts), std::end(kAlignedTexts), t.id) != std::end(kAlignedTexts)) continue;
    // Leading and trailing spaces pad a text against its neighbour; inside it they are a slip.
    const auto first = t.text.find_first_not_of(' ');
    const auto last = t.text.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    EXPECT_EQ(t.text.substr(first, last - first + 1).find("  "), std::string::npos)
        << "line " << t.lineNumber << ": " << t.text;
  }
}

}  // namespace
