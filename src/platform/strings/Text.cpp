// Windows-1252 conversion, locale-free numbers and a small printf-style formatter.
#include "platform/strings/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; the undefined ones map to their C1 code point
// so a round trip keeps them.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the Windows-1252 byte of cp, or -1 when there is none. ASCII and 0xA0..0xFF keep their
// value; the rest is searched in kHigh, where the index is the offset from 0x80: U+201A sits at
// index 2 and gives 0x82.
int ToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Narrows the view without copying. A carriage return is dropped at the back only, so a number cut
// from a CRLF line still parses.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // The loop variable is unsigned because a signed char would make bytes from 0x80 up negative,
  // and they would pass the ASCII test below.
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c < 0xA0)
      AppendUtf8(out, kHigh[c - 0x80]);
    else
      AppendUtf8(out, c);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length. A stray continuation byte such as 0x82
    // matches no pattern and yields 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3
    // followed by 'A' gives "?A".
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    int b = ToCp1252(cp);
    out += b < 0 ? '?' : static_cast<char>(b);
    i += len;
  }
  return out;
}

std::string FormatInt(long long v) {
  // The longest value, the minimum of long long, takes 20 characters, so the result needs no error
  // check.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FormatFixed(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  // Large enough for the longest finite value: a sign, 309 integer digits, the point and the 30
  // decimals allowed above make 341 characters.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
  return std::string(buf, r.ptr);
}

std::string FormatDouble(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  // from_chars takes a leading '-' but not a '+', so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check refuses "1.5mm" and "0,02", where parsing stops early. from_chars also reads
  // "inf" and "nan", which isfinite turns away.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Overflow is reported in ec, while "12.0" fails on the end check because parsing stops at the
  // point.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// One conversion filled from its argument; false when the argument does not suit the conversion
// (the caller then keeps the conversion as it stands).
static bool FormatArgument(char conv, int precision, const FormatArg& a, std::string& out) {
  // get_if gives null for a type the variant does not hold, so at most one of n and d is set.
  const long long* n = std::get_if<long long>(&a);
  const double* d = std::get_if<double>(&a);
  switch (conv) {
    case 's':
      if (auto* s = std::get_if<std::string>(&a)) {
        out += *s;
        return true;
      }
      return false;
    case 'i':
    case 'd':
    case 'u':
      if (!n && !d) return false;
      // A double loses its fraction towards zero: 2.9 is written as 2.
      out += FormatInt(n ? *n : static_cast<long long>(*d));
      return true;
    case 'x': {
      if (!n) return false;
      char buf[32];
      // The unsigned cast writes negative numbers in two's complement: -1 comes out as sixteen
      // f's.
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(*n), 16);
      out.append(buf, r.ptr);
      return true;
    }
    case 'c':
      if (!n) return false;
      out += static_cast<char>(*n);
      return true;
    case 'f':
    case 'g':
    case 'e': {
      if (!d && !n) return false;
      const double v = d ? *d : static_cast<double>(*n);
      // Only 'f' uses the precision, with 6 digits when none was given; 'g' and 'e' both write the
      // shortest form that reads back.
      out += conv == 'f' ? FormatFixed(v, precision < 0 ? 6 : precision) : FormatDouble(v);
      return true;
    }
    default:
      return false;
  }
}

std::string FormatPrintf(std::string_view f, const std::vector<FormatArg>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      out += f[i];
      continue;
    }
    // start keeps the position of the '%', so a conversion that cannot be filled can be copied out
    // unchanged.
    std::size_t start = i++;
    if (i < f.size() && f[i] == '%') {
      out += '%';
      continue;
    }
    // flags and width are accepted and ignored but for the precision
    while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '0' || f[i] == '#')) ++i;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
    // -1 means no precision was given, while a bare point as in "%.f" means 0.
    int precision = -1;
    if (i < f.size() && f[i] == '.') {
      precision = 0;
      ++i;
      while (i < f.size() && f[i] >= '0' && f[i] <= '9') precision = precision * 10 + (f[i++] - '0');
    }
    while (i < f.size() && (f[i] == 'l' || f[i] == 'h')) ++i;
    // The format ended inside a conversion, so its tail is copied: "50%" stays "50%".
    if (i >= f.size()) {
      out.append(f.substr(start));
      break;
    }
    char conv = f[i];
    std::string_view spec = f.substr(start, i - start + 1);
    if (next >= args.size()) {
      out.append(spec);
      continue;
    }
    // An argument that does not suit stays next in line for the following conversion: "%d %s" with
    // the single string "a" gives "%d a".
    if (FormatArgument(conv, precision, args[next], out))
      ++next;
    else
      out.append(spec);
  }
  return out;
}

}  // namespace platform
