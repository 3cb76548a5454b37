// The RTF reader and writer: a table of snippets read into a QTextDocument and described run by
// run (text, font, size, bold, italic, underline, colour, paragraph alignment); writing the
// document and reading it back must describe the same. Damaged RTF must read without a crash.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <string>

#include "RenderTestSupport.h"
#include "render/RtfReader.h"
#include "render/RtfWriter.h"

namespace {

// "L|C|R|J" per paragraph, then [text|family|points|biu|#rrggbb] per run; paragraphs by " / ".
std::string Describe(const QTextDocument& doc) {
  std::string out;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block != doc.begin()) out += " / ";
    // The mask drops any vertical alignment flags, and "L" is the fall-through, so a paragraph
    // that has no alignment of its own is described as left aligned.
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    out += (a & Qt::AlignHCenter) ? "C" : (a & Qt::AlignJustify) ? "J" : (a & Qt::AlignRight) ? "R" : "L";
    // QTextDocument joins neighbouring text of equal format into one fragment, so the result has
    // one bracket per change of format and not one per insertion: "a\tab b\line c" comes out as a
    // single run.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat f = fragment.charFormat();
      // A format without a font family gives an empty list, so the name is left blank rather than
      // taking element 0 of nothing.
      const QStringList families = f.fontFamilies().toStringList();
      out += "[" + fragment.text().toStdString() + "|" + (families.isEmpty() ? "" : families[0].toStdString()) + "|" +
             QString::number(f.fontPointSize()).toStdString() + "|";
      // Anything heavier than Medium counts as bold, so DemiBold and Bold are both written as "b".
      if (f.fontWeight() > QFont::Medium) out += "b";
      if (f.fontItalic()) out += "i";
      if (f.fontUnderline()) out += "u";
      // The colour is printed only when the format carries a foreground at all. That keeps "no
      // colour" apart from "black": after \cf2, \cf0 has to clear the property, and the run reads
      // [a|A|12|] with no #000000.
      if (f.hasProperty(QTextFormat::ForegroundBrush)) out += "|" + f.foreground().color().name().toStdString();
      out += "]";
    }
  }
  return out;
}

// The result of ReadRtf is ignored here; tests that care whether the text was recognised as RTF
// call ReadRtf themselves.
std::string ReadAndDescribe(std::string_view rtf) {
  QTextDocument doc;
  render::ReadRtf(rtf, doc);
  return Describe(doc);
}

// Qt needs its GUI application object before documents and fonts are used, so it is set up once
// ahead of the first test.
class RtfTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { render_test::EnsureGuiApp(); }
};

struct Snippet {
  const char* name;
  const char* rtf;
  const char* expected;
};

const Snippet kSnippets[] = {
    {"font table and size",
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times;}}\f1\fs30 Hi})", "L[Hi|Times|15|]"},
    {"default font from deff", R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier;}}x})", "L[x|Courier|12|]"},
    {"bold italic underline toggles", R"({\rtf1{\fonttbl{\f0 A;}}a\b b\i c\b0\ul d\ulnone\i0 e})",
     "L[a|A|12|][b|A|12|b][c|A|12|bi][d|A|12|iu][e|A|12|]"},
    {"groups restore the format", R"({\rtf1{\fonttbl{\f0 A;}}\fs40 big{\fs16\b small}back})",
     "L[big|A|20|][small|A|8|b][back|A|20|]"},
    {"plain resets characters", R"({\rtf1{\fonttbl{\f0 A;}}\b\i\fs50 x\plain y})", "L[x|A|25|bi][y|A|12|]"},
    {"colour table",
     R"({\rtf1{\fonttbl{\f0 A;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\cf1 r\cf2 b\cf0 a})",
     "L[r|A|12||#ff0000][b|A|12||#0000ff][a|A|12|]"},
    {"paragraph alignment", R"({\rtf1{\fonttbl{\f0 A;}}\qc c\par\pard\qr r\par\pard\qj j\par\pard l})",
     "C[c|A|12|] / R[r|A|12|] / J[j|A|12|] / L[l|A|12|]"},
    {"tab and line", R"({\rtf1{\fonttbl{\f0 A;}}a\tab b\line c})", "L[a\tb\u2028c|A|12|]"},
    {"windows-1252 escapes", R"({\rtf1{\fonttbl{\f0 A;}}caf\'e9 \'80\'41})", "L[caf\u00e9 \u20acA|A|12|]"},
    {"unicode escapes skip their stand-in", R"({\rtf1{\fonttbl{\f0 A;}}\u8364?x\uc2\u937\'3f\'3fy\uc0\u945 z})",
     "L[\u20acx\u03a9y\u03b1z|A|12|]"},
    {"negative unicode and surrogates", R"({\rtf1{\fonttbl{\f0 A;}}\u-10179?\u-8704?})", "L[\U0001F600|A|12|]"},
    {"skipped destinations", R"({\rtf1{\fonttbl{\f0 A;}}{\*\generator Gen 1.0;}{\info{\title T}}{\stylesheet{s;}}t})",
     "L[t|A|12|]"},
    {"escaped braces and backslash", R"({\rtf1{\fonttbl{\f0 A;}}\{x\}\\})", "L[{x}\\|A|12|]"},
    {"empty paragraphs", R"({\rtf1{\fonttbl{\f0 A;}}a\par\par b})", "L[a|A|12|] / L / L[b|A|12|]"},
};

