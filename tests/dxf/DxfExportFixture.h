// Shared pieces of the DXF export tests: a drawing container with its style tables, a render
// context, element builders, the export into a fresh folder and the file read back into a store.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "dxf/store/DxfStore.h"

namespace dxfexporttest {

// Machining attributes that carry a depth pair, as toolpath elements do.
class DepthMachining : public ElementMachining {
 public:
  DepthMachining(double first, double second) : first_(first), second_(second) {}
  std::unique_ptr<ElementMachining> Clone() const override { return std::make_unique<DepthMachining>(*this); }
  void ResetBridgeFlags() override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  bool GetDepths(double& first, double& second) const override {
    first = first_;
    second = second_;
    return true;
  }

 private:
  double first_, second_;
};

CCadElement& AddLine(CVessaCurves& into, VessaPoint a, VessaPoint b);
CCadElement& AddArc(CVessaCurves& into, VessaPoint centre, double radius, double start, double sweep);
CCadElement& AddPolyline(CVessaCurves& into, const std::vector<VessaPoint>& points);
CCadElement& AddText(CVessaCurves& into, const std::string& text, VessaPoint at, double height, int alignment);
CCadElement& AddLinearDim(CVessaCurves& into, VessaPoint p0, VessaPoint p1, VessaPoint location);
// One element of every kind the export writes (lines, curves, points, a region with a hole,
// texts, dimensions, a leader, a block and its references, a dashed linetype).
void FillEveryKind(CVessaCurves& drawing);

// The handle's name in the store's layer table; "" when none has it.
std::string LayerNameOf(const dxf::DxfStore& store, dxf::DxfHandle layer);
// The entities of the named block; empty when there is no such block.
std::vector<dxf::DxfEntity> BlockEntities(const dxf::DxfStore& store, const std::string& name);
std::vector<const dxf::DxfEntity*> OfKind(const std::vector<dxf::DxfEntity>& list, dxf::DxfEntityKind kind);

// Installs what the drawing model needs from the annotation library (style tables, dimension
// payloads) before the fixture's drawing is made.
struct AnnotationInstalled {
  AnnotationInstalled();
};

class DxfExportTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Exports drawing (arrowhead blocks from arrows; none for an empty path) and reads the file
  // back into store.
  const dxf::DxfStore& Export(const std::filesystem::path& arrows = {});

  AnnotationInstalled installed;
  CVessaCurves drawing;
  CCadDC dc;
  std::filesystem::path folder;
  std::filesystem::path file;
  std::unique_ptr<dxf::DxfStore> store;
};

}  // namespace dxfexporttest
