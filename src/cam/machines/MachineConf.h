// CMachineConf: a machine configuration (".con"): the machining file's description and
// extension, units, line numbering, the start, end and tool-change texts, one template per kind
// of move, drilling and compensation texts and the variable formats, read line by line.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "cam/machines/MachineVariables.h"

class CMachineConf {
 public:
  CMachineConf();
  CMachineConf(const CMachineConf&) = delete;
  CMachineConf& operator=(const CMachineConf&) = delete;

  // Reads the file at path. 1 when it was read and DESCRIPTION, FILE_EXTENSION and
  // FEED_RATE_MOVE were present; 0 after the message naming the file (and the keyword or line).
  int Load(const std::filesystem::path& path);
  // The same over the file's bytes (path names it in messages).
  int LoadText(const std::string& bytes, const std::string& path);
  void Reset();
  // One line: comment, or handed to the first keyword that takes it (lineNumber for messages).
  void DispatchKeyword(const std::string& line, int lineNumber = 0);
  // True, and the value in line, when line is keyword's ("KEYWORD = value", any case).
  static bool ParseValue(std::string& line, const std::string& keyword);
  // Expands the code tokens [1] .. [255] of an END_OF_LINE value.
  void ParseTemplateLine(std::string& text, std::size_t position = 0, int tokenCount = 0);
  bool CheckRequired(const std::string& keyword, const std::string& path, const std::string& value);
  void UpdateUnitFactor();

  // The 12 move templates, in keyword order.
  enum Move {
    kFeed,
    kFirstFeed,
    kRapid,
    kFirstRapid,
    kFirstPlunge,
    kPlunge,
    kRetract,
    kCwArc,
    kFirstCwArc,
    kCcwArc,
    kFirstCcwArc,
    kFeedRateChange,
    kMoveCount
  };

  int inchDrawing = 0;  // set by the owner: the drawing's lengths are inches
  double unitFactor = 1.0;
  std::string description;
  std::string fileExtension;
  int machineUnits = 0;  // 0 millimetres, 1 inches
  double lineNumberStart = 10;
  double lineNumberIncrement = 2;
  double lineNumberMaximum = 999999;
  double rapidFeedRate = -1;
  std::string endOfLine;
  std::vector<std::string> startLines;
  std::string moves[kMoveCount];
  std::vector<std::string> toolChangeLines;
  std::vector<std::string> endLines;
  int maxSegmentLines = 1000000;
  double minArcLength = 0.01;
  std::vector<std::string> drillBankOn, drillBankOff, drillList, drillChange, drillChangeX, drillChangeY;
  std::vector<std::string> rotaryAIndex;
  std::string compensationLeft, compensationRight, compensationOff;
  CMachineVariableMap variables;

 private:
  void SetFileExtension(const std::string& value, int lineNumber);
  std::string path_;  // of the file being read, for messages
  bool badExtension_ = false;
};

namespace cam {
// A number as the C conversion reads it: its leading part, 0 when there is none.
double LeadingNumber(const std::string& text);
// An extension of 1 to kMaxFileExtensionLength letters, digits or underscores.
bool IsSafeFileExtension(const std::string& text);
}  // namespace cam
