// Block reference payload (type 25): which definition is placed, how (offsets, unit scale and the
// placement matrix), the reference's own attribute elements and the expanded copy of the
// definition in drawing coordinates that drawing uses. Both containers share the owner's tables
// and are made on first use: a reference inside a definition, which is never drawn on its own,
// costs no container until it has attributes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/container/SharingSlot.h"
#include "drawing/values/Matrice.h"
#include "drawing/values/OwnedCurve.h"
#include "platform/strings/StringIds.h"

class CBlockDef;
class CCadElement;
class CFile;
class CVessaCurves;
class CVessaCurvesBase;

// Block references nest at most this many levels deep in an expansion (the reference's own
// elements are level 1); deeper references are left out.
inline constexpr int kMaxBlockRefLevels = 49;
// An expansion that would hold more elements than this is refused: nesting multiplies copies, and
// a few levels of doubling already exceed what memory and a screen can take.
inline constexpr std::int64_t kMaxExpandedElements = 1'000'000;

struct CBlockRefData {
  // Empty name, unit scale 1, identity placement, containers sharing owner's tables.
  explicit CBlockRefData(const CVessaCurvesBase& owner);
  // Placed definition: transform = scale (sx, sy) about the origin, then rotation (radians) about
  // the origin, then translation to (x, y); unitScale = the definition's factor B.
  CBlockRefData(const CBlockDef& def, const CVessaCurvesBase& owner, double x, double y, double offX, double offY,
                double sx, double sy, double rotation);
  // A copy (CopyFrom): attributes copied with new ids, expansion left empty.
  CBlockRefData(const CBlockRefData& other);
  CBlockRefData& operator=(const CBlockRefData& other);
  // Moves keep everything, element ids included (the record reader hands its payload over).
  CBlockRefData(CBlockRefData&& other) noexcept;
  CBlockRefData& operator=(CBlockRefData&& other) noexcept;
  ~CBlockRefData();

  // Copies name, offsets, unit scale and transform; new empty containers sharing the tables of
  // the source's; the source's attribute elements copied; expanded stays empty.
  void CopyFrom(const CBlockRefData& src);
  // The record after the element's frame path.
  void Write(CFile& f) const;
  // False on damaged data or a nested stream that cannot be read; the payload then keeps what it
  // had read so far and must not be used.
  bool Read(CFile& f);

  // The definition named blockName in the block table the containers share, or null.
  CBlockDef* GetBlockDef() const;
  // (offsetX / unitScale + base x, offsetY / unitScale + base y); (0, 0) without a definition.
  CPunto2D GetBasePoint(const CBlockDef* def) const;
  // Identity without a definition; else translation by minus the base point, uniform scale by
  // unitScale about the origin, then transform.
  CMatrice2D GetTransform(const CBlockDef* def) const;
  // transform = matrix applied after transform; the expansion is dropped to be rebuilt.
  void ApplyTransform(const CMatrice2D& matrix);
  // A new empty expansion sharing container's tables.
  void RecreateExpanded(const CVessaCurvesBase& container);
  // Both containers made again on container's tables; the attribute elements move across.
  void Rebind(const CVessaCurvesBase& container);

  std::string blockName;
  double offsetX = 0;
  double offsetY = 0;
  double unitScale = 1.0;
  std::unique_ptr<CMatrice2D> transform;
  SharingSlot attributes;
  SharingSlot expanded;
  // Set once a refused expansion has been reported, so a drawing that retries on every paint
  // shows the message once. Not stored or copied.
  bool refusalShown = false;
};

// The refusals of placing or expanding a block, as messages (strings 65321 and 65322).
using platform::kStrBlockReferencesItself;
using platform::kStrBlockTooLarge;
void ShowBlockCycleMessage(const std::string& blockName);
void ShowBlockTooLargeMessage(const std::string& blockName);

class CBlockTable;

namespace drawing {
// The number of elements an expansion of def would make (nested references expanded up to the
// level limit, every attribute counted), saturated at kMaxExpandedElements + 1; a definition that
// reaches itself counts as kMaxExpandedElements + 1 too. Nothing is built.
std::int64_t BlockExpansionSize(const CBlockDef& def, const CBlockTable& table);
// Makes element a reference to def as CCadElement::SetBlockRef does (without adding def to the
// table or asking attribute values) but builds no expansion: for a reference inside a block
// definition, whose elements every placing reference expands on its own, so that a deep or wide
// tree of definitions costs one element per reference until something places it.
void PlaceBlockRefUnexpanded(CCadElement& element, const CBlockDef& def, const CVessaCurves& owner, double x, double y,
                             double offsetX, double offsetY, double scaleX, double scaleY, double rotation);
}  // namespace drawing

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WriteBlockRefRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadBlockRefRecord(CCadElement& element, CFile& f, const CVessaCurves& container);

// Copy access for whole-container copies (ContainerCopy.h installs them by default).
std::string BlockRefPayloadName(const CCadElement& element);
void RebindBlockRefPayload(CCadElement& copy, const CVessaCurvesBase& container);
// Per-element transform of the payload: the placement takes the matrix (fallback element
// transform and editing's routines).
void TransformBlockRefPayload(CCadElement& element, const CMatrice2D& matrix);
