// CEntityMachining: the machining attributes of one drawing element: its display attributes kept
// while the CAM drawing shows its own, the arc-rendered mark, its bridges, the three lists of
// generated paths (one per generation stage, each path tagged with minus its toolpath's id) and
// the move record of a tool move.
#pragma once
#include <cstdint>
#include <memory>

#include "cam/bridges/Bridge.h"
#include "cam/io/CamFiles.h"
#include "drawing/services/Services.h"

class CVessaCurves;
class CVessaCurvesBase;
class RenderContext;

class CEntityMachining : public ElementMachining {
 public:
  // The path lists are new owning containers (their own tables, millimetres).
  CEntityMachining();
  ~CEntityMachining() override;

  // Saved attributes, arc-rendered mark, move values (not the move-record flag) and a deep copy
  // of the bridges; the path lists are emptied and take source's unit records: no generated path
  // is copied.
  void Copy(const CEntityMachining& source);

  // The record after the presence byte (which the element record writes): "v1.00", the saved
  // attributes, the mark, three container streams, the bridge list and the move record.
  void Write(CFile& f) const override;
  // A newer version shows the version message. Everything is read aside: on any failure the
  // attributes are unchanged.
  bool Read(CFile& f) override;
  cam::ReadOutcome ReadRecord(CFile& f);

  // Unit name, abbreviation, factor and print scale of units into all three lists.
  void SetUnits(const CVessaCurvesBase& units);
  // 1 when the first, second or third list holds a path of the toolpath (layer -id).
  int HasToolpathsOfOperation1(int id) const { return HasPathsOf(1, id); }
  int HasToolpathsOfOperation2(int id) const { return HasPathsOf(2, id); }
  int HasToolpathsOfOperation3(int id) const { return HasPathsOf(3, id); }
  int HasPathsOf(int stage, int id) const;
  // The toolpath's working paths (second list when it holds any, else the first) when
  // showWorking, and its plunge points (third list) when showPlunges; the caller picks the colours.
  void DrawWorkingPaths(RenderContext& context, int id, bool showWorking);
  void DrawPlungePoints(RenderContext& context, int id, bool showPlunges);

  // ---- ElementMachining
  std::unique_ptr<ElementMachining> Clone() const override;
  void ResetBridgeFlags() override { bridges.ResetFlags(); }
  int CountSelectedBridges() const override { return bridges.CountSelected(); }
  CVessaCurves* GetToolpaths(int stage) override;
  void SaveDisplayAttributes(CCadElement& element) override;
  void RestoreDisplayAttributes(CCadElement& element) override;
  // The move record's start and end height, when it is set.
  bool GetDepths(double& first, double& second) const override;
  void MoveBridges(double dx, double dy) override;
  void RotateBridges(const VessaPoint& centre, double angle) override;
  void ScaleBridges(const VessaPoint& base, double factor) override;
  void MirrorBridges(const VessaPoint& p1, const VessaPoint& p2) override;

  const CVessaCurves& Paths(int stage) const { return *paths_[Slot(stage)]; }
  CVessaCurves& Paths(int stage) { return *paths_[Slot(stage)]; }

  std::int16_t savedLayer = 0;
  std::int16_t savedLinetype = -1;
  std::int16_t savedLineweight = -1;
  std::int16_t savedColour = -1;
  float savedScale = 1.0f;
  std::int16_t savedFillColour = -1;
  std::uint8_t savedBoundaryFlag = 1;
  std::uint8_t savedFillTransparency = 0;
  std::int16_t savedHatchStyle = -1;
  double savedHatchScale = 1.0;
  double savedHatchAngle = 0.0;  // radians
  std::int32_t arcRendered = 0;
  double arcRenderTolerance = 0.0;  // drawing units
  CBridgeList bridges;
  double moveStartZ = 0.0;
  double moveEndZ = 0.0;
  std::uint8_t rapid = 0;
  std::uint8_t plunge = 0;
  std::uint8_t moveRecordSet = 0;

 private:
  // Stage 1..3 to its slot; anything else to the first.
  static int Slot(int stage) { return stage >= 1 && stage <= 3 ? stage - 1 : 0; }
  std::unique_ptr<CVessaCurves> paths_[3];
};

namespace cam {
// The element's CEntityMachining (made when missing with create); null without one.
CEntityMachining* Machining(CCadElement& element, bool create = false);
const CEntityMachining* Machining(const CCadElement& element);
// Empty attributes, for CCadElement::GetMachining (true).
std::unique_ptr<ElementMachining> NewElementMachining();
}  // namespace cam
