// Attribute payload (type 26): a named text field of a block (tag, prompt, entered value and how
// it is shown), laid out like a single-line text; the record the element stores after its frame
// path, and the locale-free date reading and writing that format-3 attributes show.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "drawing/text/StileTesto.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CFile;
class CMatrice2D;
class CVessaCurves;

struct CAttributeData {
  std::string tag;     // the attribute's name; shown when no value is set
  std::string prompt;  // the question the input dialog asks
  std::string value;
  std::uint8_t valueSet = 0;   // 1 when value holds an entered value
  std::uint8_t hidden = 0;     // 1: the block reference does not show it
  std::uint8_t preset = 0;     // 1: the input dialog does not ask for it
  std::uint8_t flag4 = 0;      // stored and copied
  std::uint8_t flag5 = 0;      // stored and copied
  std::int16_t format = 0;     // 2 shows "0", 3 a date; other values the value as entered
  std::int16_t option = 0;     // stored and copied
  CPunto2D position;           // insertion point of the text (flag 1)
  CPunto2D basePoint;          // computed by the text layout
  double angle = 0;            // radians
  double textWidth = 0;        // computed by the text layout
  std::int32_t alignment = 0;  // single-line text alignment code
  CStileTesto textStyle;

  // The record after the element's frame path.
  void Write(CFile& f) const;
  // False when the data ends early or the text style refuses its version.
  bool Read(CFile& f);
};

// What CCadElement::SetAttribute takes (valueSet, flag4 and basePoint are not among them: they
// keep the payload's values).
struct CAttributeProperties {
  std::string tag;
  std::string prompt;
  std::string value;
  std::uint8_t hidden = 0;
  std::uint8_t preset = 0;
  std::uint8_t flag5 = 0;
  std::int16_t format = 0;
  std::int16_t option = 0;
  CPunto2D position;
  double angle = 0;      // radians
  double textWidth = 0;  // drawing units
  double height = 0;     // below 1e-7: the default text height
  std::int32_t alignment = 0;
  CStileTesto textStyle;
};

// The text a block reference shows for the attribute: "" when hidden; the tag without a value;
// "0" for format 2; for format 3 the value read as a US-English date and written in the
// program's date format (the value as entered when it is no such date).
std::string AttributeDisplayText(const CAttributeData& attribute);

// A calendar date; no time of day is shown.
struct CivilDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};
// Reads a date as US English writes it, never through the machine's locale: "7/4/2023",
// "07-04-23" (years below 30 are 20xx, others 19xx), "July 4, 2023", "Jul 4 2023", "4 July 2023"
// and the ISO form "2023-07-04", with an optional time after it that is ignored. Empty for
// anything else or an impossible date (2/30).
std::optional<CivilDate> ParseDateUS(const std::string& text);
// strftime-style formatting with English month and day names whatever the locale: %B %b %d %e %m
// %Y %y %A %a %%; any other character is copied.
std::string FormatDate(const CivilDate& date, const std::string& format);
// The program's date format, set at start-up; "%B %d, %Y " (with its trailing blank) until then.
const std::string& GetProgramDateFormat();
void SetProgramDateFormat(const std::string& format);

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WriteAttributeRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadAttributeRecord(CCadElement& element, CFile& f);

// Per-element transform of the payload: position and angle follow the matrix and the text is laid
// out again (fallback element transform and editing's routines).
void TransformAttributePayload(CCadElement& element, const CMatrice2D& matrix);
