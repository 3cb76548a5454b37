// Fakes for the block and copy tests: named linetype and hatch tables installed through the
// style-table hook, and element access that keeps a block reference's name and a hatch pattern
// in view fields that the element copy carries (their real payloads are built elsewhere).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../ContainerTestSupport.h"
#include "drawing/container/ContainerCopy.h"

namespace btest {

// A style table of names only, with a record of its own: count, then the names.
class NamedTable : public IStyleTable {
 public:
  void RemoveAll() override { names.clear(); }
  int GetSize() const override { return static_cast<int>(names.size()); }
  int FindIndex(const std::string& name) const override {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
  std::string GetName(int index) const override {
    return index >= 0 && index < GetSize() ? names[static_cast<std::size_t>(index)] : std::string();
  }
  int AddCopyOf(const IStyleTable& source, int index) override {
    names.push_back(source.GetName(index));
    return GetSize() - 1;
  }
  void Write(CFile& f) const override {
    WriteInt32(f, GetSize());
    for (const auto& n : names) ScriviStringaArchivio(f, n);
  }
  bool Read(CFile& f) override {
    std::int32_t n = 0;
    if (!ReadCount(f, n, 4)) return false;
    names.assign(static_cast<std::size_t>(n), {});
    for (auto& name : names)
      if (!LeggiStringaArchivio(f, name)) return false;
    return true;
  }
  std::vector<std::string> names;
};

inline std::unique_ptr<IStyleTable> NewNamedTable(StyleTableKind kind) {
  if (kind == StyleTableKind::Linetypes || kind == StyleTableKind::HatchPatterns) return std::make_unique<NamedTable>();
  return nullptr;
}

inline NamedTable& Linetypes(CVessaCurvesBase& c) { return static_cast<NamedTable&>(*c.GetLinetypeTable()); }
inline NamedTable& Hatches(CVessaCurvesBase& c) { return static_cast<NamedTable&>(*c.GetHatchLibrary()); }

// A block reference's name lives in viewText; a hatch pattern in viewValues[1] while
// viewValues[0] is 1.
inline std::string FakeBlockName(const CCadElement& e) { return e.View().viewText; }
inline int g_rebinds = 0;
inline void FakeRebind(CCadElement&, const CVessaCurvesBase&) { ++g_rebinds; }
inline bool FakeGetHatch(const CCadElement& e, std::int16_t& index) {
  if (e.View().viewValues[0] != 1) return false;
  index = static_cast<std::int16_t>(e.View().viewValues[1]);
  return true;
}
inline void FakeSetHatch(CCadElement& e, std::int16_t index) {
  if (e.View().viewValues[0] == 1) e.View().viewValues[1] = index;
}

// Machining attributes holding the three table indexes.
class TableMachining : public ElementMachining {
 public:
  std::unique_ptr<ElementMachining> Clone() const override { return std::make_unique<TableMachining>(*this); }
  void ResetBridgeFlags() override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  std::int16_t linetype = -1, hatch = -1, layer = 0;
};
inline MachiningTableFields FakeMachiningFields(ElementMachining& m) {
  auto& t = static_cast<TableMachining&>(m);
  return {&t.linetype, &t.hatch, &t.layer};
}

// Installs the fakes for the life of a test; containers must be made after it.
struct FakeServicesScope {
  FakeServicesScope() {
    SetNewStyleTableHook(&NewNamedTable);
    SetElementTableAccess({&FakeBlockName, &FakeRebind, &FakeGetHatch, &FakeSetHatch, &FakeMachiningFields});
    g_rebinds = 0;
  }
  ~FakeServicesScope() {
    SetNewStyleTableHook(nullptr);
    SetElementTableAccess({});
  }
};

inline CCadElement* AddBlockRef(CVessaCurves& c, const std::string& name) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeBlockRef, ctest::SquarePath(0, 0, 1), std::monostate{});
  e->View().viewText = name;
  return e;
}

inline CCadElement* AddHatched(CVessaCurves& c, std::int16_t hatch) {
  CCadElement* e = ctest::AddLine(c, 0, 0, 1, 1);
  e->View().viewValues = {1, hatch};
  return e;
}

inline CBlockDef* AddDef(CVessaCurves& drawing, const std::string& name) {
  return drawing.GetBlockTable()->AddNew(drawing, name);
}

inline std::vector<std::string> DefNames(const CVessaCurvesBase& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.GetBlockTable()->GetSize(); ++i) out.push_back(c.GetBlockTable()->GetAt(i)->name);
  return out;
}

}  // namespace btest
