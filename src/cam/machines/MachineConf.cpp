// Reading a machine configuration: comments, the keyword table tried in its order (a prefix test,
// so DRILLCHANGE refuses a DRILLCHANGE_X line by the "=" test), the required keywords, the
// templates filled from each other and the END_OF_LINE codes.
#include "cam/machines/MachineConf.h"

#include <cctype>
#include <charconv>
#include <functional>

#include "cam/CamUnits.h"
#include "cam/io/CamFiles.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace cam {

// std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over here and
// a minus is applied at the end. What follows the number is ignored: " -12.5 mm" gives -12.5. Text
// without a number, or one too large for a double such as 1e999, gives 0.
double LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data() + i) return 0;
  return negative ? -value : value;
}

// The test goes byte by byte, so a dot, a space or a path separator refuses the whole text; an
// empty one is refused too.
bool IsSafeFileExtension(const std::string& text) {
  if (text.empty() || text.size() > kMaxFileExtensionLength) return false;
  for (char ch : text)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

}  // namespace cam

namespace machineconf {

void ShowError(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

using Handler = std::function<void(CMachineConf&, const std::string& value, int line)>;
// A null store marks the row that DispatchKeyword passes to SetFileExtension itself, since that
// member is private and a handler here could not call it.
struct Keyword {
  const char* keyword;
  Handler store;
};

// A repeated keyword replaces the earlier value, where List keeps every line in file order.
Handler Text(std::string CMachineConf::*member) {
  return [member](CMachineConf& c, const std::string& v, int) { c.*member = v; };
}
Handler List(std::vector<std::string> CMachineConf::*member) {
  return [member](CMachineConf& c, const std::string& v, int) { (c.*member).push_back(v); };
}
// A value without a leading number stores 0; it does not leave the default from Reset in place.
Handler Number(double CMachineConf::*member) {
  return [member](CMachineConf& c, const std::string& v, int) { c.*member = cam::LeadingNumber(v); };
}
Handler MoveTemplate(int which) {
  return [which](CMachineConf& c, const std::string& v, int) { c.moves[which] = v; };
}

// Long function: the keyword table, one row a keyword in the order they are tried.
const std::vector<Keyword>& Keywords() {
  using C = CMachineConf;
  // Built on the first call and shared by every configuration, which works because each handler
  // gets the configuration as an argument and keeps none itself.
  static const std::vector<Keyword> table = {
      {"DESCRIPTION", Text(&C::description)},
      {"UNITS",
       [](C& c, const std::string& v, int) {
         std::string u = v;
         for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         // Any other unit name leaves machineUnits as it was, which is millimetres after a Reset.
         if (u == "MM") c.machineUnits = 0;
         if (u == "INCH") c.machineUnits = 1;
       }},
      {"FILE_EXTENSION", nullptr},  // CMachineConf::SetFileExtension
      {"LINE_NUM_START", Number(&C::lineNumberStart)},
      {"LINE_NUM_INCREMENT", Number(&C::lineNumberIncrement)},
      {"LINE_NUM_MAXIMUM", Number(&C::lineNumberMaximum)},
      {"RAPID_FEED_RATE",
       [](C& c, const std::string& v, int) {
         c.rapidFeedRate = cam::LeadingNumber(v);
         // Stored without the unit factor, which is not settled until LoadText has read its last
         // line.
         c.variables.SetNumber("FR", c.rapidFeedRate, false);
       }},
      {"END_OF_LINE",
       [](C& c, const std::string& v, int) {
         c.endOfLine = v;
         // Codes are expanded at load because the line end is appended to the output as it stands,
         // without passing through a TemplateLine: "[13][10]" becomes the two bytes CR LF.
         c.ParseTemplateLine(c.endOfLine);
       }},
      {"FORMAT", [](C& c, const std::string& v, int) { c.variables.SetFormat(v); }},
      {"START", List(&C::startLines)},
      {"FEED_RATE_MOVE", MoveTemplate(C::kFeed)},
      {"FIRST_FEED_RATE_MOVE", MoveTemplate(C::kFirstFeed)},
      {"RAPID_RATE_MOVE", MoveTemplate(C::kRapid)},
      {"FIRST_RAPID_RATE_MOVE", MoveTemplate(C::kFirstRapid)},
      {"FIRST_PLUNGE_RATE_MOVE", MoveTemplate(C::kFirstPlunge)},
      {"PLUNGE_RATE_MOVE", MoveTemplate(C::kPlunge)},
      {"RETRACT_MOVE", MoveTemplate(C::kRetract)},
      {"CW_ARC_MOVE", MoveTemplate(C::kCwArc)},
      {"FIRST_CW_ARC_MOVE", MoveTemplate(C::kFirstCwArc)},
      {"CCW_ARC_MOVE", MoveTemplate(C::kCcwArc)},
      {"FIRST_CCW_ARC_MOVE", MoveTemplate(C::kFirstCcwArc)},
      {"FEED_RATE_CHANGE", MoveTemplate(C::kFeedRateChange)},
      {"TOOLCHANGE", List(&C::toolChangeLines)},
      {"END", List(&C::endLines)},
      {"MAX_SEGMENT_LINES",
       [](C& c, const std::string& v, int) {
         const double n = cam::LeadingNumber(v);
         // Limited while still a double, because converting a value outside int's range is
         // undefined: 1e12 gives 2147483647.
         c.maxSegmentLines = n >= 2147483647.0    ? 2147483647
                             : n <= -2147483648.0 ? -2147483647 - 1
                                                  : static_cast<int>(n);
       }},
      {"MIN_ARC_LENGTH", Number(&C::minArcLength)},
      {"DRILLBANK_ON", List(&C::drillBankOn)},
      {"DRILLBANK_OFF", List(&C::drillBankOff)},
      {"DRILL_LIST", List(&C::drillList)},
      {"DRILLCHANGE", List(&C::drillChange)},
      {"DRILLCHANGE_X", List(&C::drillChangeX)},
      {"DRILLCHANGE_Y", List(&C::drillChangeY)},
      {"ROTARY_A_INDEX", List(&C::rotaryAIndex)},
      {"CCOMP_LEFT", Text(&C::compensationLeft)},
      {"CCOMP_RIGHT", Text(&C::compensationRight)},
      {"CCOMP_OFF", Text(&C::compensationOff)},
  };
  return table;
}

}  // namespace machineconf

CMachineConf::CMachineConf() : variables(this) { Reset(); }

// Puts back the defaults a file may leave unset, so nothing from an earlier file carries over.
// inchDrawing is left alone because the owner sets it, and the last call works the factor out from
// it again.
void CMachineConf::Reset() {
  unitFactor = 1.0;
  description.clear();
  fileExtension.clear();
  machineUnits = 0;
  lineNumberStart = 10;
  lineNumberIncrement = 2;
  lineNumberMaximum = 999999;
  rapidFeedRate = -1;
  endOfLine.clear();
  startLines.clear();
  for (std::string& m : moves) m.clear();
  toolChangeLines.clear();
  endLines.clear();
  maxSegmentLines = 1000000;
  minArcLength = 0.01;
  for (auto* list :
       {&drillBankOn, &drillBankOff, &drillList, &drillChange, &drillChangeX, &drillChangeY, &rotaryAIndex})
    list->clear();
  compensationLeft.clear();
  compensationRight.clear();
  compensationOff.clear();
  variables.RemoveAll();
  variables.AddDefaults();
  badExtension_ = false;
  UpdateUnitFactor();
}

// The factor turns drawing lengths into machine lengths: 25.4 for an inch drawing on a millimetre
// machine, 1/25.4 the other way round, and about 1 when both are inches. Call it again after
// changing inchDrawing or machineUnits, as nothing else keeps it in step.
void CMachineConf::UpdateUnitFactor() {
  unitFactor = inchDrawing ? cam::kMillimetresPerInch : 1.0;
  if (machineUnits == 1) unitFactor *= cam::kInchesPerMillimetre;
}

// The line is rewritten only on success; a refused line stays whole. Blanks, tabs and double
// quotes are stripped from both ends of the value but kept inside it, so 'start = "G90 G17"'
// leaves G90 G17. An empty value still counts as a match.
bool CMachineConf::ParseValue(std::string& line, const std::string& keyword) {
  if (line.size() < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(keyword[i])))
      return false;
  std::size_t i = keyword.size();
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  if (i >= line.size() || line[i] != '=') return false;
  std::string value = line.substr(i + 1);
  auto trimmed = [](char ch) { return ch == ' ' || ch == '"' || ch == '\t'; };
  std::size_t b = 0, e = value.size();
  while (b < e && trimmed(value[b])) ++b;
  while (e > b && trimmed(value[e - 1])) --e;
  line = value.substr(b, e - b);
  return true;
}

