// Helpers of the element transform tests: the routines installed for the test's life (and the
// previous ones put back), elements made in a container, end points, and stand-ins for the
// dimension payload and machining attributes that record what the operations asked of them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "editing/transforms/ElementTransform.h"

class TransformTest : public ConstructionTest {
 protected:
  void SetUp() override {
    ConstructionTest::SetUp();
    previous_ = GetElementTransformHooks();
    editing::InstallElementTransforms();
  }
  void TearDown() override {
    SetElementTransformHooks(previous_);
    editing::SetMirrorTextOption(false);
    ConstructionTest::TearDown();
  }

 private:
  ElementTransformHooks previous_;
};

inline VessaPoint EndOf(CCadElement& e, int which) {
  VessaPoint p{0, 0};
  EXPECT_TRUE(e.GetEndPoint(which, p)) << "no end point " << which;
  return p;
}

inline CPunto2D Pt(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

// A dimension payload that keeps a log of the operations it was asked for.
class RecordingDimension : public DimensionPayload {
 public:
  explicit RecordingDimension(std::vector<std::string>* log, double* styleScale) : log_(log), styleScale_(styleScale) {}
  int TypeCode() const override { return 17; }
  std::unique_ptr<DimensionPayload> Clone() const override {
    return std::make_unique<RecordingDimension>(log_, styleScale_);
  }
  void FreeDisplayData() override {}
  void SetPartsColour(short) override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  bool Move(double, double) override { return Log("move"); }
  bool Rotate(const VessaPoint&, double) override { return Log("rotate"); }
  bool Scale(const VessaPoint&, double factor) override {
    *styleScale_ = factor;
    return Log("scale");
  }
  bool Mirror(const VessaPoint&, const VessaPoint&) override { return Log("mirror"); }
  bool ScaleXY(const VessaPoint&, double, double, double k) override {
    *styleScale_ = k;
    return Log("scaleXY");
  }
  bool Transform(const VessaMatrix&, double k) override {
    *styleScale_ = k;
    return Log("transform");
  }

 private:
  bool Log(const char* what) {
    log_->push_back(what);
    return true;
  }
  std::vector<std::string>* log_;
  double* styleScale_;
};

// Machining attributes with one bridge point and a first-stage toolpath container.
class RecordingMachining : public ElementMachining {
 public:
  RecordingMachining() : toolpaths(std::make_shared<CVessaCurves>()) {}
  std::unique_ptr<ElementMachining> Clone() const override { return std::make_unique<RecordingMachining>(*this); }
  void ResetBridgeFlags() override {}
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  CVessaCurves* GetToolpaths(int stage) override { return stage == 1 ? toolpaths.get() : nullptr; }
  void MoveBridges(double dx, double dy) override { bridge.x += dx, bridge.y += dy; }
  void RotateBridges(const VessaPoint&, double) override { ++turned; }
  void ScaleBridges(const VessaPoint&, double) override { ++scaled; }
  void MirrorBridges(const VessaPoint&, const VessaPoint&) override { ++mirrored; }

  VessaPoint bridge{0, 0};
  int turned = 0, scaled = 0, mirrored = 0;
  std::shared_ptr<CVessaCurves> toolpaths;
};
