// What the "Selected object(s) properties" dialog does, without its window: the selection sorted
// into groups by element kind (with "All selected objects" when there are several), which rows a
// group shows and whether each holds one value for the whole group, and the row protocol: the
// values the rows show, which edits count as changes, and how a change reaches every element of
// the group. The dialog shows these rows in a property tree.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCadElement;
class CStileTesto;
class CVessaCurves;

namespace docwindows::properties {

// Row keys: the key each row is inserted under and the index of a group's flags.
enum RowKey : int {
  kRowLayer = 0,
  kRowColour = 1,
  kRowLinetype = 2,
  kRowLineweight = 3,
  kRowLinetypeScale = 4,
  kRowX = 5,
  kRowY = 6,
  kRowPointType = 9,
  kRowPointSizeType = 10,
  kRowPointSize = 11,
  kRowPointSymbol = 12,
  kRowPointRotation = 13,
  kRowTextStyle = 14,
  kRowTextStyleButton = 15,
  kRowText = 16,
  kRowHatchStyle = 17,
  kRowHatchScale = 18,
  kRowHatchAngle = 19,
  kRowFillColour = 20,
  kRowFillTransparency = 21,
  kRowRadius = 22,
  kRowDiameter = 23,
  kRowCircumference = 24,
  kRowArea = 25,
  kRowRichRotation = 26,
  kRowMargin = 27,
  kRowScaleFactor = 28,
  kRowWhiteBackground = 29,
  kRowRichButton = 30,
  kRowDimStyle = 31,
  kRowDimStyleButton = 32,
  kRowToleranceButton = 33,
  kRowForcedText = 34,
  kRowMeasurement = 35,
  kRowId = 36,
  kRowVertices = 37
};
inline constexpr int kRowCount = 38;
// The group of every selected element together.
inline constexpr int kAllSelectedKey = 999;
// The value of a combo's "** VARIES **" item.
inline constexpr int kVariesItem = -99;

struct Group {
  double value = 0;  // a circle group's radius
  double length = 0, lengthSum = 0, area = 0, areaSum = 0;
  int count = 0;
  int key = 0;
  std::unique_ptr<CCadElement> reference;  // a copy of the first element; edits go here first
  std::array<bool, kRowCount> shown{}, uniform{}, changed{};
};

// 13 and 14 -> 13; 22 -> 22; other dimensions -> 17; others their type; -1 for no group.
int GroupKeyOf(const CCadElement& element);
// The group's name in the combo and the questions: "All selected objects", or the type's name
// ("Text" for 13, "Dimension" for 17, " RTF" after a rich-text box's).
std::string GroupName(int key);

// The groups of the container's selection in the order they were made, "All selected objects"
// last when there is more than one; empty without a selection.
std::vector<Group> BuildGroups(CVessaCurves& container);
// The combo's order: "All selected objects" first, then the others as made.
std::vector<int> ComboOrder(const std::vector<Group>& groups);

// What a row holds: nothing (not shown), "** VARIES **", or a definite number, index or text.
struct RowValue {
  enum class Kind { None, Varies, Number, Index, Text } kind = Kind::None;
  double number = 0;
  int index = 0;
  std::string text;
  static RowValue Varies() { return {Kind::Varies, 0, 0, {}}; }
  static RowValue Number(double v) { return {Kind::Number, v, 0, {}}; }
  static RowValue Index(int v) { return {Kind::Index, 0, v, {}}; }
  static RowValue Text(std::string t) { return {Kind::Text, 0, 0, std::move(t)}; }
};
using RowValues = std::map<int, RowValue>;

// What reading the rows needs besides the group: the container whose style tables the text style
// and dimension style rows look names up in, the local text style "Modify object(s) style...."
// edited, and the Yes/No questions asked when both a chosen and a local text style would apply
// (message id and the style's name; true for Yes; no question answers No).
struct ChangeContext {
  const CVessaCurves* container = nullptr;
  const CStileTesto* localTextStyle = nullptr;
  std::function<bool(int message, const std::string& name)> ask;
};

// The values the group's editable rows show: its reference's, or "** VARIES **" where the group
// is mixed. Geometry read-outs and buttons are not among them.
RowValues ShownValues(const Group& group);
// Reads the rows: a row is changed when it holds a definite value and the group was mixed or the
// value differs from the reference's by the row's tolerance. With apply, changed values (after
// the row's limits) go into the reference, and a text group settles between its chosen and its
// local text style. True when any row changed or a button's edit (local text style, rich text)
// is pending.
bool CollectChanges(Group& group, const RowValues& rows, bool apply, const ChangeContext* context = nullptr);
// Applies the shown group's changes to every selected element of its kind (all kinds for "All
// selected objects"), skipping elements on a locked or missing layer, and brings the other
// groups' flags up to date. True when an element changed.
bool ApplyChanges(std::vector<Group>& groups, int shown, const RowValues& rows, CVessaCurves& container,
                  const ChangeContext* context = nullptr);

}  // namespace docwindows::properties
