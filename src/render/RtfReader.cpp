// The RTF reader: a single pass over the bytes with an explicit group stack (no recursion, so
// deep nesting costs memory only up to a bound), text gathered in runs of one format and handed
// to a QTextCursor. Numbers saturate, unknown words are ignored and damaged input ends quietly.
#include "render/RtfReader.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <vector>

#include "render/RtfCodePage.h"

namespace render {
namespace {

// Groups deeper than this are counted, not stored: their content reads in the deepest stored state.
constexpr std::size_t kMaxStoredDepth = 512;
constexpr int kDefaultHalfPoints = 24;  // 12 pt, the RTF default

enum class Destination { Text, Skip, FontTable, ColourTable };

// Control characters (C0 and DEL) have no place in a box's text, only the tab does: the writer
// drops them, so a document that kept one would not read back the same after a save. Line ends
// are paragraph breaks, which each path handles before asking.
bool IsTextCharacter(QChar ch) {
  const char16_t u = ch.unicode();
  return u == '\t' || (u >= 0x20 && u != 0x7F);
}

struct GroupState {
  int font = -1;  // -1: the default font (\deffN)
  int halfPoints = kDefaultHalfPoints;
  bool bold = false, italic = false, underline = false;
  int colour = 0;  // 0: automatic
  Qt::Alignment align = Qt::AlignLeft;
  int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
  Destination destination = Destination::Text;

  void ResetCharacter() {
    font = -1;
    halfPoints = kDefaultHalfPoints;
    bold = italic = underline = false;
    colour = 0;
  }
};

// Destinations whose content is not text of the box (document information, pictures, styles...).
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {"stylesheet",
                                                  "info",
                                                  "pict",
                                                  "header",
                                                  "footer",
                                                  "headerl",
                                                  "headerr",
                                                  "headerf",
                                                  "footerl",
                                                  "footerr",
                                                  "footerf",
                                                  "footnote",
                                                  "listtable",
                                                  "listoverridetable",
                                                  "rsidtbl",
                                                  "generator",
                                                  "xmlnstbl",
                                                  "themedata",
                                                  "colorschememapping",
                                                  "latentstyles",
                                                  "datastore",
                                                  "object",
                                                  "fldinst",
                                                  "filetbl",
                                                  "revtbl",
                                                  "author",
                                                  "operator",
                                                  "title",
                                                  "subject",
                                                  "comment",
                                                  "bkmkstart",
                                                  "bkmkend",
                                                  "nonshppict",
                                                  "shp",
                                                  "pn",
                                                  "pntext",
                                                  "private"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

class Reader {
 public:
  Reader(std::string_view rtf, QTextDocument& doc) : in_(rtf), cursor_(&doc) {}

  void Run() {
    stack_.push_back(GroupState{});
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
      } else if (c == '\\') {
        ControlWord();
      } else if (c == '\r' || c == '\n') {
        // Line ends in RTF source are layout of the file, not of the text.
      } else {
        Character(Cp1252Char(static_cast<unsigned char>(c)));
      }
    }
    Flush();
    // The last paragraph has no mark: it keeps the alignment its text was written under, even
    // though the closing braces have since restored the outer one.
    SetBlockAlignment(lastAlign_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenGroup() {
    Flush();
    pendingStar_ = false;
    skipCount_ = 0;
    if (stack_.size() < kMaxStoredDepth)
      stack_.push_back(State());
    else
      ++overflowDepth_;
  }

  void CloseGroup() {
    Flush();
    skipCount_ = 0;
    if (overflowDepth_ > 0)
      --overflowDepth_;
    else if (stack_.size() > 1)
      stack_.pop_back();
    // A surplus closing brace is ignored: the text after it still reads.
  }

  // Signed number after a control word, saturated to 32 bits; has is false without digits.
  int ReadNumber(bool& has) {
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    std::int64_t value = 0;
    has = false;
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
      has = true;
      value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), INT32_MAX);
      ++pos_;
    }
    return static_cast<int>(negative ? -value : value);
  }

