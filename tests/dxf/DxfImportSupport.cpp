// The DXF import tests' fixture and the group lists of their small files.
#include "DxfImportSupport.h"

#include "annotation/AnnotationServices.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "platform/strings/Text.h"

namespace dxftest {

// Writes small DXF files from lists of group codes and values and imports them into new drawings.
// The entry and entity functions build the groups, JoinGroups strings them together, and Import
// wraps them in sections, writes the file and reads it. The services installed here must be in
// place before Import is called, and TearDown undoes the setup in reverse, dropping the sink
// first.
void DxfImportTest::SetUp() {
  annotation::InstallAnnotationServices();
  dxf::InstallDxfServices();
  sink = std::make_unique<platform::ScopedRecordingSink>();
}

void DxfImportTest::TearDown() {
  sink.reset();
  dxf::UninstallDxfServices();
}

std::unique_ptr<CDisegno> DxfImportTest::Import(const Groups& entities, const Groups& tables, const Groups& blocks,
                                                dxf::DxfImportOutcome expected, const dxf::DxfImportControl& control) {
  std::vector<Groups> sections;
  // Tables and blocks are left out when empty, while ENTITIES is written even if it has no
  // content. The order puts layers, styles and blocks ahead of the entities that name them.
  if (!tables.empty()) sections.push_back(Section("TABLES", tables));
  if (!blocks.empty()) sections.push_back(Section("BLOCKS", blocks));
  sections.push_back(Section("ENTITIES", entities));
  auto drawing = std::make_unique<CDisegno>();
  drawing->Initialize("", nullptr);
  const auto path = WriteDxf(DxfText(File(sections)));
  // A wrong outcome is recorded but the drawing is still returned, so tests that expect a failed
  // import can examine what it left behind.
  EXPECT_EQ(dxf::DxfReadDrawing(*drawing, path, true, control), expected);
  return drawing;
}

// Skips erased elements, so positions in the result can differ from those in the container. The
// drawing must outlive the returned pointers.
std::vector<CCadElement*> DxfImportTest::Elements(const CDisegno& drawing) {
  std::vector<CCadElement*> out;
  const CVessaCurves& c = *drawing.GetContainer();
  for (int i = 0; i < c.GetSize(); ++i)
    if (!c.GetAt(i)->IsErased()) out.push_back(c.GetAt(i));
  return out;
}

// Colour comes before flags in the parameters but after them in the groups: 62 carries the colour
// and 70 the flags.
Groups LayerEntry(const std::string& name, int colour, int flags) {
  return {{0, "LAYER"}, {2, name}, {70, std::to_string(flags)}, {62, std::to_string(colour)}};
}

Groups StyleEntry(const std::string& name, double height, const std::string& font) {
  return {{0, "STYLE"}, {2, name}, {70, "0"}, {40, platform::FormatDouble(height)},
          {41, "1"},    {50, "0"}, {71, "0"}, {3, font}};
}

Groups BlockEntry(const std::string& name, const Groups& entities, double baseX, double baseY) {
  Groups out{{0, "BLOCK"},
             {8, "0"},
             {2, name},
             {70, "0"},
             {10, platform::FormatDouble(baseX)},
             {20, platform::FormatDouble(baseY)},
             {3, name}};
  // The entities must stand between the BLOCK header groups and ENDBLK, which ends the definition.
  out.insert(out.end(), entities.begin(), entities.end());
  out.push_back({0, "ENDBLK"});
  return out;
}

Groups LineEntity(double x1, double y1, double x2, double y2, const std::string& layer, int colour) {
  return {{0, "LINE"},
          {8, layer},
          {62, std::to_string(colour)},
          {10, platform::FormatDouble(x1)},
          {20, platform::FormatDouble(y1)},
          {11, platform::FormatDouble(x2)},
          {21, platform::FormatDouble(y2)}};
}

Groups InsertEntity(const std::string& block, double x, double y, int colour) {
  return {{0, "INSERT"},
          {8, "0"},
          {62, std::to_string(colour)},
          {2, block},
          {10, platform::FormatDouble(x)},
          {20, platform::FormatDouble(y)}};
}

// Keeps the order of the parts, which matters because each 0 group starts a new record and the
// groups after it belong to that record.
Groups JoinGroups(const std::vector<Groups>& parts) {
  Groups out;
  for (const Groups& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace dxftest
