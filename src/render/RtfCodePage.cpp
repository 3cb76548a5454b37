// Windows-1252 tables for the RTF reader and writer, derived from the platform's conversion so
// that the program has one definition of the code page.
#include "render/RtfCodePage.h"

#include <QHash>
#include <QString>
#include <array>
#include <string>

#include "platform/strings/Text.h"

namespace render {
namespace {

struct Tables {
  std::array<QChar, 256> chars{};
  QHash<char16_t, unsigned char> bytes;
  Tables() {
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      const QString s = QString::fromStdString(platform::Cp1252ToUtf8(one));
      chars[b] = s.size() == 1 ? s[0] : QChar('?');
      if (s.size() == 1 && !bytes.contains(s[0].unicode())) bytes.insert(s[0].unicode(), static_cast<unsigned char>(b));
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

QChar Cp1252Char(unsigned char byte) { return GetTables().chars[byte]; }

std::optional<unsigned char> Cp1252Byte(QChar ch) {
  const auto& bytes = GetTables().bytes;
  const auto it = bytes.find(ch.unicode());
  if (it == bytes.end()) return std::nullopt;
  return *it;
}

}  // namespace render