  void ControlWord() {
    if (pos_ >= in_.size()) return;
    const char first = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(first))) {
      ++pos_;
      ControlSymbol(first);
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    // Longer words are not RTF; only the first 32 letters are looked at.
    const std::string_view word = in_.substr(start, std::min<std::size_t>(pos_ - start, 32));
    bool has = false;
    const int value = ReadNumber(has);
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    Word(word, has, value);
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(QChar(c));
        break;
      case '~':
        Character(QChar(0x00A0));
        break;
      case '_':
        Character(QChar(0x2011));
        break;
      case '*':
        pendingStar_ = true;
        break;
      case '\'': {
        int byte = 0, digits = 0;
        while (digits < 2 && pos_ < in_.size() && std::isxdigit(static_cast<unsigned char>(in_[pos_]))) {
          const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(in_[pos_++])));
          byte = byte * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
          ++digits;
        }
        if (digits == 2) Character(Cp1252Char(static_cast<unsigned char>(byte)));
        break;
      }
      case '\r':
      case '\n':
        Paragraph();
        break;
      default:
        break;  // \- optional hyphen, \: and the rest show nothing
    }
  }

  void Word(std::string_view word, bool has, int value) {
    GroupState& s = State();
    const bool on = !has || value != 0;
    if (pendingStar_) {
      pendingStar_ = false;
      // An ignorable destination this reader does not know: its whole group is skipped.
      Flush();
      s.destination = Destination::Skip;
      return;
    }
    if (word == "u") {
      if (!has) return;
      // Signed 16-bit in the file; negative values stand for the upper half.
      const int unit = value < 0 ? value + 65536 : value;
      if (unit >= 0 && unit <= 0xFFFF) Character(QChar(static_cast<char16_t>(unit)));
      skipCount_ = s.unicodeSkip;
      return;
    }
    skipCount_ = 0;
    if (word == "fonttbl") {
      s.destination = Destination::FontTable;
    } else if (word == "colortbl") {
      s.destination = Destination::ColourTable;
    } else if (IsSkippedDestination(word)) {
      s.destination = Destination::Skip;
    } else if (word == "deff") {
      if (has) defaultFont_ = value;
    } else if (word == "f") {
      if (s.destination == Destination::FontTable) {
        tableFont_ = value;
        tableName_.clear();
      } else if (has) {
        Flush();
        s.font = value;
      }
    } else if (word == "red" || word == "green" || word == "blue") {
      const int v = std::clamp(value, 0, 255);
      (word == "red" ? red_ : word == "green" ? green_ : blue_) = v;
      colourGiven_ = true;
    } else if (CharacterWord(s, word, has, value, on)) {
      // a character format changed
    } else if (word == "pard" || word == "ql" || word == "qc" || word == "qr" || word == "qj") {
      s.align = word == "qc"   ? Qt::AlignHCenter
                : word == "qr" ? Qt::AlignRight
                : word == "qj" ? Qt::AlignJustify
                               : Qt::AlignLeft;
      if (s.destination == Destination::Text) lastAlign_ = s.align;
    } else if (word == "uc") {
      s.unicodeSkip = std::clamp(value, 0, 16);
    } else if (word == "par" || word == "page" || word == "row") {
      Paragraph();
    } else if (const char16_t symbol = SymbolWord(word)) {
      Character(QChar(symbol));
    }
  }

  // The words that set a character format; false for any other word.
  bool CharacterWord(GroupState& s, std::string_view word, bool has, int value, bool on) {
    if (word == "fs") {
      Flush();
      const int lowest = static_cast<int>(kRtfMinPointSize * 2), highest = static_cast<int>(kRtfMaxPointSize * 2);
      s.halfPoints = has ? std::clamp(value, lowest, highest) : kDefaultHalfPoints;
    } else if (word == "b") {
      Flush();
      s.bold = on;
    } else if (word == "i") {
      Flush();
      s.italic = on;
    } else if (word == "ul") {
      Flush();
      s.underline = on;
    } else if (word == "ulnone") {
      Flush();
      s.underline = false;
    } else if (word == "cf") {
      Flush();
      s.colour = std::max(value, 0);
    } else if (word == "plain") {
      Flush();
      s.ResetCharacter();
    } else {
      return false;
    }
    return true;
  }

  // The character a word stands for, or 0.
  static char16_t SymbolWord(std::string_view word) {
    static constexpr std::pair<std::string_view, char16_t> kSymbols[] = {
        {"line", static_cast<char16_t>(QChar::LineSeparator)},
        {"tab", u'\t'},
        {"cell", u'\t'},
        {"emdash", u'\u2014'},
        {"endash", u'\u2013'},
        {"bullet", u'\u2022'},
        {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'},
        {"rdblquote", u'\u201D'},
    };
    for (const auto& [name, symbol] : kSymbols)
      if (name == word) return symbol;
    return 0;
  }

  void Character(QChar ch) {
    if (skipCount_ > 0) {
      --skipCount_;  // the plain-text stand-in of the \uN before it
      return;
    }
    GroupState& s = State();
    switch (s.destination) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        if (ch == ';') {
          if (tableFont_ >= 0) fonts_[tableFont_] = tableName_.trimmed();
          tableFont_ = -1;
          tableName_.clear();
        } else if (tableName_.size() < 256) {
          tableName_ += ch;
        }
        return;
      case Destination::ColourTable:
        if (ch == ';') {
          colours_.push_back(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
          red_ = green_ = blue_ = 0;
          colourGiven_ = false;
        }
        return;
      case Destination::Text:
        break;
    }
    if (!IsTextCharacter(ch)) return;
    if (!pending_.isEmpty() && !SameFormat(pendingState_, s)) Flush();
    if (pending_.isEmpty()) pendingState_ = s;
    pending_ += ch;
    lastAlign_ = s.align;
  }

  static bool SameFormat(const GroupState& a, const GroupState& b) {
    return a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.colour == b.colour;
  }

  QTextCharFormat Format(const GroupState& s) const {
    QTextCharFormat f;
    const int font = s.font >= 0 ? s.font : defaultFont_;
    if (const auto it = fonts_.find(font); it != fonts_.end() && !it->second.isEmpty())
      f.setFontFamilies(QStringList{it->second});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    if (s.colour > 0 && static_cast<std::size_t>(s.colour) < colours_.size() && colours_[s.colour].isValid())
      f.setForeground(colours_[s.colour]);
    return f;
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, Format(pendingState_));
    pending_.clear();
  }

  void SetBlockAlignment(Qt::Alignment align) {
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(align);
    cursor_.setBlockFormat(block);
  }

  void Paragraph() {
    if (State().destination != Destination::Text) return;
    // Past the paragraph bound the text goes on in the last paragraph, one line each: a block
    // costs far more than a character, and a forged file can hold hundreds of thousands.
    if (paragraphs_ >= kRtfMaxParagraphs) {
      if (!pending_.isEmpty() && !SameFormat(pendingState_, State())) Flush();
      if (pending_.isEmpty()) pendingState_ = State();
      pending_ += QChar::LineSeparator;
      return;
    }
    ++paragraphs_;
    Flush();
    SetBlockAlignment(State().align);
    lastAlign_ = State().align;
    // The new paragraph starts with the current character format, so an empty one keeps its size.
    cursor_.insertBlock(cursor_.blockFormat(), Format(State()));
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  QTextCursor cursor_;
  std::vector<GroupState> stack_;
  std::size_t overflowDepth_ = 0;
  bool pendingStar_ = false;
  Qt::Alignment lastAlign_ = Qt::AlignLeft;
  int skipCount_ = 0;
  int paragraphs_ = 0;
  QString pending_;
  GroupState pendingState_;
  int defaultFont_ = 0;
  std::map<int, QString> fonts_;
  int tableFont_ = -1;
  QString tableName_;
  std::vector<QColor> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourGiven_ = false;
};

}  // namespace

bool ReadRtf(std::string_view rtf, QTextDocument& doc) {
  doc.clear();
  if (!rtf.starts_with("{\\rtf")) {
    QString plain;
    for (char c : rtf) {
      const QChar ch = Cp1252Char(static_cast<unsigned char>(c));
      if (c == '\n' || IsTextCharacter(ch)) plain += ch;
    }
    doc.setPlainText(plain);
    return false;
  }
  Reader(rtf, doc).Run();
  return true;
}

}  // namespace render
