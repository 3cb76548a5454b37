// Dates of format-3 attributes, read as US English writes them and written in the program's date
// format with English names. Neither step goes near the C library's locale: a desktop session
// switches it to the user's language, which would turn "July" into "Juli" or read 4/7 as 7 April.
#include <array>
#include <string_view>
#include <vector>

#include "drawing/payloads/blocks/AttributeData.h"

namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

std::string g_dateFormat = "%B %d, %Y ";

// ASCII classes: the <cctype> ones follow the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ToLower(c);
  return out;
}

// 1..12 for a full or three-letter English month name ("Sept" too), 0 otherwise.
int MonthOfName(std::string_view word) {
  const std::string w = Lower(word);
  for (int i = 0; i < 12; ++i) {
    const std::string full = Lower(kMonths[static_cast<std::size_t>(i)]);
    if (w == full || w == full.substr(0, 3) || (i == 8 && w == "sept")) return i + 1;
  }
  return 0;
}

bool IsWeekdayName(std::string_view word) {
  const std::string w = Lower(word);
  for (const char* d : kWeekdays) {
    const std::string full = Lower(d);
    if (w == full || w == full.substr(0, 3)) return true;
  }
  return false;
}

struct Token {
  bool number;
  std::string text;
};

// 0 = Sunday (Sakamoto's method).
int Weekday(int y, int m, int d) {
  static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

std::string TwoDigits(int v) {
  return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}

}  // namespace

std::optional<CivilDate> ParseDateUS(const std::string& input) {
  std::string_view text(input);
  // A time of day after the date is ignored: cut at the number that precedes the first colon.
  if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    std::size_t start = colon;
    while (start > 0 && IsDigit(text[start - 1])) --start;
    text = text.substr(0, start);
  }
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsDigit(c) || IsAlpha(c)) {
      const bool number = IsDigit(c);
      std::size_t j = i;
      while (j < text.size() && (number ? IsDigit(text[j]) : IsAlpha(text[j]))) ++j;
      Token t{number, std::string(text.substr(i, j - i))};
      // A weekday name and a time's AM / PM add nothing to the date.
      const std::string w = Lower(t.text);
      if (number || !(IsWeekdayName(t.text) || w == "am" || w == "pm")) tokens.push_back(std::move(t));
      i = j;
    } else if (c == ' ' || c == ',' || c == '/' || c == '-' || c == '.' || c == '\t') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (tokens.size() != 3) return std::nullopt;
  for (const Token& t : tokens)
    if (t.number && t.text.size() > 4) return std::nullopt;

  CivilDate date;
  int yearDigits = 0;
  auto number = [](const Token& t) { return std::stoi(t.text); };
  if (tokens[0].number && tokens[1].number && tokens[2].number) {
    if (tokens[0].text.size() == 4) {  // ISO: year first
      date = {number(tokens[0]), number(tokens[1]), number(tokens[2])};
      yearDigits = 4;
    } else {  // US: month, day, year
      date = {number(tokens[2]), number(tokens[0]), number(tokens[1])};
      yearDigits = static_cast<int>(tokens[2].text.size());
    }
  } else if (!tokens[0].number && tokens[1].number && tokens[2].number) {  // July 4, 2023
    date = {number(tokens[2]), MonthOfName(tokens[0].text), number(tokens[1])};
    yearDigits = static_cast<int>(tokens[2].text.size());
  } else if (tokens[0].number && !tokens[1].number && tokens[2].number) {  // 4 July 2023
    date = {number(tokens[2]), MonthOfName(tokens[1].text), number(tokens[0])};
    yearDigits = static_cast<int>(tokens[2].text.size());
  } else {
    return std::nullopt;
  }
  // Two-digit years: 00..29 are this century, 30..99 the last one.
  if (yearDigits <= 2)
    date.year += date.year < 30 ? 2000 : 1900;
  else if (yearDigits == 3)
    return std::nullopt;
  if (date.year < 100 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

std::string FormatDate(const CivilDate& date, const std::string& format) {
  std::string out;
  const bool valid = date.month >= 1 && date.month <= 12;
  const std::string month = valid ? kMonths[static_cast<std::size_t>(date.month - 1)] : std::string();
  const std::string weekday =
      valid ? kWeekdays[static_cast<std::size_t>(Weekday(date.year, date.month, date.day))] : "";
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    switch (format[++i]) {
      case 'B':
        out += month;
        break;
      case 'b':
        out += month.substr(0, 3);
        break;
      case 'A':
        out += weekday;
        break;
      case 'a':
        out += weekday.substr(0, 3);
        break;
      case 'd':
        out += TwoDigits(date.day);
        break;
      case 'e':
        out += (date.day < 10 ? " " : "") + std::to_string(date.day);
        break;
      case 'm':
        out += TwoDigits(date.month);
        break;
      case 'Y':
        out += std::to_string(date.year);
        break;
      case 'y':
        out += TwoDigits(date.year % 100);
        break;
      case '%':
        out += '%';
        break;
      default:
        out += '%';
        out += format[i];
        break;
    }
  }
  return out;
}

const std::string& GetProgramDateFormat() { return g_dateFormat; }
void SetProgramDateFormat(const std::string& format) { g_dateFormat = format; }