void CMachineConf::ParseTemplateLine(std::string& text, std::size_t position, int tokenCount) {
  // Iterative form of the token walk: each pass looks at one token from position.
  for (;; ++tokenCount) {
    // Past the limit the text keeps the codes expanded so far and the rest stays as written.
    if (tokenCount > kMaxTemplateTokens) {
      machineconf::ShowError(platform::FormatString(platform::kStrConfTooManyTokens, {text}));
      return;
    }
    const std::size_t open = text.find('[', position);
    if (open == std::string::npos) return;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string::npos) return;
    const std::string inside = text.substr(open + 1, close - open - 1);
    const std::optional<long long> n = inside.empty() || inside[0] == '0' || inside[0] == '+' || inside[0] == ' '
                                           ? std::nullopt
                                           : platform::ParseInt(inside);
    // Comparing with the number's own spelling keeps tokens such as [013] or [13 ] as text, and
    // the range makes sure that the code fits one byte.
    if (n && *n > 0 && *n < 256 && std::to_string(*n) == inside) {
      text.replace(open, close - open + 1, 1, static_cast<char>(*n));
      // The token has shrunk to one byte, so the search goes on right after it. A bracket produced
      // by [91] is therefore not taken for the start of another token.
      position = open + 1;
    } else {
      position = close + 1;
    }
  }
}

