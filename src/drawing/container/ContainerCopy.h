// How copying between containers reaches the table references held in payloads that other parts
// of the model build (block references, regions, machining attributes): a small set of access
// functions those payloads install. The copy operations themselves are CVessaCurves members.
#pragma once
#include <cstdint>
#include <string>

class CCadElement;
class CVessaCurvesBase;
class ElementMachining;

// The table indexes kept in machining attributes; null for a field the attributes lack.
struct MachiningTableFields {
  std::int16_t* linetype = nullptr;
  std::int16_t* hatchPattern = nullptr;
  std::int16_t* layer = nullptr;
};

// The block-reference payload's own access (BlockRefData.h): the default of the two block entries,
// so a struct reset to {} keeps block references copyable.
std::string BlockRefPayloadName(const CCadElement& element);
void RebindBlockRefPayload(CCadElement& copy, const CVessaCurvesBase& container);
// The region payload's own access (RegionElement.cpp): a region's hatch style, the default of the
// two hatch entries, so a region copied into another drawing keeps naming the same pattern.
bool RegionPayloadHatch(const CCadElement& element, std::int16_t& index);
void SetRegionPayloadHatch(CCadElement& element, std::int16_t index);

// Filled by the block-reference payload (names and rebinding), the region payload (hatch
// pattern) and CAM (machining fields). An unset entry means the payload is not built: block
// references then carry no name, elements no hatch pattern, attributes no table fields. The
// drawing model's own payloads are the defaults, so a struct reset to {} keeps them.
struct ElementTableAccess {
  // The block name of a type-25 element; "" for none.
  std::string (*blockName)(const CCadElement& element) = &BlockRefPayloadName;
  // Makes a copied block reference's own containers share container's tables.
  void (*rebindBlockReference)(CCadElement& copy, const CVessaCurvesBase& container) = &RebindBlockRefPayload;
  // The element's hatch pattern index (a region's hatch style); false when it has none.
  bool (*getHatchPattern)(const CCadElement& element, std::int16_t& index) = &RegionPayloadHatch;
  void (*setHatchPattern)(CCadElement& element, std::int16_t index) = &SetRegionPayloadHatch;
  MachiningTableFields (*machiningFields)(ElementMachining& machining) = nullptr;
};

void SetElementTableAccess(const ElementTableAccess& access);
const ElementTableAccess& GetElementTableAccess();

// The access functions, each doing nothing while unset.
std::string BlockReferenceName(const CCadElement& element);
void RebindBlockReference(CCadElement& copy, const CVessaCurvesBase& container);
bool GetElementHatchPattern(const CCadElement& element, std::int16_t& index);
void SetElementHatchPattern(CCadElement& element, std::int16_t index);
MachiningTableFields ElementMachiningFields(CCadElement& element);
