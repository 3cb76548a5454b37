// What an undo step needs from the libraries above the drawing model (CAM toolpaths and bridges,
// annotation's text and dimension styles) as small interfaces those libraries implement and
// install at start-up. Without them the matching parts of a step do nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCadElement;
class CFile;
class CVessaCurves;

// A text style or a dimension style held by a step (annotation's CStileTesto and dimension style).
class UndoStyle {
 public:
  virtual ~UndoStyle() = default;
  virtual std::unique_ptr<UndoStyle> Clone() const = 0;
  // CCadElement::SetTextStyle or SetDimStyle with this style.
  virtual void ApplyTo(CCadElement& element) const = 0;
};

// The CAM document's toolpath list (CToolpathList) as a kind-19 step saves and restores it.
class UndoToolpathList {
 public:
  virtual ~UndoToolpathList() = default;
  virtual void Write(CFile& f) const = 0;
  // 1 when read, 0 on failure (a newer version, damaged data).
  virtual int Read(CFile& f) = 0;
};

// Copies of the bridges of the elements a kind-18 step changes, taken before the change (CBridgeList).
class UndoBridgeList {
 public:
  virtual ~UndoBridgeList() = default;
  virtual void Write(CFile& f) const = 0;
};

// Services filled by CAM and annotation; every default does nothing.
class UndoServices {
 public:
  virtual ~UndoServices() = default;
  // The application's trace log (AddTraceLine); the step appends "COMPRIMI_UNDO" to it.
  virtual void AddTraceLine(const std::string& text) { (void)text; }
  // Removes the element's generated toolpaths of all three stages (before its record is taken).
  virtual void RemoveElementToolpaths(CCadElement& element) { (void)element; }
  // Writes one bridge list holding a copy of every bridge of the elements, each stamped with its
  // element's id and the two values of the list it came from.
  virtual void WriteBridges(const std::vector<CCadElement*>& elements, CFile& f) { (void)elements, (void)f; }
  // Deletes the element's bridges and its toolpaths of the second and third stages.
  virtual void ClearBridges(CCadElement& element) { (void)element; }
  // Reads a bridge list and adds a copy of each bridge to the element of the id it carries.
  // False when the list cannot be read.
  virtual bool ReadBridgesInto(CFile& f, CVessaCurves& container) {
    (void)f, (void)container;
    return true;
  }
  // CVessaCurves::RemoveToolpaths (operation): the toolpath elements of one CAM operation.
  virtual void RemoveToolpaths(CVessaCurves& container, int operation) { (void)container, (void)operation; }
};

// Installs the services (null: the defaults). Start-up only, before any step runs.
void SetUndoServices(std::shared_ptr<UndoServices> services);
UndoServices& GetUndoServices();
// True while services other than the do-nothing defaults are installed.
bool UndoServicesInstalled();