bool CMachineConf::CheckRequired(const std::string& keyword, const std::string& path, const std::string& value) {
  if (!value.empty()) return true;
  if (keyword == "FILE_EXTENSION" && badExtension_) return false;  // its own message said why
  machineconf::ShowError(platform::FormatString(platform::kStrConfMissingKeyword, {keyword, path}));
  return false;
}

// The last FILE_EXTENSION line decides: a good one clears an earlier refusal, and a bad one drops
// an earlier good value, so that CheckRequired then fails the load.
void CMachineConf::SetFileExtension(const std::string& value, int lineNumber) {
  if (cam::IsSafeFileExtension(value)) {
    fileExtension = value;
    badExtension_ = false;
    return;
  }
  fileExtension.clear();
  badExtension_ = true;
  machineconf::ShowError(platform::FormatString(
      platform::kStrConfBadExtension, {platform::Cp1252ToUtf8(value), static_cast<long long>(lineNumber), path_}));
}

// Blank lines and lines starting with ';' are skipped, and a line no keyword takes is dropped
// without a message.
void CMachineConf::DispatchKeyword(const std::string& line, int lineNumber) {
  std::size_t b = 0;
  while (b < line.size() && std::isspace(static_cast<unsigned char>(line[b]))) ++b;
  if (b == line.size() || line[b] == ';') return;
  const std::string text = line.substr(b);
  for (const machineconf::Keyword& k : machineconf::Keywords()) {
    std::string value = text;
    if (!ParseValue(value, k.keyword)) continue;
    if (k.store)
      k.store(*this, value, lineNumber);
    else
      SetFileExtension(value, lineNumber);
    return;
  }
}

int CMachineConf::Load(const std::filesystem::path& path) {
  // Done before reading, so a file that cannot be read leaves the defaults and not the previous
  // configuration.
  Reset();
  const std::optional<std::string> bytes = cam::LoadWholeFile(path);
  if (!bytes) return 0;
  return LoadText(*bytes, path.string());
}

int CMachineConf::LoadText(const std::string& bytes, const std::string& path) {
  Reset();
  path_ = path;
  int lineNumber = 0;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    // A last line without a line break is still read; from then passes the end of the bytes and
    // the loop stops.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Counts from 1 and includes blank and comment lines, so that messages match the line shown in
    // an editor.
    DispatchKeyword(line, ++lineNumber);
    from = end + 1;
  }
  // UNITS may stand on any line, so the factor is worked out after the last one.
  UpdateUnitFactor();
  // The chain stops at the first keyword missing, so one load shows at most one of these messages.
  const bool ok = CheckRequired("DESCRIPTION", path, description) &&
                  CheckRequired("FILE_EXTENSION", path, fileExtension) &&
                  CheckRequired("FEED_RATE_MOVE", path, moves[kFeed]);
  // The order of the calls matters, as some sources are filled by earlier ones. With
  // FEED_RATE_MOVE alone, kRapid takes kFeed, kFirstRapid takes kRapid, and kRetract takes
  // kFirstRapid.
  auto fill = [this](int target, int source) {
    if (moves[target].empty()) moves[target] = moves[source];
  };
  fill(kFirstFeed, kFeed);
  fill(kRapid, kFeed);
  fill(kFirstRapid, kRapid);
  // Arcs are never filled from the feed template: an empty kCwArc or kCcwArc is how the program
  // writer's HasArcs knows to write chords instead.
  fill(kFirstCwArc, kCwArc);
  fill(kFirstCcwArc, kCcwArc);
  fill(kPlunge, kFeed);
  fill(kFirstPlunge, kFirstFeed);
  fill(kRetract, kFirstRapid);
  variables.SetNumber("N", lineNumberStart, false);
  path_.clear();
  return ok ? 1 : 0;
}
