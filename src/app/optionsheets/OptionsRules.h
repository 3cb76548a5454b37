// What the CAD and CAM options pages store from their controls: the halved pixel sizes with their
// minimums, the other bounds, and each page's fields in order with their control ids, labels and
// options. The page widgets only show these tables.
#pragma once
#include <string>
#include <vector>

#include "settings/options/OpzioniGlobali.h"

namespace optionsheets {

// How a whole-number edit shows and stores its option.
enum class IntRule {
  Halved,     // shown doubled, stored halved (towards zero) and pulled up to the minimum
  AtLeast,    // stored as typed, pulled up to the minimum
  Unbounded,  // stored as typed
};

struct IntField {
  int controlId;
  const char* label;
  int COpzioniGlobali::*option;
  IntRule rule;
  int minimum = 0;
};
// The value the edit shows for the stored one, and the value stored for the typed one.
int ShownValue(const IntField& field, int stored);
int StoredValue(const IntField& field, int typed);

// Real edits: the font height is stored truncated to a whole number (an int option); the default
// text height as read.
inline constexpr int kHeightDecimals = 2;
inline constexpr int kLinePatternDecimals = 4;
int StoredFontHeight(double typed);

struct CheckField {
  int controlId;
  const char* label;
  int COpzioniGlobali::*option;
};
struct ColourField {
  int controlId;
  const char* label;
  int COpzioniGlobali::*option;
};
// A combo of fixed rows whose option is the row index.
struct ChoiceField {
  int controlId;
  const char* label;
  int COpzioniGlobali::*option;
};

// A value a page's Reset writes.
struct ResetValue {
  int COpzioniGlobali::*option;
  int value;
};

// The controls of one page in their order on the page.
struct PageTable {
  int templateId;
  const char* caption;
  std::vector<ColourField> colours;
  std::vector<IntField> integers;
  std::vector<CheckField> checks;
  std::vector<ChoiceField> choices;
  std::vector<ResetValue> reset;  // empty: the page has no Reset button
};

// The pages of each sheet in the order they are added.
std::vector<PageTable> CadPages();
std::vector<PageTable> CamPages();

// Writes a page's reset values into the options.
void ResetPage(const PageTable& page, COpzioniGlobali& options);

// The material block transparency list and the row that a stored value selects: the first row
// beginning with the value written in decimal, -1 when none does.
const std::vector<std::string>& TransparencyRows();
int TransparencyRow(int stored);
// The rows of the toolpath display combos.
const std::vector<std::string>& ToolpathShowRows();
// The font style rows "Normal", "Bold", "Italic", "Bold Italic".
std::vector<std::string> FontStyleRows();

// The global line-pattern length as stored from the "More....." page.
inline constexpr double kMinLinePatternLength = 0.01;
double StoredLinePatternLength(double typed);

// Page template ids of the pages with special controls.
inline constexpr int kCadViewPage = 540;
inline constexpr int kCadMorePage = 537;
inline constexpr int kCamViewPage = 508;
inline constexpr int kCamMorePage = 511;
inline constexpr int kResetButtonId = 1336;

}  // namespace optionsheets
