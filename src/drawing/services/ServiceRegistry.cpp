// The services registry's entries. Each asks the slot's own getter whether it is filled, so the
// setters callers already use stay the only way in. A new hook joins here with its fallback; a
// fallback must never answer success for work it does not do.
//
// Not slots, and so not listed: interfaces a caller passes in per call (IDocumentRenderContext,
// IDocumentView, IDrawingDocument, IIniFile for point lists, RenderContext subclasses such as
// annotation's CCadDC), option values the settings layer copies in over working
// defaults (SetDefaultTextHeight, SetPrintAllWidening, SetMachiningImportOptions, SetMailProgram,
// SetModelTolerance, SetProgramDateFormat), and the test-only fault seams of the safe writer and
// the file removal.
#include "drawing/services/ServiceRegistry.h"

#include <array>

#include "drawing/container/ContainerBreak.h"
#include "drawing/container/ContainerCopy.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "drawing/document/files/FileHistory.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/services/InputValue.h"
#include "drawing/services/Services.h"
#include "drawing/services/UndoServices.h"
#include "drawing/text/RichTextEngine.h"
#include "drawing/text/StileTesto.h"
#include "drawing/text/TextData.h"
#include "drawing/undo/SnapshotCompresso.h"
#include "platform/messages/Message.h"

