// Small builders shared by the symbol and linetype tests: symbols made of a few lines and circles,
// and a record written to memory as bytes.
#pragma once
#include <memory>
#include <string>

#include "annotation/styles/symbols/Symbols.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"

namespace styletest {

inline void AddLine(CSagoma& s, VessaPoint a, VessaPoint b) {
  CCadElement e(1);
  e.SetLineCurve(a, b);
  e.SetCurve(e.DetachCurve(), kTypeLine);
  s.AddElement(e);
}

inline void AddCircle(CSagoma& s, VessaPoint centre, double radius) {
  CCadElement e(1);
  e.SetCircleCurve(centre, radius);
  s.AddElement(e);
}

// A symbol of one line from the origin to (length, 0): symbols that differ only in length draw
// differently.
inline CSagoma LineSymbol(const std::string& name, double length = 1.0) {
  CSagoma s;
  s.SetName(name);
  AddLine(s, {0, 0}, {length, 0});
  return s;
}

template <typename Record>
std::string BytesOf(const Record& record) {
  CMioMemFile f;
  record.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

inline std::unique_ptr<CMioMemFile> MemoryOf(const std::string& bytes) {
  auto f = std::make_unique<CMioMemFile>();
  f->Write(bytes.data(), bytes.size());
  f->SeekToBegin();
  return f;
}

}  // namespace styletest
