// Fixture of the DXF import tests: annotation's style tables and the DXF hook installed, a
// recording message sink, and small DXF files read into fresh drawings.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DxfTestFiles.h"
#include "drawing/document/Disegno.h"
#include "dxf/import/DxfImport.h"
#include "platform/messages/Message.h"

class CCadElement;

namespace dxftest {

class DxfImportTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Reads a file of these sections into a fresh drawing; the outcome is checked to be expected.
  std::unique_ptr<CDisegno> Import(const Groups& entities, const Groups& tables = {}, const Groups& blocks = {},
                                   dxf::DxfImportOutcome expected = dxf::DxfImportOutcome::Done,
                                   const dxf::DxfImportControl& control = {});
  // The live elements of the drawing's container.
  static std::vector<CCadElement*> Elements(const CDisegno& drawing);

  std::unique_ptr<platform::ScopedRecordingSink> sink;
};

// Table entries and blocks for the files.
Groups LayerEntry(const std::string& name, int colour, int flags = 0);
Groups StyleEntry(const std::string& name, double height, const std::string& font = "txt.shx");
// A block definition holding the entity groups.
Groups BlockEntry(const std::string& name, const Groups& entities, double baseX = 0, double baseY = 0);
// A LINE on the layer with the colour (256 by layer when not given).
Groups LineEntity(double x1, double y1, double x2, double y2, const std::string& layer = "0", int colour = 256);
Groups InsertEntity(const std::string& block, double x, double y, int colour = 256);
// Joins group lists.
Groups JoinGroups(const std::vector<Groups>& parts);

}  // namespace dxftest