namespace services {
namespace {

// A set of routines counts as set only when every routine is: an unset member keeps its fallback.
bool TransformsSet() {
  // The hooks are fetched anew on each call, so the answer follows hooks that are installed or
  // cleared later in the run.
  const ElementTransformHooks& h = GetElementTransformHooks();
  // All six members must be non-null. With five installed and only mirror left null, the chain
  // gives false and the whole entry is listed as unset. A routine added to ElementTransformHooks
  // has to join this chain too, or the self-check would count the set as complete without it.
  return h.move && h.rotate && h.scale && h.scaleXY && h.mirror && h.transform;
}

// Follows the same all-or-nothing rule as TransformsSet. A false answer can therefore mean a
// partly filled set, while the entry's fallback text describes all the conversions together; to
// find which routine is absent, look at the members themselves.
bool ConversionSet() {
  const MachiningConversionHooks& h = GetMachiningConversionHooks();
  // With explode, fitRegionArcs and simplifyPolyline installed but fitArcs null, this is false and
  // MachiningConversionHooks shows up in UnsetServices.
  return h.explode && h.fitRegionArcs && h.fitArcs && h.simplifyPolyline;
}

// Short forms that keep the entries below readable. The loudness is only recorded in the entry:
// UnsetServices and DescribeUnset list loud and silent entries alike, so a caller that wants just
// the loud ones must filter on the field.
constexpr Loudness kLoud = Loudness::Loud;
constexpr Loudness kSilent = Loudness::Silent;

// The array's length is deduced from the initialisers, so a new entry needs no count changed. Keep
// entries of one Filler together: DescribeUnset opens a new line whenever the filler changes, and
// an entry placed outside its group would give its library a second line. The lambdas capture
// nothing, which is what lets them convert to the plain function pointer isSet. The checks for
// ElementBreakHooks and ElementTableAccess.machiningFields each look at one member, so nothing
// else their getters return affects the answer. Adjacent string pieces are joined as they stand,
// so each piece needs its own trailing space.
const std::array kEntries = {
    // ---- editing
    ServiceEntry{"ElementBreakHooks", Filler::Editing, "SetElementBreakHooks (ContainerBreak.h)",
                 "breaking at intersections cuts lines, arcs, circles and the main outline of polylines "
                 "itself; elements of other types stay whole",
                 kSilent, [] { return GetElementBreakHooks().breakAtPoints != nullptr; }},
    ServiceEntry{"ElementTransformHooks", Filler::Editing, "SetElementTransformHooks (ElementTransforms.h)",
                 "a geometric stand-in maps the kernel curve and every position a payload holds through one "
                 "matrix; no element changes type (an uneven scale keeps circles circles)",
                 kSilent, &TransformsSet},
    ServiceEntry{"MachiningConversionHooks", Filler::Editing,
                 "SetMachiningConversionHooks (MachiningPasses.h), through editing's InstallEditingServices at "
                 "start-up",
                 "texts are not converted for machining and are reported as removed (message 65120); "
                 "block references expand themselves; region contours and polylines get no arc fitting "
                 "or simplifying",
                 kSilent, &ConversionSet},
    // ---- annotation
    ServiceEntry{"NewStyleTableHook", Filler::Annotation,
                 "SetNewStyleTableHook (Services.h), through annotation's InstallAnnotationServices at start-up "
                 "(text styles, linetypes, hatch patterns and dimension styles)",
                 "stand-in linetype, hatch, text style and dimension style tables hold nothing, write the "
                 "empty table record and refuse a stored table with entries (unknown-format message)",
                 kLoud, [] { return GetNewStyleTableHook() != nullptr; }},
    ServiceEntry{"NewDimensionPayloadHook", Filler::Annotation, "SetNewDimensionPayloadHook (Services.h)",
                 "a dimension element record (types 17 to 23) is refused as broken (unknown-format message)", kLoud,
                 [] { return GetNewDimensionPayloadHook() != nullptr; }},
    ServiceEntry{"NewDocumentRecordHook", Filler::Annotation,
                 "SetNewDocumentRecordHook (Services.h), through annotation's InstallAnnotationServices at "
                 "start-up (lineweights and layer categories), then editing's InstallEditingServices, whose hook "
                 "makes the named views and hands the other kinds on to annotation's",
                 "stand-in named views (the views fill these), lineweights and layer categories write "
                 "their empty records (the lineweights of a new drawing) and refuse any other "
                 "(unknown-format message)",
                 kLoud, [] { return GetNewDocumentRecordHook() != nullptr; }},
    ServiceEntry{"NewDocumentSymbolsHook", Filler::Annotation,
                 "SetNewDocumentSymbolsHook (Services.h), through annotation's InstallAnnotationServices at "
                 "start-up",
                 "a stand-in symbol library writes the empty list and refuses a stored one (unknown-format "
                 "message); it collects and archives no symbols",
                 kLoud, [] { return GetNewDocumentSymbolsHook() != nullptr; }},
    ServiceEntry{"DefaultPaletteHook", Filler::Annotation, "SetDefaultPaletteHook (Services.h)",
                 "a new drawing's 256 palette colours are all 0", kSilent,
                 [] { return GetDefaultPaletteHook() != nullptr; }},
    ServiceEntry{"FontHeightRatioProvider", Filler::Annotation, "SetFontHeightRatioProvider (TextData.h)",
                 "every face has height ratio 1: texts are laid out as if the em size were the text height", kSilent,
                 [] { return GetFontHeightRatioProvider() != nullptr; }},
    ServiceEntry{"EngravingFontClassifier", Filler::Annotation,
                 "SetEngravingFontClassifier (StileTesto.h), through annotation's InstallAnnotationServices at "
                 "start-up",
                 "no face counts as an engraving font", kSilent,
                 [] { return GetEngravingFontClassifier() != nullptr; }},
    ServiceEntry{"StampHatchSymbolHook", Filler::Annotation,
                 "SetStampHatchSymbolHook (Services.h), through annotation's InstallAnnotationServices at "
                 "start-up",
                 "a hatched region draws its line families and flood fill but stamps none of its pattern's "
                 "symbol grids",
                 kSilent, [] { return GetStampHatchSymbolHook() != nullptr; }},
    ServiceEntry{"StampHatchLineSymbolHook", Filler::Annotation,
                 "SetStampHatchLineSymbolHook (Services.h), through annotation's InstallAnnotationServices at "
                 "start-up",
                 "a hatched region draws its line families without the symbols their linetypes place along "
                 "them",
                 kSilent, [] { return GetStampHatchLineSymbolHook() != nullptr; }},
    ServiceEntry{"RasterCalibrationHook", Filler::Annotation,
                 "SetRasterCalibrationHook (RasterBackground.h), through annotation's InstallAnnotationServices "
                 "and its Calibrazioni.ini at start-up",
                 "background pictures are sized from their resolution only (25.4 / dpi mm a pixel, 1 mm "
                 "when unknown)",
                 kSilent, [] { return GetRasterCalibrationHook() != nullptr; }},
    // ---- dxf
    ServiceEntry{"ReadDxfHook", Filler::Dxf,
                 "SetReadDxfHook (Services.h), through dxf's InstallDxfServices at start-up",
                 "opening a \".dxf\" file as a drawing fails with the message that DXF reading is not "
                 "available",
                 kLoud, [] { return GetReadDxfHook() != nullptr; }},
    // ---- cam
    ServiceEntry{"NewElementMachiningHook", Filler::Cam, "SetNewElementMachiningHook (Services.h)",
                 "elements get no machining attributes; an element record that carries them is refused as "
                 "broken (unknown-format message)",
                 kLoud, [] { return GetNewElementMachiningHook() != nullptr; }},
    ServiceEntry{"MachiningRunServices", Filler::Cam, "SetMachiningRunServices (MachiningPasses.h)",
                 "path creation and block molding fail at once (0)", kLoud,
                 [] { return GetMachiningRunServices() != nullptr; }},
    ServiceEntry{"NewCamToolpathsHook", Filler::Cam, "SetNewCamToolpathsHook (DisegnoCam.h)",
                 "a CAM drawing's toolpath list is always empty: it writes the empty list and refuses a "
                 "stored list with toolpaths (unknown-format message; the rest of the drawing opens)",
                 kLoud, [] { return GetNewCamToolpathsHook() != nullptr; }},
    ServiceEntry{"UndoServices", Filler::Cam, "SetUndoServices (UndoServices.h)",
                 "undo steps keep no toolpaths or bridges (none written, none read back) and add no trace "
                 "line",
                 kSilent, &UndoServicesInstalled},
    ServiceEntry{"ElementTableAccess.machiningFields", Filler::Cam, "SetElementTableAccess (ContainerCopy.h)",
                 "copying between drawings renumbers no table index held in machining attributes", kSilent,
                 [] { return GetElementTableAccess().machiningFields != nullptr; }},
    // ---- user interface (the application, its settings and print layers, the document windows
    // ---- and the command interpreter)
    ServiceEntry{"MessageSink", Filler::UserInterface, "platform::SetMessageSink (platform/Message.h)",
                 "messages are printed to stderr and every question takes its default answer", kLoud,
                 &platform::MessageSinkInstalled},
    ServiceEntry{"ProgressDialogHook", Filler::UserInterface, "SetProgressDialogHook (ContainerBreak.h)",
                 "long runs show no progress and cannot be cancelled", kSilent,
                 [] { return GetProgressDialogHook() != nullptr; }},
    ServiceEntry{"InputAttributesHook", Filler::UserInterface, "SetInputAttributesHook (Services.h)",
                 "nothing is asked when a block is inserted: attribute values stay as copied", kSilent,
                 [] { return GetInputAttributesHook() != nullptr; }},
    ServiceEntry{"InputValueHook", Filler::UserInterface, "SetInputValueHook (InputValue.h)",
                 "nothing is asked for a typed value: every such question is cancelled", kSilent,
                 &InputValueHookInstalled},
    ServiceEntry{"ActiveCadDocumentPathHook", Filler::UserInterface, "SetActiveCadDocumentPathHook (Services.h)",
                 "there is no active CAD document: a reference loaded without a base drawing has no "
                 "folder to resolve against",
                 kSilent, [] { return GetActiveCadDocumentPathHook() != nullptr; }},
    ServiceEntry{"BrowseOpenFileHook", Filler::UserInterface, "SetBrowseOpenFileHook (Services.h)",
                 "browsing for a file is always cancelled", kSilent, [] { return GetBrowseOpenFileHook() != nullptr; }},
    ServiceEntry{"FileHistoryIniHook", Filler::UserInterface,
                 "SetFileHistoryIniHook (FileHistory.h), through the application's start-up (CHalvaneMoldApp)",
                 "the file history settings keep their defaults", kSilent, &HasFileHistoryIniHook},
    ServiceEntry{"PrinterDefaultsHook", Filler::UserInterface, "SetPrinterDefaultsHook (PrintAreaData.h)",
                 "new print areas start with an empty printer block and page settings", kSilent,
                 [] { return GetPrinterDefaultsHook() != nullptr; }},
    ServiceEntry{"SnapshotWaitHook", Filler::UserInterface, "CSnapshotCompresso::SetWaitHook (SnapshotCompresso.h)",
                 "a read that waits for a compression blocks without keeping the interface responsive", kSilent,
                 [] { return CSnapshotCompresso::GetWaitHook() != nullptr; }},
    ServiceEntry{"RichTextEngine", Filler::UserInterface,
                 "SetRichTextEngine (RichTextEngine.h), through render's InstallRichTextRenderer at start-up",
                 "rich-text boxes are drawn without their text", kSilent,
                 [] { return GetRichTextEngine() != nullptr; }},
};

}  // namespace

// The span views kEntries itself and copies nothing. The array has static storage, so the span and
// pointers to its elements stay usable after the call, and callers see the entries in the order
// written above.
std::span<const ServiceEntry> Registry() { return kEntries; }

// Returns views of string literals, which live as long as the program, so the result can be kept
// without copying. DescribeUnset prints these words as its line headings, so changing one changes
// that text.
std::string_view FillerName(Filler filler) {
  // There is no default label, which lets a compiler that checks switches over enums warn when a
  // new Filler has no case here.
  switch (filler) {
    case Filler::Editing:
      return "editing";
    case Filler::Annotation:
      return "annotation";
    case Filler::Dxf:
      return "dxf";
    case Filler::Cam:
      return "cam";
    case Filler::UserInterface:
      return "user interface";
  }
  // Reached only by a value that matches no case, such as an integer cast to Filler or an
  // enumerator added without its name. DescribeUnset would then head the line with "?: ".
  return "?";
}

// Runs every entry's isSet at the moment of the call, so the result is a snapshot: a slot filled
// afterwards stays in a vector already returned. Called before the start-up installers have run,
// it also lists the slots they are about to fill. The vector is empty when every slot is set. Its
// pointers refer to elements of kEntries, so the caller must not delete them, and they outlive the
// vector.
std::vector<const ServiceEntry*> UnsetServices() {
  std::vector<const ServiceEntry*> unset;
  // The loop variable has to be a reference. Taken by value, &e would be the address of a copy
  // that is gone after each pass, and the vector would hold dangling pointers.
  for (const ServiceEntry& e : kEntries)
    if (!e.isSet()) unset.push_back(&e);
  return unset;
}

// Relies on UnsetServices keeping registry order, so that entries of one library arrive one after
// another. If only ReadDxfHook, MachiningRunServices and UndoServices are unset, the first opens
// "dxf: ReadDxfHook", the second ends that line and opens "cam: MachiningRunServices", and the
// third adds ", UndoServices". The text is then two lines, each ended by a newline.
std::string DescribeUnset() {
  std::string text;
  // Points to the filler of the line being built; null means no line has been started, which no
  // Filler value could express. It points into kEntries, not into the temporary vector the loop
  // walks.
  const Filler* current = nullptr;
  for (const ServiceEntry* e : UnsetServices()) {
    // The null test must come first, since the first entry has nothing to compare with. The values
    // are compared, not the addresses: each entry has its own filledBy, so the addresses differ
    // even within one library.
    if (!current || *current != e->filledBy) {
      // Ends the previous library's line. It is skipped for the first group, so the text does not
      // begin with an empty line.
      if (current) text += '\n';
      current = &e->filledBy;
      text.append(FillerName(e->filledBy)).append(": ");
    } else {
      // Same library as the entry before, so the name joins the open line. The separator goes in
      // front of the second and later names, which leaves no trailing comma.
      text += ", ";
    }
    // Only the name goes into the text; a caller that wants the setter or the fallback reads them
    // from the entries of UnsetServices.
    text.append(e->name);
  }
  // The loop writes a newline only when another group follows, so the last line is ended here.
  // With nothing unset, current is still null and the result is an empty string rather than a lone
  // newline, so callers can test it with empty().
  if (current) text += '\n';
  return text;
}

}  // namespace services
