// CTool and CToolList: a cutting tool or a tool group with its units and machining defaults, and
// the owning list of child entries that makes the tool database a tree. Their binary records are
// the ".too" file and the tools inside every toolpath record.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cam/io/CamFiles.h"

class CFile;
class CDisegno;
class CVessaCurves;
class CToolList;

// Tool shape types (type -1 is a group).
enum ToolType : std::int32_t {
  kToolGroup = -1,
  kToolBallNose = 0,
  kToolSlotDrill = 1,
  kToolRadiusedSlotDrill = 2,
  kToolVBit = 3,
  kToolRadiusedEngraving = 4,
  kToolFlatEngraving = 5,
  kToolRadiusedFlatEngraving = 6,
  kToolOgee = 7,
  kToolRomanOgee = 8,
  kToolRoundover = 9,
  kToolRaisedPanelOgee = 10,
  kToolRaisedPanelCove = 11,
  kToolRaisedPanelStraight = 12,
};
inline constexpr int kToolTypeCount = 13;

// Display units of lengths and of feed and plunge rates.
enum ToolUnits : std::int32_t { kToolUnitsMm = 0, kToolUnitsInch = 1 };
enum RateUnits : std::int32_t {
  kRateMmPerSec = 0,
  kRateMmPerMin = 1,
  kRateMPerMin = 2,
  kRateInchPerSec = 3,
  kRateInchPerMin = 4,
  kRateFtPerMin = 5,
};

// One tool (type 0..12) or one group (type below 0). Lengths in mm, rates in mm per second, the
// spindle speed in rpm, angles in degrees. A group's shape and machining values mean nothing and
// stay as constructed.
class CTool {
 public:
  CTool();
  ~CTool();
  CTool(const CTool&) = delete;
  CTool& operator=(const CTool&) = delete;

  // Every field; the child list object stays and takes deep copies of other's children. Safe
  // when other is this record's own descendant.
  void Copy(const CTool& other);
  // The record: "v1.00", name, notes, type, the two flags, the child list, three ints, fifteen
  // doubles, an int and a double (180 bytes for a new record).
  void Write(CFile& f) const;
  // Reads a record into this one. A newer version shows the version message; any failure leaves
  // the record as it was (a child list is never kept half read). depth counts the groups above.
  cam::ReadOutcome Read(CFile& f, int depth = 0);
  // selected := 0 here and in every descendant.
  void ClearSelectedFlag();
  bool IsGroup() const { return type < 0; }

  // Unit conversions of what the user sees (Edit Tool dialog).
  double MmToToolUnits(double x) const;
  double ToolUnitsToMm(double x) const;
  double MmPerSecToRateUnits(double v) const;
  double RateUnitsToMmPerSec(double v) const;

  // ---- Shape (ToolShape.cpp). Coordinates in mm: the tip centre at the origin, x away from the
  // ---- axis, y up the tool.
  // Appends the side profile (right half-profiles, then their mirrors) to the empty container
  // and recomputes its extents; nothing for a group, an unknown type, D below the shape
  // tolerance or dimensions the type's shape cannot be built from.
  void DrawShape(CVessaCurves& container) const;
  void DrawShape(CDisegno& drawing) const;
  // The cutting width at depth (mm above the tip), in mm or, with inches, in inches; 0 when the
  // tool has no profile.
  double GetCuttingWidth(double depth, bool inches) const;
  // False for a group, an undefined tool and a tool whose dimensions give no profile: such a tool
  // has no cutting width, and generation refuses it.
  bool HasValidShape() const;

  std::string name;
  std::string notes;
  std::int32_t type = kToolGroup;
  std::uint8_t expanded = 0;
  std::uint8_t selected = 0;
  std::unique_ptr<CToolList> children;
  std::int32_t number = 1;
  std::int32_t toolUnits = kToolUnitsMm;
  std::int32_t rateUnits = kRateMmPerSec;
  double stepover = 0;
  double spindleSpeed = 0;
  double feedRate = 0;
  double plungeRate = 0;
  double stepdown = 0;
  double diameter = 0;       // D
  double radius = 0;         // R: tip radius (2, 4, 6) or arc radius (7, 8, 9, 11)
  double angle = 0;          // A, degrees: included (3), half (4, 5, 6), flank (10, 12)
  double fluteLength = 0;    // C
  double flatRadius = 0;     // F
  double innerDiameter = 0;  // d
  double step = 0;           // s
  double height = 0;         // H
  double minorHeight = 0;    // h
  double reservedDouble1 = 0;
  std::int32_t reservedInt = 0;
  double reservedDouble2 = 0;
};

// The owning list of entries of one level of the tree.
class CToolList {
 public:
  CToolList();
  ~CToolList();
  CToolList(const CToolList&) = delete;
  CToolList& operator=(const CToolList&) = delete;

  int GetSize() const { return static_cast<int>(tools_.size()); }
  CTool* GetAt(int index) const;
  void RemoveAll();
  void RemoveAt(int index);
  CTool* AddNew();
  // Appends a deep copy; its index.
  int AddCopy(const CTool& tool);
  // Without append, RemoveAll first; then AddCopy of each of other's entries. Safe when other is
  // this list or lies inside it.
  void Copy(const CToolList& other, bool append);
  void ClearSelectedFlags();

  // "v1.00", a 32-bit count, the records.
  void Write(CFile& f) const;
  // Replaces the list with the one read. On any failure (a newer version, after its message;
  // data cut short; a count the bytes left cannot hold; groups nested too deep) the list stays as
  // it was: no part of a damaged tree is kept.
  cam::ReadOutcome Read(CFile& f, int depth = 0);

  // The ".too" file: the list alone. SaveToFile writes through a temporary file, so a failed
  // save leaves the old database whole; false after the file-error message.
  bool SaveToFile(const std::filesystem::path& path) const;
  // False after the file-error message, the version message or the damaged-file message naming
  // the byte; the list is then unchanged.
  bool LoadFromFile(const std::filesystem::path& path);

  // Hands the entries over (the list becomes empty) and takes others.
  std::vector<std::unique_ptr<CTool>> Release();
  void Adopt(std::vector<std::unique_ptr<CTool>> tools);

 private:
  std::vector<std::unique_ptr<CTool>> tools_;
};

namespace cam {
// The string-table name of a tool type (0..12); empty for any other.
std::string ToolTypeName(int type);
}  // namespace cam
