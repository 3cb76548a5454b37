// CBlockDef: one named block definition of a drawing's block table: its elements (a container
// that shares the owning drawing's tables), base point, factors and the kept fields, and the
// stored record "v1.00" that nests two container streams.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/container/SharingSlot.h"

class CFile;
class CVessaCurves;
class CVessaCurvesBase;

class CBlockDef {
 public:
  static constexpr const char* kVersion = "v1.00";

  // Both containers share owner's tables, so the block's elements use that drawing's layers,
  // linetypes, hatch patterns and blocks; owner's tables must outlive the definition.
  explicit CBlockDef(const CVessaCurvesBase& owner);
  virtual ~CBlockDef();
  CBlockDef(const CBlockDef&) = delete;
  CBlockDef& operator=(const CBlockDef&) = delete;

  // Geometry: deep copies of src's live elements with new ids (an erased element is kept for undo
  // only and must not come back alive in the copy); second container: CVessaCurves::AppendFrom
  // of src's; every other field as it stands, the erase mark included.
  void CopyFrom(const CBlockDef& src);

  // The record; the erase mark is written only into undo snapshots (CarriesEraseMarks).
  void Write(CFile& f) const;
  // False on a newer version (message 64033 with the file's path) or damaged data, including a
  // nested container stream that cannot be read: after it nothing can be located.
  bool Read(CFile& f);

  CVessaCurves& Geometry() { return *geometry; }
  const CVessaCurves& Geometry() const { return *geometry; }
  // The second container is made on first use; SecondIfMade is null until then.
  CVessaCurves& Second() { return *second; }
  const CVessaCurves& Second() const { return *second; }
  const CVessaCurves* SecondIfMade() const { return second.IfMade(); }
  bool IsErased() const { return erased > 0; }

  std::string name;
  std::int16_t kindFlags = 0;
  double baseX = 0;
  double baseY = 0;
  std::string text1;
  std::string text2;
  double factorA = 1.0;
  // factor A / units factor of the drawing the definition was imported into; new block
  // references take it as their scale.
  double factorB = 1.0;
  std::uint8_t flagC = 1;
  std::string text3;  // the DXF block record's second name (group code 3)
  std::string text4;
  std::string text5;
  std::int32_t valueD = -1;
  std::uint8_t flagE = 1;
  std::uint8_t flagF = 0;
  // 0 live; positive: erased at that undo step; negative: live again after an undo.
  std::int16_t erased = 0;

 private:
  std::unique_ptr<CVessaCurves> geometry;
  SharingSlot second;
};
