// Hooks and small interfaces by which the drawing model reaches services of the libraries above
// it (settings, annotation, CAM) without linking them: the upper library implements or fills
// them at start-up. Each entry says who fills it.
#pragma once
#include <memory>
#include <string>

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
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
};

// Filled by CAM at start-up: makes empty machining attributes for CCadElement::GetMachining
// (true). Unset, elements get none.
using NewElementMachiningHook = std::unique_ptr<ElementMachining> (*)();
void SetNewElementMachiningHook(NewElementMachiningHook hook);
NewElementMachiningHook GetNewElementMachiningHook();
