// The DXF reader's main road: sections, the header variables, block definitions and the entity
// lists, with each entity's names turned into the store's handles before it is added.
#include <charconv>
#include <utility>

#include "dxf/reader/DxfReadDetail.h"
#include "kernel/dxf/DxfFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace dxf {

namespace detail {

namespace {

constexpr int kNameCode = 2;
constexpr int kVariableCode = 9;
constexpr int kHeaderRealCode = 40;
constexpr int kVersionCode = 1;
constexpr int kCodePageCode = 3;
// R2007 (AC1021) and later write their strings in UTF-8.
constexpr std::string_view kFirstUtf8Version = "AC1021";
constexpr std::string_view kVersionPrefix = "AC";

bool IsUtf8Version(const std::string& version) {
  return version.size() == kFirstUtf8Version.size() && version.compare(0, kVersionPrefix.size(), kVersionPrefix) == 0 &&
         version >= kFirstUtf8Version;
}

// Steps to the next (0, SECTION) and takes it with its name; false at the end of the file or at
// (0, EOF), after which nothing is read (some writers pad the file beyond it).
bool NextSection(DxfGroupSource& source, std::string& name) {
  while (const DxfGroup* g = source.Peek()) {
    if (g->Is(0, "EOF")) return false;
    source.Take();
    if (!g->Is(0, "SECTION")) continue;
    const DxfGroup* n = source.Peek();
    name = (n && n->code == kNameCode) ? n->text : std::string();
    if (n && n->code == kNameCode) source.Take();
    return true;
  }
  return false;
}

// Passes over everything up to and with (0, ENDSEC).
void SkipSection(DxfGroupSource& source) {
  while (const DxfGroup* g = source.Peek()) {
    const bool end = g->Is(0, "ENDSEC") || g->Is(0, "EOF");
    if (g->Is(0, "EOF")) return;
    source.Take();
    if (end) return;
    source.SkipToZero();
  }
}

void Report(ReadContext& context) {
  const int percent = DxfProgressPercent(context.source.Position(), context.source.Size());
  if (percent <= context.lastPercent) return;
  context.lastPercent = percent;
  if (context.progress) context.progress(percent);
}

// The number after "*D" in a dimension's block name, 0 when there is none.
std::uint32_t AnonymousNumber(const std::string& blockName) {
  constexpr std::size_t kPrefix = 2;
  if (blockName.size() <= kPrefix) return 0;
  std::uint32_t n = 0;
  const char* first = blockName.data() + kPrefix;
  std::from_chars(first, blockName.data() + blockName.size(), n);
  return n;
}

// The groups of a BLOCK up to its first entity or its ENDBLK; layer receives the layer name.
void ReadBlockHeader(DxfGroupSource& source, DxfBlockRecord& record, std::string& layer) {
  constexpr int kSecondNameCode = 3, kLayerCode = 8, kFlagsCode = 70;
  constexpr int kBaseX = 10, kBaseY = 20, kBaseZ = 30;
  while (const DxfGroup* g = source.Peek()) {
    switch (g->code) {
      case 0:
        return;
      case kNameCode:
        record.name = g->text;
        break;
      case kSecondNameCode:
        record.secondName = g->text;
        break;
      case kLayerCode:
        layer = g->text;
        break;
      case kFlagsCode:
        record.flags = static_cast<std::uint8_t>(g->Int());
        break;
      case kBaseX:
        record.base.x = g->Real();
        break;
      case kBaseY:
        record.base.y = g->Real();
        break;
      case kBaseZ:
        record.base.z = g->Real();
        break;
      default:
        break;
    }
    source.Take();
  }
}

// The layer of an entity: created at once when no table defines it.
DxfHandle LayerFor(DxfStore& store, const std::string& name) {
  if (name.empty()) return kDxfNoHandle;
  if (const int i = store.LayerIndex(name); i >= 0) return store.Layers()[i].handle;
  if (store.Linetypes().empty()) AddContinuousLinetype(store);
  DxfLayerRecord layer;
  layer.name = name;
  layer.colour = kDxfColourWhite;
  layer.visible = 1;
  layer.linetype = store.Linetypes().front().handle;
  return store.AddTableEntry(layer);
}

DxfHandle LinetypeFor(const DxfStore& store, const std::string& name) {
  const int linetype = name.empty() ? -1 : store.LinetypeIndex(name);
  return linetype < 0 ? kDxfNoHandle : store.Linetypes()[linetype].handle;
}

DxfHandle TextStyleFor(const DxfStore& store, const std::string& name) {
  const int style = store.TextStyleIndex(name);
  return style < 0 ? kDxfNoHandle : store.TextStyles()[style].handle;
}

// Names become handles; the arrays go to the store, which copies them. Inside a block definition
// a block named before its definition is noted and resolved after the BLOCKS section.
void AddToStore(ReadContext& context, ReadEntity& entity, DxfHandle block, int inBlock) {
  DxfStore& store = context.store;
  entity.header.inBlock = inBlock;
  entity.header.layer = LayerFor(store, entity.layer);
  entity.header.linetype = LinetypeFor(store, entity.linetype);
  const int blockIndex = store.BlockIndexByName(entity.blockName);
  const DxfHandle named = blockIndex < 0 ? kDxfNoHandle : store.Blocks()[blockIndex].record.handle;
  bool forward = false;
  if (auto* text = std::get_if<DxfTextData>(&entity.data)) {
    text->style = TextStyleFor(store, entity.style);
  } else if (auto* insert = std::get_if<DxfInsertData>(&entity.data)) {
    insert->block = blockIndex < 0 ? kDxfMissingBlock : named;
    insert->blockName = entity.blockName;
    for (std::size_t i = 0; i < insert->attributes.size() && i < entity.attributeNames.size(); ++i) {
      DxfInsertAttribute& attribute = insert->attributes[i];
      const ReadEntity::AttributeNames& names = entity.attributeNames[i];
      attribute.header.inBlock = inBlock;
      attribute.header.layer = LayerFor(store, names.layer);
      attribute.header.linetype = LinetypeFor(store, names.linetype);
      attribute.text.style = TextStyleFor(store, names.style);
    }
    forward = blockIndex < 0 && inBlock;
  } else if (auto* dimension = std::get_if<DxfDimensionData>(&entity.data)) {
    forward = blockIndex < 0 && inBlock && !entity.blockName.empty();
    // A placeholder keeps the store from making an anonymous block before the real one is read.
    dimension->block = forward ? kDxfMissingBlock : named;
    const int style = store.DimStyleIndex(dimension->styleName);
    dimension->style = style < 0 ? kDxfNoHandle : store.DimStyles()[style].handle;
    store.RaiseAnonymousDimensionCount(AnonymousNumber(entity.blockName));
  }
  if (store.AddEntity(block, entity.header, std::move(entity.data)) == kDxfNoHandle || !forward) return;
  context.forward.push_back({block, store.EntitiesOf(block)->entities.size() - 1, entity.blockName});
}

// Forward references: the block of that name now, else an INSERT keeps its missing block and a
// dimension gets an anonymous block.
void ResolveForwardReferences(ReadContext& context) {
  DxfStore& store = context.store;
  for (const auto& reference : context.forward) {
    const int index = store.BlockIndexByName(reference.name);
    const auto* list = store.EntitiesOf(reference.list);
    const bool insert = std::holds_alternative<DxfInsertData>(list->entities[reference.index].data);
    const DxfHandle none = insert ? kDxfMissingBlock : kDxfNoHandle;
    store.ResolveBlockReference(reference.list, reference.index,
                                index < 0 ? none : store.Blocks()[index].record.handle);
  }
  context.forward.clear();
}

}  // namespace

DxfHandle AddContinuousLinetype(DxfStore& store) {
  DxfLinetypeRecord continuous;
  continuous.name = "Continuous";
  continuous.description = "Solid line";
  return store.AddTableEntry(continuous);
}

void ReadHeader(ReadContext& context) {
  DxfGroupSource& source = context.source;
  std::string variable;
  while (const DxfGroup* g = source.Peek()) {
    if (g->code == 0) break;
    if (g->code == kVariableCode) {
      variable = g->text;
      source.Take();
      // The values of every other variable are passed over up to the next one.
      if (variable != "$LTSCALE" && variable != "$DIMASZ" && variable != "$ACADVER" && variable != "$DWGCODEPAGE")
        source.SkipTo(kVariableCode);
      continue;
    }
    if (g->code == kHeaderRealCode && variable == "$LTSCALE")
      context.store.ltScale = g->Real();
    else if (g->code == kHeaderRealCode && variable == "$DIMASZ")
      context.store.dimAsz = g->Real();
    else if (g->code == kVersionCode && variable == "$ACADVER")
      source.SetUtf8(IsUtf8Version(g->text));
    else if (g->code == kCodePageCode && variable == "$DWGCODEPAGE")
      source.SetCodePage(g->text);
    source.Take();
  }
  SkipSection(source);
}

void ReadBlocks(ReadContext& context) {
  DxfGroupSource& source = context.source;
  while (const DxfGroup* g = source.Peek()) {
    if (g->Is(0, "ENDSEC") || g->Is(0, "EOF")) {
      if (g->Is(0, "ENDSEC")) source.Take();
      break;
    }
    source.Take();
    if (!g->Is(0, "BLOCK")) continue;
    DxfBlockRecord record;
    std::string layer;
    ReadBlockHeader(source, record, layer);
    if (const int i = context.store.LayerIndex(layer); i >= 0) record.layer = context.store.Layers()[i].handle;
    const DxfHandle handle = context.store.AddBlock(record);
    // A block the store refuses (its name is taken) is passed over: its entities never reach the
    // drawing's own list, where they would show up as loose geometry.
    ReadEntities(context, handle, 1, "ENDBLK", handle == kDxfNoHandle);
    context.store.FinishBlockList(handle);
  }
  ResolveForwardReferences(context);
}

void ReadEntities(ReadContext& context, DxfHandle block, int inBlock, std::string_view end, bool drop) {
  DxfGroupSource& source = context.source;
  while (const DxfGroup* g = source.Peek()) {
    if (g->code != 0) {
      source.SkipToZero();
      continue;
    }
    if (g->Is(0, "EOF") || (end != "ENDSEC" && g->Is(0, "ENDSEC"))) return;
    const std::string name = g->text;
    source.Take();
    if (name == end) {
      source.SkipToZero();
      return;
    }
    ReadEntity entity;
    if (!ReadOneEntity(source, name, entity)) continue;
    // An entity cut short (at a damaged value, or where the file ends before the next group 0)
    // is not stored: its missing groups would read as zeros.
    if (source.Overlong() || !source.Peek()) return;
    ApplyExtrusion(entity);
    if (!drop) AddToStore(context, entity, block, inBlock);
    Report(context);
  }
}

namespace {

// Entities in every list of the store, and its blocks.
struct StoreCount {
  std::size_t entities = 0;
  std::size_t blocks = 0;
};

StoreCount CountOf(const DxfStore& store) {
  StoreCount count{store.Entities().entities.size(), store.Blocks().size()};
  for (const DxfBlock& block : store.Blocks()) count.entities += block.list.entities.size();
  return count;
}

// The sections the reader takes drawing data from; every other one is passed over unread.
bool CarriesDrawingData(const std::string& section) {
  return section == "HEADER" || section == "TABLES" || section == "BLOCKS" || section == "ENTITIES";
}

// Where a read met damage: the section it lay in, and whether the entity list had been read to
// its end before it.
struct DamagePlace {
  std::string section;
  bool afterEntities = false;
};

// A damaged file that was read in part: where it is damaged and how much it gave. Damage inside a
// section the reader passes over, once the entity list was read to its end, cost the drawing
// nothing, and the message says so instead of warning that the file was read only in part.
void ShowDamage(const DxfDamage& damage, const DamagePlace& where, const std::string& path, const StoreCount& before,
                const StoreCount& after) {
  const std::string place = platform::FormatString(
      damage.binary ? platform::kStrDxfPlaceByte : platform::kStrDxfPlaceLine, {static_cast<long long>(damage.at)});
  const auto entities = static_cast<long long>(after.entities - before.entities);
  const auto blocks = static_cast<long long>(after.blocks - before.blocks);
  if (where.afterEntities && !where.section.empty() && !CarriesDrawingData(where.section)) {
    platform::ShowMessage(
        platform::FormatString(platform::kStrDxfDamagedOutsideDrawing, {path, place, where.section, entities, blocks}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Information);
    return;
  }
  const int id = damage.stopped ? platform::kStrDxfDamagedStopped : platform::kStrDxfDamagedSkipped;
  platform::ShowMessage(platform::FormatString(id, {path, place, entities, blocks}), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

}  // namespace

}  // namespace detail

bool DxfReadFile(DxfStore& store, DxfHandle block, const std::string& path, const DxfProgress& progress,
                 DxfReadSummary* summary) {
  DxfGroupSource source;
  if (!source.Open(path)) {
    platform::ShowMessage(platform::LoadString(platform::kStrImpossibleToOpen) + path, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  detail::ReadContext context{store, source, progress, 0, false, {}, {}};
  const detail::StoreCount before = detail::CountOf(store);
  int sections = 0;
  if (progress) progress(0);
  store.ltScale = 1.0;
  store.dimAsz = 1.0;
  std::string section;
  detail::DamagePlace damagedIn;
  bool entitiesWhole = false;  // the ENTITIES section was read to its end, undamaged
  while (!context.stopped && detail::NextSection(source, section)) {
    ++sections;
    if (summary) ++summary->sections;
    if (section == "HEADER")
      detail::ReadHeader(context);
    else if (section == "TABLES")
      context.stopped = !detail::ReadTables(context);
    else if (section == "BLOCKS")
      detail::ReadBlocks(context);
    else if (section == "ENTITIES")
      detail::ReadEntities(context, block, 0, "ENDSEC");
    else
      detail::SkipSection(source);
    if (damagedIn.section.empty() && source.Damage().found)
      damagedIn = {section, entitiesWhole};
    else if (section == "ENTITIES" && !source.Damage().found)
      entitiesWhole = true;
  }
  if (context.stopped) return false;
  if (source.Overlong()) {
    constexpr long kMegabyte = 1024L * 1024L;
    platform::ShowMessage(platform::FormatString(platform::kStrDxfValueTooLong,
                                                 {path, static_cast<long long>(kVessaDxfLongStringLimit / kMegabyte)}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  // Input without a single section is no DXF file at all: the caller refuses it on its own.
  if (sections > 0) {
    source.NoteEndedInsideSection();
    if (const DxfDamage damage = source.Damage(); damage.found) {
      if (damagedIn.section.empty()) damagedIn = {section, entitiesWhole};
      detail::ShowDamage(damage, damagedIn, path, before, detail::CountOf(store));
    }
  }
  if (progress && context.lastPercent < 100) progress(100);
  return true;
}

}  // namespace dxf
