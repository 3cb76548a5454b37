// The TABLES section of the DXF reader: layer, linetype, text style and dimension style entries
// with their defaults, added to the store with their names turned into handles.
#include <cstdlib>

#include "dxf/reader/DxfReadDetail.h"
#include "platform/messages/Message.h"
#include "platform/strings/Text.h"

namespace dxf::detail {

namespace {

// Turns the TABLES section into store records. ReadTables finds each table and its name, ReadTable
// walks the entries whose group 0 repeats that name, and a reader for the entry's kind gathers the
// groups into a local record before adding it to the store. Names are looked up only in what the
// store holds by then, so a linetype has to come before the layers that use it, and a text style
// before its dimension styles. A false result means the user stopped the read, and it travels up
// unchanged to DxfReadFile.
constexpr int kHandleCode = 5;
constexpr int kNameCode = 2;
constexpr int kFlagsCode = 70;

// Reads the groups of one entry up to the next group 0, handing each to take.
template <typename Take>
void ReadEntryGroups(DxfGroupSource& source, Take take) {
  // The caller must already have taken the entry's own group 0, or the loop ends at once. The
  // closing group 0 is left in the source, because ReadTable needs it to tell another entry from
  // ENDTAB.
  while (const DxfGroup* g = source.Peek()) {
    if (g->code == 0) return;
    take(*g);
    source.Take();
  }
}

bool ReadLayer(ReadContext& context) {
  DxfLayerRecord layer;
  // Group 62 can only clear this flag, so a layer without group 290 needs it set beforehand.
  layer.visible = 1;
  std::string linetype;
  ReadEntryGroups(context.source, [&](const DxfGroup& g) {
    switch (g.code) {
      case kNameCode:
        layer.name = g.text;
        break;
      case 6:
        linetype = g.text;
        break;
      case 62: {
        // A negative colour is a layer switched off.
        const int colour = g.Int();
        // The sign goes to visible and only the size is kept: -3 gives colour 3 and visible 0.
        layer.colour = static_cast<std::int16_t>(std::abs(colour));
        if (colour < 0) layer.visible = 0;
        break;
      }
      case kFlagsCode:
        layer.flags = static_cast<std::uint8_t>(g.Int());
        break;
      case 290:
        layer.visible = g.Int();
        break;
      case 370:
        layer.lineweight = static_cast<std::int16_t>(g.Int());
        break;
      default:
        break;
    }
  });
  DxfStore& store = context.store;
  // The fallback below takes element 0, so the list must not be empty by then.
  if (store.Linetypes().empty()) AddContinuousLinetype(store);
  const int index = store.LinetypeIndex(linetype);
  // A layer that names no linetype gets the first one without a question; only a name that is
  // given and not found asks the user.
  if (index < 0 && !linetype.empty()) {
    const auto answer = platform::ShowMessage(platform::FormatPrintf(kDxfMissingLinetypeQuestion, {linetype}),
                                              platform::MessageButtons::YesNo, platform::MessageAnswer::Yes,
                                              platform::MessageIcon::Error);
    // Leaves before AddTableEntry, so this layer is not stored, while entries added earlier stay.
    if (answer == platform::MessageAnswer::No) return false;
  }
  layer.linetype = store.Linetypes()[index < 0 ? 0 : index].handle;
  store.AddTableEntry(layer);
  return true;
}

void ReadLinetype(ReadContext& context) {
  DxfLinetypeRecord linetype;
  ReadEntryGroups(context.source, [&](const DxfGroup& g) {
    switch (g.code) {
      case kNameCode:
        linetype.name = g.text;
        break;
      case 3:
        linetype.description = g.text;
        break;
      case 40:
        linetype.patternLength = g.Real();
        break;
      case 49:
        linetype.elements.push_back(g.Real());
        break;
      case kFlagsCode:
        linetype.flags = static_cast<std::uint8_t>(g.Int());
        break;
      default:
        break;  // 73, the element count, is the number of 49 groups
    }
  });
  // ltScale is 1.0 unless ReadHeader met $LTSCALE, so the HEADER section has to be read first.
  // With a scale of 2, elements 0.5 and -0.25 become 1.0 and -0.5, and a pattern length of 0.75
  // becomes 1.5. A zero or negative scale leaves the lengths as read.
  const double scale = context.store.ltScale;
  if (scale > 0.0) {
    for (double& e : linetype.elements) e *= scale;
    linetype.patternLength *= scale;
  }
  context.store.AddTableEntry(linetype);
}

void ReadTextStyle(ReadContext& context) {
  DxfTextStyleRecord style;
  std::string fileHandle;
  ReadEntryGroups(context.source, [&](const DxfGroup& g) {
    switch (g.code) {
      case kHandleCode:
        fileHandle = g.text;
        break;
      case kNameCode:
        style.name = g.text;
        break;
      case 3:
        style.fontFile = g.text;
        break;
      case 40:
        style.height = g.Real();
        break;
      case 41:
        style.widthFactor = g.Real();
        break;
      case 42:
        style.lastHeight = g.Real();
        break;
      case 50:
        style.obliqueAngle = g.Real();
        break;
      case kFlagsCode:
        style.flags = static_cast<std::uint8_t>(g.Int());
        break;
      case 71:
        style.generation = static_cast<std::uint8_t>(g.Int());
        break;
      default:
        break;
    }
  });
  // Dimension styles refer to a text style by the file's handle, not the store's, so the name is
  // kept under it for ReadDimStyle. An empty handle is never entered, which lets an entry without
  // group 340 find nothing there.
  if (!fileHandle.empty()) context.styleByFileHandle[fileHandle] = style.name;
  context.store.AddTableEntry(style);
}

// Stores group g in the dimension variable set when it is one of its variables.
void TakeDimStyleGroup(const DxfGroup& g, DxfDimStyleRecord& style) {
  if (g.code == kDimClrDCode) {
    style.dimClrD = static_cast<std::int16_t>(g.Int());
    return;
  }
  // The position of a code in its code table is also the index of the value in the record, so the
  // two must keep the same order. A code found in none of the tables is ignored.
  for (int i = 0; i < kDimStringCount; ++i)
    if (kDimStringCodes[i] == g.code) style.strings[i] = g.text;
  for (int i = 0; i < kDimRealCount; ++i)
    if (kDimRealCodes[i] == g.code) style.vars.reals[i] = g.Real();
  // DIMDSEP stays at its default: the files' group 278 is never taken.
  for (int i = 0; i < kDimIntCount; ++i)
    if (kDimIntCodes[i] == g.code && i != kDimDSep) style.vars.ints[i] = g.Int();
}

void ReadDimStyle(ReadContext& context) {
  constexpr int kTextStyleHandleCode = 340;
  DxfDimStyleRecord style;
  // Must run before the groups are read: they overwrite the defaults, and variables absent from
  // the entry keep them.
  SetDimStyleDefaults(style);
  std::string textStyleHandle;
  ReadEntryGroups(context.source, [&](const DxfGroup& g) {
    if (g.code == kNameCode)
      style.name = g.text;
    else if (g.code == kFlagsCode)
      style.flags = g.Int();
    else if (g.code == kTextStyleHandleCode)
      textStyleHandle = g.text;
    else
      TakeDimStyleGroup(g, style);
  });
  // DIMBLK is not kept: the arrowheads are the two DIMBLK1 and DIMBLK2.
  style.strings[kDimBlk].clear();
  // The text style is the one whose handle the entry names, else the first style of the file.
  DxfStore& store = context.store;
  int index = -1;
  // Goes from file handle to name to store index, so it succeeds only for styles already read.
  if (const auto it = context.styleByFileHandle.find(textStyleHandle); it != context.styleByFileHandle.end())
    index = store.TextStyleIndex(it->second);
  if (index < 0 && !store.TextStyles().empty()) index = 0;
  if (index < 0) return;  // no text style at all: the store could not take the entry
  style.textStyle = store.TextStyles()[index].handle;
  store.AddTableEntry(style);
}

enum class TableKind { Layer, Linetype, TextStyle, DimStyle, Other };

TableKind KindOf(const std::string& name) {
  if (name == "LAYER") return TableKind::Layer;
  if (name == "LTYPE") return TableKind::Linetype;
  if (name == "STYLE") return TableKind::TextStyle;
  if (name == "DIMSTYLE") return TableKind::DimStyle;
  return TableKind::Other;
}

// The entries of one table up to its ENDTAB; false when the user stopped the read.
bool ReadTable(ReadContext& context, const std::string& name) {
  DxfGroupSource& source = context.source;
  const TableKind kind = KindOf(name);
  while (const DxfGroup* g = source.Peek()) {
    // The group is left in place so that ReadTables ends on it too; a table without ENDTAB thus
    // counts as complete.
    if (g->Is(0, "ENDSEC") || g->Is(0, "EOF")) return true;
    const bool entry = g->Is(0, name);
    const bool end = g->Is(0, "ENDTAB");
    source.Take();
    if (end) return true;
    // Also passes over the table's own groups ahead of its first entry, which are not group 0.
    if (!entry || kind == TableKind::Other) {
      source.SkipToZero();
      continue;
    }
    switch (kind) {
      case TableKind::Layer:
        if (!ReadLayer(context)) return false;
        break;
      case TableKind::Linetype:
        ReadLinetype(context);
        break;
      case TableKind::TextStyle:
        ReadTextStyle(context);
        break;
      case TableKind::DimStyle:
        ReadDimStyle(context);
        break;
      case TableKind::Other:
        break;
    }
  }
  return true;
}

}  // namespace

// Fills only the variables listed; the others keep what the record already held.
void SetDimStyleDefaults(DxfDimStyleRecord& style) {
  style.dimClrD = -2;
  for (int i : {kDimBlk, kDimBlk1, kDimBlk2}) style.strings[i] = "CLOSEDFILLED";
  auto& r = style.vars.reals;
  r[kDimScale] = 1.0, r[kDimAsz] = 2.0, r[kDimExo] = 1.0, r[kDimDli] = 5.0, r[kDimExe] = 2.0;
  r[kDimTxt] = 5.0, r[kDimCen] = 2.0, r[kDimAltF] = 25.4, r[kDimTFac] = 1.0, r[kDimGap] = 2.0;
  auto& n = style.vars.ints;
  n[kDimAltD] = 4, n[kDimClrE] = -2, n[kDimClrT] = -2, n[kDimADec] = 2, n[kDimDec] = 4, n[kDimTDec] = 4;
  n[kDimAltU] = kDxfLinearUnitDecimal, n[kDimAltTD] = 4, n[kDimLUnit] = kDxfLinearUnitDecimal, n[kDimDSep] = '.',
  n[kDimTolJ] = 1;
  n[kDimLwd] = -2, n[kDimLwe] = -2;
}

bool ReadTables(ReadContext& context) {
  DxfGroupSource& source = context.source;
  while (const DxfGroup* g = source.Peek()) {
    // EOF stays in the source, where NextSection meets it and ends the read, whereas ENDSEC is
    // taken here.
    if (g->Is(0, "EOF")) return true;
    const bool end = g->Is(0, "ENDSEC");
    const bool table = g->Is(0, "TABLE");
    source.Take();
    if (end) return true;
    if (!table) {
      source.SkipToZero();
      continue;
    }
    const DxfGroup* n = source.Peek();
    // A table without a name is not read: the loop goes on from the group just peeked and skips
    // ahead to the next TABLE or the section's end.
    if (!n || n->code != kNameCode) continue;
    const std::string name = n->text;
    source.Take();
    if (!ReadTable(context, name)) return false;
  }
  return true;
}

}  // namespace dxf::detail
