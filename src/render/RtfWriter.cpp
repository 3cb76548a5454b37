// The RTF writer: gathers the fonts and colours the runs use into the two tables, then writes
// each paragraph with its alignment and each run with its full character format, so that every
// run reads back the same whatever came before it.
#include "render/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <vector>

#include "render/RtfCodePage.h"

namespace render {
namespace {

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& doc) {
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return doc.defaultFont().family();
}

// Index of value in list, appended when missing.
template <typename T>
int IndexOf(std::vector<T>& list, const T& value) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i);
  list.push_back(value);
  return static_cast<int>(list.size() - 1);
}

void AppendEscaped(std::string& out, const QString& text) {
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\t') {
      out += "\\tab ";
    } else if (u == QChar::LineSeparator) {
      out += "\\line ";
    } else if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else if (u < 0x20 || u == 0x7F) {
      // Other control characters have no place in the text.
    } else if (const auto byte = Cp1252Byte(ch); byte && *byte != '?') {
      static const char kHex[] = "0123456789abcdef";
      out += "\\'";
      out += kHex[*byte >> 4];
      out += kHex[*byte & 15];
    } else {
      // RTF numbers are signed 16-bit; '?' stands in for readers without Unicode.
      out += "\\u" + std::to_string(u > 32767 ? int(u) - 65536 : int(u)) + "?";
    }
  }
}

const char* AlignmentWord(Qt::Alignment align) {
  const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter) return "\\qc";
  if (h & Qt::AlignJustify) return "\\qj";
  if (h & (Qt::AlignRight | Qt::AlignTrailing)) return "\\qr";
  return "\\ql";
}

}  // namespace

std::string WriteRtf(const QTextDocument& doc) {
  std::vector<QString> fonts;
  std::vector<QColor> colours;
  const auto runFormat = [&](const QTextCharFormat& f) {
    std::string run = "\\plain\\f" + std::to_string(IndexOf(fonts, FamilyOf(f, doc)));
    double points = f.fontPointSize();
    if (!(points > 0)) points = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
    run += "\\fs" + std::to_string(std::lround(points * 2));
    if (f.fontWeight() > QFont::Medium) run += "\\b";
    if (f.fontItalic()) run += "\\i";
    if (f.fontUnderline()) run += "\\ul";
    if (f.hasProperty(QTextFormat::ForegroundBrush)) {
      const QColor c = f.foreground().color().toRgb();
      run += "\\cf" + std::to_string(IndexOf(colours, QColor(c.red(), c.green(), c.blue())) + 1);
    }
    return run + " ";
  };

  std::string body;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block != doc.begin()) body += "\\par\n";
    body += "\\pard";
    body += AlignmentWord(block.blockFormat().alignment());
    bool wroteRun = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      body += runFormat(fragment.charFormat());
      AppendEscaped(body, fragment.text());
      wroteRun = true;
    }
    // An empty paragraph keeps its character format, and with it its line height.
    if (!wroteRun) body += runFormat(block.charFormat());
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil ";
    QString name = fonts[i];
    name.remove(';');  // the name ends at the first ';'
    AppendEscaped(out, name);
    out += ";}";
  }
  out += "}{\\colortbl;";
  for (const QColor& c : colours)
    out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
           std::to_string(c.blue()) + ";";
  out += "}\n" + body + "}";
  return out;
}

}  // namespace render