TEST_F(RtfTest, SnippetsReadToTheirFormatting) {
  for (const Snippet& s : kSnippets) EXPECT_EQ(ReadAndDescribe(s.rtf), s.expected) << s.name;
}

TEST_F(RtfTest, WrittenDocumentsReadBackTheSame) {
  for (const Snippet& s : kSnippets) {
    QTextDocument first;
    render::ReadRtf(s.rtf, first);
    const std::string written = render::WriteRtf(first);
    // The loop variable is unsigned because a plain char may be signed; a byte such as 0xE9 would
    // then be negative and pass the comparison.
    for (unsigned char c : written) ASSERT_LT(c, 0x80) << s.name << ": RTF is 7-bit text";
    // The comparison is with what the first read produced, not with s.expected, so a reading
    // mistake fails the test above and this one speaks for the writer.
    EXPECT_EQ(ReadAndDescribe(written), Describe(first)) << s.name << "\n" << written;
    // Writing again gives the same bytes: nothing drifts from save to save.
    QTextDocument second;
    render::ReadRtf(written, second);
    EXPECT_EQ(render::WriteRtf(second), written) << s.name;
  }
}

TEST_F(RtfTest, DocumentsBuiltInTheEditorKeepTheirFormatting) {
  QTextDocument doc;
  QTextCursor cursor(&doc);
  QTextCharFormat f;
  f.setFontFamilies({"Serif"});
  f.setFontPointSize(18);
  f.setFontWeight(QFont::Bold);
  f.setForeground(QColor(10, 120, 30));
  cursor.insertText("Wing {1}\\ \u00e9 \u0416\t", f);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  // The alignment goes to the new paragraph only, so the first one must still read back as "L".
  cursor.insertBlock(centred);
  QTextCharFormat g;
  // A semicolon ends a name in the RTF font table, so it can't be kept. The expected text has
  // "Mono Bold", the one place where the document comes back changed.
  g.setFontFamilies({"Mono; Bold"});
  g.setFontPointSize(9.5);
  g.setFontItalic(true);
  g.setFontUnderline(true);
  cursor.insertText("rib", g);
  // QColor(10, 120, 30) is #0a781e, and 9.5 points survive because they are a whole number of half
  // points, 19.
  const std::string expected = "L[Wing {1}\\ \u00e9 \u0416\t|Serif|18|b|#0a781e] / C[rib|Mono Bold|9.5|iu]";
  EXPECT_EQ(ReadAndDescribe(render::WriteRtf(doc)), expected);
}

TEST_F(RtfTest, TextThatIsNotRtfIsTakenAsPlainWindows1252) {
  QTextDocument doc;
  EXPECT_FALSE(render::ReadRtf("plain \xe9\r\nline", doc));
  EXPECT_EQ(doc.toPlainText().toStdString(), "plain \u00e9\nline");
}

TEST_F(RtfTest, ControlCharactersAreDroppedSoTheTextSurvivesASave) {
  // The writer drops control characters; a reader that kept one made a box whose text changed
  // through a save and a reload. Only tabs and line ends stay.
  const struct {
    const char* name;
    // This is a std::string and not a char pointer because the first input ends in a NUL byte; its
    // length of 11 is passed explicitly so that the NUL is kept. The literals are split after \x13
    // and \x7f because a following b, c or e would be read as another hex digit.
    std::string in;
    const char* text;
  } kCases[] = {
      {"plain text",
       std::string("a\x13"
                   "b\x7f"
                   "c\td\x01\ne\x00",
                   11),
       "abc\td\ne"},
      {"rtf escapes and raw bytes",
       "{\\rtf1 a\\'13b\\'7fc\\u31?d\x7f"
       "e\\u127?f\\tab g}",
       "abcdef\tg"},
  };
  for (const auto& c : kCases) {
    QTextDocument doc;
    render::ReadRtf(c.in, doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), c.text) << c.name;
    QTextDocument back;
    render::ReadRtf(render::WriteRtf(doc), back);
    EXPECT_EQ(back.toPlainText().toStdString(), doc.toPlainText().toStdString()) << c.name;
  }
}

