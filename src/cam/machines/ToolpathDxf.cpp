// Writing toolpaths as a release-12 DXF file: the header, a layer table of the toolpaths' move
// layers and one 3-D polyline a move, its vertices the points the simulation samples.
#include "cam/machines/ToolpathDxf.h"

#include <cctype>
#include <set>

#include "cam/CamUnits.h"
#include "cam/machines/GcodeWriter.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/moves/MoveSampling.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/geometry3d/ArrayPunti3D.h"

namespace toolpathdxf {

// Collects DXF text as pairs of lines, a group code and then its value, from which the functions
// below build the whole file in memory. ToolpathDxfText first builds the moves of the chosen
// passes into a temporary container, then gathers their layer names, because the layer table
// stands before the entities, and last writes one polyline per usable move. WriteToolpathDxf saves
// the text only when all of that succeeded, so a failed build leaves the output file untouched.
class Groups {
 public:
  void Code(int code, const std::string& value) {
    out_ += std::to_string(code);
    out_ += '\n';
    out_ += value;
    out_ += '\n';
  }
  void Number(int code, double value) { Code(code, platform::FormatDouble(value)); }
  void Int(int code, long long value) { Code(code, std::to_string(value)); }
  std::string& Text() { return out_; }

 private:
  std::string out_;
};

// The set holds each name once and sorted, so the count in group 70 agrees with the entries that
// follow.
void LayerTable(Groups& g, const std::set<std::string>& layers) {
  g.Code(0, "SECTION");
  g.Code(2, "TABLES");
  g.Code(0, "TABLE");
  g.Code(2, "LAYER");
  g.Int(70, static_cast<long long>(layers.size()));
  for (const std::string& name : layers) {
    g.Code(0, "LAYER");
    g.Code(2, name);
    g.Int(70, 0);
    g.Int(62, 7);
    g.Code(6, "CONTINUOUS");
  }
  g.Code(0, "ENDTAB");
  g.Code(0, "ENDSEC");
}

void Polyline(Groups& g, const std::string& layer, int colour, const CArrayPunti3D& points) {
  g.Code(0, "POLYLINE");
  g.Code(8, layer);
  g.Int(62, colour);
  // Group 66 announces that vertices follow, up to SEQEND. The flag 8 below marks a 3-D polyline
  // and 32 on each vertex marks a vertex of one; the two must go together.
  g.Int(66, 1);
  g.Number(10, 0);
  g.Number(20, 0);
  g.Number(30, 0);
  g.Int(70, 8);
  for (int i = 0; i < points.GetSize(); ++i) {
    const CPunto3D& p = *points.GetAt(i);
    g.Code(0, "VERTEX");
    g.Code(8, layer);
    g.Number(10, p.x);
    g.Number(20, p.y);
    g.Number(30, p.z);
    g.Int(70, 32);
  }
  g.Code(0, "SEQEND");
  g.Code(8, layer);
}

}  // namespace toolpathdxf

namespace cam {

// Different names can end up the same: "Tool 1" and "Tool_1" both give "Tool_1" and then share a
// layer. The work is done byte by byte, and the cast keeps isalnum defined for bytes that are
// negative as char.
std::string DxfLayerName(const std::string& name) {
  std::string out = name.empty() ? std::string("0") : name;
  for (char& ch : out)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '$' && ch != '-' && ch != '_') ch = '_';
  return out;
}

