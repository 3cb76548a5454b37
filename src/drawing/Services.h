// Hooks and small interfaces by which the drawing model reaches services of the libraries above
// it (settings, annotation, CAM) without linking them: the upper library implements or fills
// them at start-up. Each entry says who fills it.
#pragma once
#include <memory>
#include <string>

#include "kernel/Records.h"

// Typed access to one INI file, in the Windows dialect. The settings layer's CFileIni
// implements it; the point list reads and writes itself through it.
class IIniFile {
 public:
  virtual ~IIniFile() = default;
  virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) = 0;
  virtual double GetDouble(const std::string& section, const std::string& key, double defaultValue) = 0;
  // Integers are written "%i".
  virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
  // Reals are written "%.8lf", without the locale.
  virtual void WriteDouble(const std::string& section, const std::string& key, double value) = 0;
};

// ---- Attachments of a drawing element that upper libraries build. The element owns them and
// ---- frees, copies, writes and reads them only through these interfaces.

class CFile;

// The cached display list of an element: drawing primitives in world units expanded with the
// linetype. Annotation's CLinePattern implements it; the render context makes it on demand.
class ElementDisplayList {
 public:
  virtual ~ElementDisplayList() = default;
  // A new list filled from this one.
  virtual std::unique_ptr<ElementDisplayList> Clone() const = 0;
};

// The payload of a dimension element, types 17 to 23. Annotation's CDimLinearData,
// CDimArcLengthData, CDimOrdinateData, CDimAngularData, CDimRadialData, CDimToleranceData and
// CDimLeaderData implement it; their record (after the element's frame path) is annotation's.
class DimensionPayload {
 public:
  virtual ~DimensionPayload() = default;
  // The element type code the payload belongs to (17 to 23): an element refuses any other.
  virtual int TypeCode() const = 0;
  // A new payload of the same kind with this one's copy operation applied.
  virtual std::unique_ptr<DimensionPayload> Clone() const = 0;
  // Drops the cached display data: the generated curve (types 17 to 21) or the entries of the
  // kept display list (types 22, 23).
  virtual void FreeDisplayData() = 0;
  // Passes the element's new colour on to the generated text parts as the dimension style says.
  virtual void SetPartsColour(short colour) = 0;
  // Grows box (each side only outwards) by what the element's extents take in besides its frame:
  // the generated curve of types 17 to 21 (regenerated for the call and freed again when missing),
  // the generated parts and arrowhead of a leader (23, regenerated when missing). Annotation
  // fills it in; the default adds nothing.
  virtual void ExtendExtents(VessaBox& box) { (void)box; }
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
};

// The machining attributes of an element. CAM's CEntityMachining implements it; its record
// ("v1.00" after a leading byte 1) is CAM's.
class ElementMachining {
 public:
  virtual ~ElementMachining() = default;
  // A new attribute set filled from this one.
  virtual std::unique_ptr<ElementMachining> Clone() const = 0;
  // Clears the per-bridge work flags.
  virtual void ResetBridgeFlags() = 0;
  // Number of selected bridges (the container sums them).
  virtual int CountSelectedBridges() const { return 0; }
  // The element record writes and reads the leading byte 1 itself; Write and Read handle the
  // record after it.
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
};

// Filled by CAM at start-up: makes empty machining attributes for CCadElement::GetMachining
// (true). Unset, elements get none.
using NewElementMachiningHook = std::unique_ptr<ElementMachining> (*)();
void SetNewElementMachiningHook(NewElementMachiningHook hook);
NewElementMachiningHook GetNewElementMachiningHook();

// ---- Style tables of an element container that annotation builds: linetypes, hatch patterns,
// ---- text styles and dimension styles (CTabellaTipiLinea, CLibreriaTratteggi, CTabellaStiliTesto,
// ---- CTabellaStiliQuota). The container holds, resets and streams them only through this.

class IStyleTable {
 public:
  virtual ~IStyleTable() = default;
  virtual void RemoveAll() = 0;
  virtual int GetSize() const = 0;
  // Index of the entry of that name; -1 when absent.
  virtual int FindIndex(const std::string& name) const = 0;
  // The entry's name; for linetypes also -3 "Solid line" and -2 / -1 the by-block and by-layer
  // names; "" for anything else.
  virtual std::string GetName(int index) const = 0;
  // The table's record inside the container stream; Read is false on failure.
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
};

enum class StyleTableKind { Linetypes, HatchPatterns, TextStyles, DimensionStyles };

// Filled by annotation at start-up: makes an empty table of a kind.
using NewStyleTableHook = std::unique_ptr<IStyleTable> (*)(StyleTableKind kind);
void SetNewStyleTableHook(NewStyleTableHook hook);
// A new empty table: annotation's when its hook is installed. Without it, a placeholder that
// holds nothing, writes no bytes and reads none (a stream written so holds no style records and
// is readable only by a build without annotation: tests and in-process round trips), and whose
// linetype names are only -3 "Solid line".
std::unique_ptr<IStyleTable> NewStyleTable(StyleTableKind kind);

// Filled by annotation at start-up: an empty dimension payload of a type code (17 to 23) for the
// element record reader to read into. Unset, a dimension record cannot be read.
using NewDimensionPayloadHook = std::unique_ptr<DimensionPayload> (*)(int typeCode);
void SetNewDimensionPayloadHook(NewDimensionPayloadHook hook);
NewDimensionPayloadHook GetNewDimensionPayloadHook();