TEST_F(RtfTest, DamagedRtfReadsWithoutACrash) {
  // 200000 groups are opened and only 100 closed, so a reader that called itself for each group
  // could run out of stack. The text sits in the innermost group and must still arrive.
  const std::string deep = "{\\rtf1 " + std::string(200000, '{') + "deep" + std::string(100, '}');
  // The first brace closes the document group and the others have nothing left to close; text
  // after them still counts.
  const std::string many = "{\\rtf1 " + std::string(100000, '}') + "after";
  const struct {
    std::string rtf;
    const char* text;
  } kCases[] = {
      {"{\\rtf1 {{{ open", " open"},
      {"{\\rtf1 a}}}} b", "a b"},
      {many, "after"},
      {deep, "deep"},
      {"{\\rtf1 x\\u", "x"},
      {"{\\rtf1 x\\u-", "x"},
      {"{\\rtf1 x\\u99999999999999999999 y", "x"},  // out of range; y is its stand-in
      {"{\\rtf1 x\\'4", "x"},
      {"{\\rtf1 x\\'zz", "xzz"},
      {"{\\rtf1 x\\", "x"},
      {"{\\rtf1{\\fonttbl{\\f0 Ari", ""},
      {"{\\rtf1{\\colortbl;\\red999999\\green-5;}\\cf1 c\\cf99 d\\cf-3 e", "cde"},
      {"{\\rtf1\\uc999999 \\u65 abc", "A"},
      {"{\\rtf1\\" + std::string(1000, 'x') + " t", "t"},
  };
  for (const auto& c : kCases) {
    QTextDocument doc;
    // Damage doesn't change the verdict: input that begins with {\rtf1 is reported as RTF however
    // it goes on.
    EXPECT_TRUE(render::ReadRtf(c.rtf, doc));
    // Only the first 60 characters go into the message, since some inputs are 100000 characters
    // and longer.
    EXPECT_EQ(doc.toPlainText().toStdString(), c.text) << c.rtf.substr(0, 60);
    QTextDocument again;
    render::ReadRtf(render::WriteRtf(doc), again);
    EXPECT_EQ(again.toPlainText(), doc.toPlainText()) << c.rtf.substr(0, 60);
  }
}

// A file of hundreds of thousands of paragraphs once took seconds and hundreds of MB of blocks:
// past the bound the paragraphs go on as lines of the last one, and no line is lost.
TEST_F(RtfTest, ParagraphsPastTheBoundBecomeLinesOfTheLastOne) {
  constexpr int kParagraphs = render::kRtfMaxParagraphs + 5000;
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < kParagraphs; ++i) rtf += "x\\par ";
  rtf += "end}";
  QTextDocument doc;
  ASSERT_TRUE(render::ReadRtf(rtf, doc));
  // The document starts with one paragraph and the first kRtfMaxParagraphs \par words add one
  // each, hence the + 1. The remaining 5000 add none.
  EXPECT_EQ(doc.blockCount(), render::kRtfMaxParagraphs + 1);
  const QString text = doc.toPlainText();
  EXPECT_EQ(text.count(QLatin1Char('x')), kParagraphs);
  EXPECT_TRUE(text.endsWith(QStringLiteral("end")));
  // The 5000 \par words past the bound are found again as line separators inside the last
  // paragraph.
  EXPECT_EQ(doc.lastBlock().text().count(QChar::LineSeparator), kParagraphs - render::kRtfMaxParagraphs);
}

TEST_F(RtfTest, FontSizesAreClampedToTheUsableRange) {
  // The first value doesn't fit in 32 bits and tests the parsing of the number; the second is the
  // largest 32-bit int and tests the clamp alone. Zero and negative sizes go to the minimum, not
  // to the default of 12.
  const struct {
    const char* rtf;
    double points;
  } kCases[] = {
      {"{\\rtf1\\fs999999999999 huge}", render::kRtfMaxPointSize},
      {"{\\rtf1\\fs2147483647 huge}", render::kRtfMaxPointSize},
      {"{\\rtf1\\fs0 tiny}", render::kRtfMinPointSize},
      {"{\\rtf1\\fs-40 negative}", render::kRtfMinPointSize},
  };
  for (const auto& c : kCases) {
    QTextDocument doc;
    render::ReadRtf(c.rtf, doc);
    const QTextFragment fragment = doc.begin().begin().fragment();
    // Without a valid fragment there is no format worth reading, so the test stops here.
    ASSERT_TRUE(fragment.isValid()) << c.rtf;
    EXPECT_EQ(fragment.charFormat().fontPointSize(), c.points) << c.rtf;
  }
}

}  // namespace
