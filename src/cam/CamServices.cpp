// CAM's services in the drawing model: the hooks of elements and CAM drawings and the undo
// services of bridge and toolpath steps.
#include "cam/CamServices.h"

#include <memory>

#include "cam/bridges/Bridge.h"
#include "cam/generation/Generators.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/container/ContainerCopy.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/services/UndoServices.h"

namespace {

// Bridges travel through an undo step as one flat list: WriteBridges stamps them with their
// element's id, and ReadBridgesInto uses that id to hand them back.
class CamUndoServices : public UndoServices {
 public:
  explicit CamUndoServices(void (*trace)(const std::string&)) : trace_(trace) {}

  void AddTraceLine(const std::string& text) override {
    if (trace_) trace_(text);
  }
  void RemoveElementToolpaths(CCadElement& element) override {
    element.RemoveToolpathsOfOperation1(-1);
    element.RemoveToolpathsOfOperation2(-1);
    element.RemoveToolpathsOfOperation3(-1);
  }
  void WriteBridges(const std::vector<CCadElement*>& elements, CFile& f) override {
    // A scratch list gathers the bridges of the elements; null elements and those without
    // machining attributes add nothing. AddFrom stamps the ids, which reach f only when
    // CarriesEraseMarks holds for it.
    CBridgeList kept;
    for (CCadElement* e : elements)
      if (CEntityMachining* m = e ? cam::Machining(*e) : nullptr) kept.AddFrom(m->bridges, e->GetId());
    kept.Write(f);
  }
  void ClearBridges(CCadElement& element) override {
    CEntityMachining* m = cam::Machining(element);
    if (!m) return;
    m->bridges.RemoveAll();
    // Operation 1 toolpaths stay in place here, unlike in RemoveElementToolpaths.
    element.RemoveToolpathsOfOperation2(-1);
    element.RemoveToolpathsOfOperation3(-1);
  }
  bool ReadBridgesInto(CFile& f, CVessaCurves& container) override {
    CBridgeList kept;
    // The list is read to its end before an element is touched, so a failed read leaves the
    // container as it was.
    if (kept.Read(f) != cam::ReadOutcome::kRead) return false;
    for (int i = 0; i < kept.GetSize(); ++i) {
      const CBridge& b = *kept.GetAt(i);
      // A bridge whose element is not found is dropped, and the result is still true. AddCopy
      // appends, so bridges the element already holds stay.
      CCadElement* e = container.FindById(b.elementId);
      if (CEntityMachining* m = e ? cam::Machining(*e) : nullptr) m->bridges.AddCopy(b);
    }
    return true;
  }
  void RemoveToolpaths(CVessaCurves& container, int operation) override { container.RemoveToolpaths(operation); }

 private:
  void (*trace_)(const std::string&);
};

MachiningTableFields AttributeFields(ElementMachining& machining) {
  // The returned pointers lead into the machining object itself, so they hold only while it lives;
  // another implementation yields empty fields.
  auto* m = dynamic_cast<CEntityMachining*>(&machining);
  if (!m) return {};
  return MachiningTableFields{&m->savedLinetype, &m->savedHatchStyle, &m->savedLayer};
}

std::unique_ptr<ICamToolpaths> NewToolpathList() { return std::make_unique<CToolpathList>(); }

}  // namespace

namespace cam {

void InstallCamServices(void (*trace)(const std::string& text)) {
  SetNewElementMachiningHook(&NewElementMachining);
  SetNewCamToolpathsHook(&NewToolpathList);
  SetUndoServices(std::make_shared<CamUndoServices>(trace));
  // Read, changed and stored back, so that the table's other fields keep their values.
  ElementTableAccess access = GetElementTableAccess();
  access.machiningFields = &AttributeFields;
  SetElementTableAccess(access);
  InstallGenerators();
}

void UninstallCamServices() {
  SetNewElementMachiningHook(nullptr);
  SetNewCamToolpathsHook(nullptr);
  SetUndoServices(nullptr);
  ElementTableAccess access = GetElementTableAccess();
  access.machiningFields = nullptr;
  SetElementTableAccess(access);
  UninstallGenerators();
}

}  // namespace cam