std::optional<std::string> ToolpathDxfText(const CVessaCurves& container,
                                           const std::vector<const CToolpathParam*>& toolpaths,
                                           const ExportChoice& choice) {
  CVessaCurves moves;
  moves.SetUnits(container.GetUnitsName(), container.GetUnitsAbbreviation(), container.GetUnitsFactor());
  // Numbers the passes really built, across all toolpaths; a skipped pass uses up no number.
  int sequence = 0;
  for (const CToolpathParam* t : toolpaths)
    for (const bool pre : {true, false}) {
      // The pre-drilling pass needs both the export choice and the toolpath's own setting, the
      // main pass only the choice. Pre-drilling comes first for each toolpath.
      if (pre ? !(choice.preDrilling && t->preDrillPlunges) : !choice.main) continue;
      if (!t->BuildMoves(container, moves, choice.thickness, 0, sequence++, pre, !pre, choice.zOriginOnTop))
        return std::nullopt;
    }
  if (moves.GetSize() == 0) {
    platform::ShowMessage(platform::LoadString(platform::kStrExportNothing), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    return std::nullopt;
  }
  const double zShift = choice.zOriginOnTop ? choice.thickness : 0.0;
  const bool inch = container.IsInch();
  const double step = inch ? kSimulationStepInch : kSimulationStepMm;
  const double chord = MmToDrawingUnits(GetModelTolerance(), inch);
  std::set<std::string> layers;
  // These pointers refer to elements owned by moves, which must stay alive and unchanged until the
  // polylines are written.
  std::vector<std::pair<std::string, CCadElement*>> entities;
  for (int i = 0; i < moves.GetSize(); ++i) {
    CCadElement* e = moves.GetAt(i);
    const CLayer* layer = moves.GetLayerTable() ? moves.GetLayerTable()->GetAt(e->GetLayer()) : nullptr;
    const std::string name = DxfLayerName(layer ? layer->name : std::string());
    layers.insert(name);
    entities.emplace_back(name, e);
  }
  toolpathdxf::Groups g;
  g.Code(0, "SECTION");
  g.Code(2, "HEADER");
  g.Code(9, "$ACADVER");
  g.Code(1, "AC1009");
  g.Code(0, "ENDSEC");
  toolpathdxf::LayerTable(g, layers);
  g.Code(0, "SECTION");
  g.Code(2, "ENTITIES");
  for (auto& [layer, e] : entities) {
    // The samples leave out where a move starts (the previous move's end); a polyline begins there.
    CArrayPunti3D sampled, points;
    double startZ = 0, endZ = 0;
    int rapid = 0, link = 0;
    VessaPoint start{0, 0};
    // An element without a move record or a start point is left out, though its layer is already
    // in the table.
    if (!GetMoveRecord(*e, startZ, endZ, rapid, link) || !e->GetEndPoint(0, start)) continue;
    points.AggiungiXYZ(start.x, start.y, startZ);
    SampleMoveForSimulator(*e, sampled, step, step, chord);
    for (int k = 0; k < sampled.GetSize(); ++k)
      if (sampled.GetAt(k)->DistanzaManhattan(*points.GetAt(points.GetSize() - 1)) > tolerance::kZeroLength)
        points.Aggiungi(*sampled.GetAt(k));
    // A move without length leaves a single point; doubling it gives the polyline two vertices.
    if (points.GetSize() == 1) points.Aggiungi(*points.GetAt(0));
    // The shift comes last so that it reaches each point once, the start and a doubled point
    // included. With a thickness of 18, z 18 becomes 0 and z 13 becomes -5.
    for (int k = 0; k < points.GetSize(); ++k) points.GetAt(k)->z -= zShift;
    toolpathdxf::Polyline(g, layer, e->GetColor(), points);
  }
  g.Code(0, "ENDSEC");
  g.Code(0, "EOF");
  return std::move(g.Text());
}

bool WriteToolpathDxf(const CVessaCurves& container, const std::vector<const CToolpathParam*>& toolpaths,
                      const ExportChoice& choice, const std::filesystem::path& output) {
  const std::optional<std::string> text = ToolpathDxfText(container, toolpaths, choice);
  // ToolpathDxfText has already shown its message, so none is added here.
  if (!text) return false;
  const platform::WriteResult written = platform::SafeWriteFile(output, *text);
  if (!written) docio::ShowFileError(output, written.error);
  return written.ok;
}

}  // namespace cam
