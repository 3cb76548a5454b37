// Shared by the DXF reader's sources: the read in progress, the entity as read from the file
// (with names where the store keeps handles), and the steps of the read. Not a public header.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf/reader/DxfGroupSource.h"
#include "dxf/reader/DxfReader.h"

namespace dxf::detail {

struct ReadContext {
  DxfStore& store;
  DxfGroupSource& source;
  const DxfProgress& progress;
  int lastPercent = 0;
  bool stopped = false;  // the user said No to the linetype question
  // Text style names by the file's own handle (group 5), for a dimension style's group 340.
  std::unordered_map<std::string, std::string> styleByFileHandle;
  // INSERTs and DIMENSIONs inside block definitions that name a block not defined yet: resolved
  // once every block is read.
  struct ForwardReference {
    DxfHandle list;
    std::size_t index;
    std::string name;
  };
  std::vector<ForwardReference> forward;
};

// An entity as read, before its names become handles.
struct ReadEntity {
  DxfEntityHeader header;
  std::string layer;
  std::string linetype;
  std::string style;      // TEXT, MTEXT
  std::string blockName;  // INSERT, DIMENSION
  DxfEntityData data;
  bool worldCoordinates = false;  // points in world coordinates: the extrusion moves nothing
  // Extended data of a DIMENSION: inside the DSTYLE list, and the override code waiting for its value.
  bool inOverrides = false;
  int pendingOverride = 0;
  // MTEXT: after group 101 ("Embedded Object") the groups repeat the text's frame for newer
  // readers (10/11/40/41 with other meanings): none of them is the entity's own any more.
  bool inEmbeddedObject = false;
  // MTEXT extended data: the part being read (its column info or its defined height), the code
  // waiting for its value, and the last code given (the column heights follow code 50's count).
  int mtextDataPart = 0;
  int pendingMTextCode = 0;
  int lastMTextCode = 0;
  // ARC_DIMENSION: inside its own subclass, after group 100 "AcDbArcDimension".
  bool inArcDimension = false;
  // INSERT: group 66 = 1 says ATTRIBs follow; their layer, linetype and text style names, in
  // the order of DxfInsertData::attributes.
  bool attributesFollow = false;
  struct AttributeNames {
    std::string layer, linetype, style;
  };
  std::vector<AttributeNames> attributeNames;
};

// The entity-kind readers of DxfReadEntity.cpp and DxfReadEntityLists.cpp.
using GroupReader = void (*)(const DxfGroup& group, ReadEntity& entity);
using EntityFinisher = void (*)(DxfGroupSource& source, ReadEntity& entity);
void ReadPolylineGroup(const DxfGroup& g, ReadEntity& e);
void ReadLwPolylineGroup(const DxfGroup& g, ReadEntity& e);
void ReadFaceGroup(const DxfGroup& g, ReadEntity& e);
void ReadSplineGroup(const DxfGroup& g, ReadEntity& e);
void ReadLeaderGroup(const DxfGroup& g, ReadEntity& e);
void ReadDimensionGroup(const DxfGroup& g, ReadEntity& e);
void ReadArcDimensionGroup(const DxfGroup& g, ReadEntity& e);
void FinishArcDimension(DxfGroupSource& source, ReadEntity& e);
void ReadMTextGroup(const DxfGroup& g, ReadEntity& e);
// Reads the VERTEX entities that follow a POLYLINE.
void FinishPolyline(DxfGroupSource& source, ReadEntity& e);
void FinishFace(DxfGroupSource& source, ReadEntity& e);
// Reads the ATTRIB entities that follow an INSERT.
void FinishInsert(DxfGroupSource& source, ReadEntity& e);
// Puts the arrays of the entity in the reverse of the file's order.
void ReverseArrays(DxfGroupSource& source, ReadEntity& e);
// Sets x, y or z of p by the code's place in its group family (base, base + 10, base + 20).
void SetCoordinate(DxfPoint& p, int code, int base, double value);

// The linetype a store gets before its first layer when it has none.
DxfHandle AddContinuousLinetype(DxfStore& store);

// HEADER: $LTSCALE, $DIMASZ, and the version that says strings are UTF-8.
void ReadHeader(ReadContext& context);
// TABLES up to its ENDSEC; false when the user stopped the read.
bool ReadTables(ReadContext& context);
// BLOCKS up to its ENDSEC.
void ReadBlocks(ReadContext& context);
// Entities up to (0, end), which is taken with its groups; into the list of block (0 the drawing's),
// or read and dropped when drop is set.
void ReadEntities(ReadContext& context, DxfHandle block, int inBlock, std::string_view end, bool drop = false);

// Reads the entity whose (0, name) group was just taken, up to the next group 0. False for a name
// the reader does not know (its groups are then passed over).
bool ReadOneEntity(DxfGroupSource& source, const std::string& name, ReadEntity& entity);
// Turns the object coordinates of an entity into world coordinates by the arbitrary-axis rule and
// leaves the extrusion (0, 0, 1); an extrusion (0, 0, 0) counts as (0, 0, 1).
void ApplyExtrusion(ReadEntity& entity);
// Stores one dimension-variable override given by its group code.
void ApplyDimOverride(int code, const DxfGroup& value, DxfDimOverrides& overrides);

// The values a dimension style has before its groups are read: what a reader takes for every
// variable an entry leaves out.
void SetDimStyleDefaults(DxfDimStyleRecord& style);

}  // namespace dxf::detail
