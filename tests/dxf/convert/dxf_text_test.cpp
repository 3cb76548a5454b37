// The "%%" codes of DXF text values (read and write) and the split of MTEXT paragraph text into
// plain lines: tables of texts and their results, and a round trip over every short text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/convert/DxfText.h"

namespace {

using namespace dxf;

// Each sign is a single byte here, built as a one-character string so that it can be joined to
// literals with + in the tables and in the round trip's alphabet.
const std::string kDiameter(1, static_cast<char>(kDxfDiameterSign));
const std::string kDegree(1, static_cast<char>(kDxfDegreeSign));
const std::string kPlusMinus(1, static_cast<char>(kDxfPlusMinusSign));

// Serves both directions: text goes into the function under test and expected must match byte for
// byte. The name only labels a failure.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string expected;
};

// A third percent completes a code of its own: "%%%%" is read as "%%%", which gives "%", then a
// lone "%" that stays, so the result is "%%". Two percents with nothing after them are no code and
// stay.
TEST(DxfTextEscapes, ConvertsCodesToWindows1252) {
  const std::vector<EscapeCase> cases = {
      {"empty", "", ""},
      {"plain", "Rib 3", "Rib 3"},
      {"diameter", "%%c25", kDiameter + "25"},
      {"diameter upper", "%%C25", kDiameter + "25"},
      {"degree at end", "45%%d", "45" + kDegree},
      {"degree upper", "45%%D", "45" + kDegree},
      {"plus minus", "%%p0.1", kPlusMinus + "0.1"},
      {"plus minus upper", "%%P0.1", kPlusMinus + "0.1"},
      {"single percent at end", "50%", "50%"},
      {"double percent at end", "50%%", "50%%"},
      {"lone percent inside", "5% of", "5% of"},
      {"three percents", "%%%", "%"},
      {"percent code inside", "a%%%b", "a%b"},
      {"underline", "%%uA%%u", "A"},
      {"overline", "%%oB%%O", "B"},
      {"underline upper", "x%%Uy", "xy"},
      {"other code keeps its letter", "%%x%%1", "x1"},
      {"codes back to back", "%%c%%d%%p", kDiameter + kDegree + kPlusMinus},
      {"four percents", "%%%%", "%%"},
      {"high bytes pass", "\xe8\xe0", "\xe8\xe0"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(DxfConvertTextEscapes(c.text), c.expected) << c.name;
    // The buffer form writes the same bytes, terminated, and counts them.
    std::vector<char> buffer(c.text.size() + 1, '#');
    // No result in the table is longer than its text, so size + 1 bytes hold it and its
    // terminator. The '#' filling keeps a zero byte from standing there by chance.
    const int written = DxfConvertTextEscapes(c.text.c_str(), buffer.data());
    EXPECT_EQ(written, static_cast<int>(c.expected.size())) << c.name;
    EXPECT_EQ(std::string(buffer.data()), c.expected) << c.name;
  }
}

TEST(DxfTextEscapes, NullTextGivesEmptyResult) {
  char buffer[4] = {'#', '#', '#', '#'};
  // Null counts as empty text: the count is 0, yet the terminator is still written.
  EXPECT_EQ(DxfConvertTextEscapes(nullptr, buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
}

// A percent is written as "%%%" only where another percent or a sign follows it. In "a%%c" the
// first becomes "%%%" and the second stays, giving four. Unguarded, "%" before a degree sign would
// be "%%%d" and read back as "%d".
TEST(DxfTextEscapes, EncodesSignsAndGuardsPercents) {
  const std::vector<EscapeCase> cases = {
      {"plain", "Rib 3", "Rib 3"},
      {"diameter", kDiameter + "25", "%%c25"},
      {"degree", "45" + kDegree, "45%%d"},
      {"plus minus", kPlusMinus + "0.1", "%%p0.1"},
      {"lone percent stays", "5% of", "5% of"},
      {"percent at end stays", "50%", "50%"},
      {"percent before percent", "a%%c", "a%%%%c"},
      {"percent before a sign", "%" + kDegree, "%%%%%d"},
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(DxfEncodeTextEscapes(c.text), c.expected) << c.name;
}

// Every text of up to five characters over the troublesome alphabet reads back as written.
TEST(DxfTextEscapes, EncodedTextConvertsBackUnchanged) {
  // Nine characters: the percent, letters that form codes, one that forms none, and the three
  // signs, which gives 9 + 81 + 729 + 6561 + 59049 texts.
  const std::string alphabet = std::string("%cdupx") + kDiameter + kDegree + kPlusMinus;
  std::vector<std::string> texts = {""};
  for (size_t length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& t : texts) {
      // The list keeps every shorter text too; extending those again would only repeat texts
      // already tried.
      if (t.size() + 1 != length) continue;
      for (char c : alphabet) longer.push_back(t + c);
    }
    for (std::string& t : longer) {
      ASSERT_EQ(DxfConvertTextEscapes(DxfEncodeTextEscapes(t)), t) << "encoded as " << DxfEncodeTextEscapes(t);
    }
    // Appended only after the loop over texts has ended, since growing the vector inside it would
    // invalidate its iterators.
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
}

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

TEST(DxfParagraphText, UnicodeEscapesBecomeTheirCharacters) {
  // The result is UTF-8: 03B1 becomes the two bytes CE B1, while 2205 below takes three.
  EXPECT_EQ(DxfDecodeUnicodeEscapes("\\U+03B1 = 5\\U+00B0"), "\xCE\xB1 = 5\xC2\xB0");
  EXPECT_EQ(DxfDecodeUnicodeEscapes("\\u+2205x"), "\xE2\x88\x85x");
  // Left as written: too few digits, a surrogate, the zero character, a missing plus and a digit
  // that is not hexadecimal.
  for (const char* kept : {"\\U+00", "\\U+D800", "\\U+0000", "\\U03B1", "\\U+03G1"})
    EXPECT_EQ(DxfDecodeUnicodeEscapes(kept), kept) << kept;
}

// Each break ends a line, so n breaks give n + 1 lines and an empty text gives one empty line. An
// escaped backslash is taken as a pair first, so the P after it is a plain letter, not a break.
TEST(DxfParagraphText, SplitsIntoPlainLines) {
  const std::vector<SplitCase> cases = {
      {"empty", "", {""}},
      {"one line", "Wing root", {"Wing root"}},
      {"font code in braces, then a break", "{\\fArial|b0|i0;First}\\PSecond", {"First", "Second"}},
      {"break at the end", "One\\P", {"One", ""}},
      {"break at the start", "\\PTwo", {"", "Two"}},
      {"two codes", "\\H2.5;\\C1;Red text", {"Red text"}},
      {"codes on every line", "\\W0.8;A\\P\\Q10;B", {"A", "B"}},
      {"backslash without a semicolon stays", "C:\\path", {"C:\\path"}},
      {"semicolon before the backslash stays", "a;b\\c", {"a;b\\c"}},
      {"braces vanish", "{x}{y}", {"xy"}},
      {"consecutive breaks", "a\\P\\Pb", {"a", "", "b"}},
      // codes inside a line are dropped where they stand, never the text before them
      {"alignment code and a stack", "\\A1;<>\\S0^ -0.05;", {"<>0/-0.05"}},
      {"diameter sign and a non-breaking space", "\xD8<>\\~h11", {"\xD8<>\xA0h11"}},
      {"stack with a slash", "1\\S1/2;\"", {"11/2\""}},
      {"underline switches", "\\Lbold\\l end", {"bold end"}},
      {"escaped braces and backslash", "\\{a\\}\\\\P", {"{a}\\P"}},
      {"unicode escape stays for the caller", "\\U+03B1", {"\\U+03B1"}},
  };
  for (const SplitCase& c : cases) {
    // Starts with a stale entry to check that the split replaces the caller's lines instead of
    // adding to them.
    std::vector<std::string> lines = {"left over"};
    DxfSplitParagraphText(c.text, lines);
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

}  // namespace
