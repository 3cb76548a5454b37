// The writer tests' store with one of everything, the parsing of written groups and the run of
// the external DXF checker (ezdxf under python3) on a written file.
#include "DxfWriterFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TestSupport.h"
#include "dxf/writer/DxfWriter.h"

namespace dxfwritertest {

using namespace dxf;

// Fills a store, has the writer turn it into a file, and gives that file back in two ways: as
// (code, value) pairs for exact checks, and as the error text of an external audit. FillEverything
// supplies the store and the handles its records refer to each other by. WrittenEntities chains
// WriteToText, ParseGroups and EntitiesSection, so a failed write shows up there as an empty list
// rather than an error. AuditWithChecker works on files on disk, whose path WriteToText hands out
// through writtenPath.
Groups ParseGroups(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    // Text after the last CR LF is dropped, so an unterminated final line never becomes part of a
    // group.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  Groups groups;
  // Lines pair up as code then value; an odd last line is left out. std::stoi skips leading
  // blanks, so "  0" reads as 0, but it throws on a code line that is not a number.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  return groups;
}

std::string WriteToText(const DxfStore& store, std::filesystem::path* writtenPath) {
  const std::filesystem::path path = testsupport::FreshDir("dxfwrite") / "out.dxf";
  // The path is handed out before the write, so the caller has it even when the write fails and
  // the result is empty.
  if (writtenPath) *writtenPath = path;
  if (!DxfWriteFile(store, path)) return {};
  return testsupport::ReadFileBytes(path);
}

Groups EntitiesSection(const Groups& groups) {
  Groups section;
  bool inside = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (inside && groups[i] == std::make_pair(0, std::string("ENDSEC"))) break;
    if (inside) section.push_back(groups[i]);
    // This test comes after the copy above, so the name group itself stays out of the result; the
    // ENDSEC test comes before the copy for the same reason.
    if (i > 0 && groups[i] == std::make_pair(2, std::string("ENTITIES"))) inside = true;
  }
  return section;
}

Groups WrittenEntities(const DxfStore& store) { return EntitiesSection(ParseGroups(WriteToText(store))); }

// Values compare as text, not as numbers: "2.5" does not match "2.50".
bool Has(const Groups& groups, int code, const std::string& value) {
  return std::find(groups.begin(), groups.end(), std::make_pair(code, value)) != groups.end();
}

bool HasCode(const Groups& groups, int code) {
  return std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == code; });
}

DxfEntityHeader Header(DxfEntityKind kind, DxfHandle layer) {
  DxfEntityHeader header;
  header.kind = kind;
  header.layer = layer;
  return header;
}

namespace {

void AddDrawingEntities(DxfStore& store, const StoreHandles& h, bool release12Only) {
  using K = DxfEntityKind;
  store.AddEntity(0, Header(K::Line, h.layer), DxfLineData{{0, 0, 0}, {10, 5, 0}});
  store.AddEntity(0, Header(K::Point, h.layer), DxfPointData{{1, 2, 0}});
  store.AddEntity(0, Header(K::Circle, h.layer), DxfCircleData{{5, 5, 0}, 2.5});
  store.AddEntity(0, Header(K::Arc, h.layer), DxfArcData{{5, 5, 0}, 3, 10, 80});
  store.AddEntity(0, Header(K::Solid, h.layer), DxfSolidData{{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}}});
  DxfTextData text;
  text.insertion = {1, 1, 0};
  text.height = 2.5;
  text.style = h.textStyle;
  // Mixes a %% control code with two single bytes above 0x7F, which are not valid UTF-8 on their
  // own.
  text.text = "Rib %%c3 \xB0 \xE8";
  // Two alignments share one integer: 2 is shifted up into the vertical part and 1 stays in the
  // low bits.
  text.alignment = (2 << kDxfVerticalShift) | 1;
  text.alignmentPoint = {4, 1, 0};
  store.AddEntity(0, Header(K::Text, h.layer), text);
  DxfInsertData insert;
  insert.insertion = {20, 0, 0};
  insert.block = h.block;
  store.AddEntity(0, Header(K::Insert, h.layer), insert);
  DxfPolylineData polyline;
  polyline.vertices = {{10, 5, 0, 0}, {10, 0, 0, 0.5}, {0, 0, 0, 0}};
  store.AddEntity(0, Header(K::Polyline, h.layer), polyline);
  DxfSplineData spline;
  spline.degree = 3;
  // Drops the entity when only release 12 kinds are wanted. The other kinds are added directly, so
  // their relative order is the same in both modes.
  const auto addOutsideRelease12 = [&](DxfEntityKind kind, const DxfEntityData& data) {
    if (!release12Only) store.AddEntity(0, Header(kind, h.layer), data);
  };
  spline.controlPoints = {{3, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 0, 0}};
  // Degree 3 with 4 control points takes 4 + 3 + 1 = 8 knots, and one weight for each control
  // point; changing one list means resizing the others.
  spline.knots = {1, 1, 1, 1, 0, 0, 0, 0};
  spline.weights = {1, 2, 2, 1};
  addOutsideRelease12(K::Spline, spline);
  DxfSplineData lifted;  // a fit-point spline off the plane becomes a 3D polyline
  lifted.degree = 3;
  lifted.fitPoints = {{4, 0, 2}, {2, 1, 1}, {0, 0, 0}};
  lifted.startTangent = {0, 1, 0};
  addOutsideRelease12(K::Spline, lifted);
  DxfDimensionData dimension;
  dimension.style = h.dimStyle;
  dimension.definition = {0, 10, 0};
  dimension.points[0] = {5, 10, 0};
  dimension.points[2] = {0, 0, 0};
  dimension.points[3] = {10, 0, 0};
  dimension.overrides.dimClrD = -99;
  dimension.overrides.vars.ints[kDimLwd] = -99;
  dimension.overrides.vars.ints[kDimLwe] = -99;
  dimension.overrides.vars.reals[kDimTxt] = 3.5;
  store.AddEntity(0, Header(K::Dimension, h.layer), dimension);
  addOutsideRelease12(K::Ellipse, DxfEllipseData{{0, 0, 0}, {2, 0, 0}, 0.5, 0, 6.28});
  // The copy keeps the height, style, insertion and alignment of the TEXT above; only the string
  // changes, to one with an inline font group and a \P paragraph break.
  DxfTextData paragraph = text;
  paragraph.text = "{\\fArial;A}\\PB";
  addOutsideRelease12(K::MText, paragraph);
  DxfLeaderData leader;
  leader.vertices = {{1, 1, 0, 0}, {0, 0, 0, 0}};
  addOutsideRelease12(K::Leader, leader);
}

}  // namespace

// The order matters because records store the handles of earlier ones: linetypes come before
// layers, the text style before the dimension style, the layer before the block, and the block
// before the drawing entities that insert it.
StoreHandles FillEverything(DxfStore& store, bool release12Only) {
  StoreHandles h;
  DxfLinetypeRecord continuous;
  continuous.name = "CONTINUOUS";
  continuous.description = "Solid line";
  h.continuous = store.AddTableEntry(continuous);
  DxfLinetypeRecord dashed;
  dashed.name = "DASHED";
  dashed.description = "__ __";
  dashed.elements = {0.5, -0.25};
  // The pattern length is the sum of the absolute element lengths, 0.5 + 0.25; the negative
  // element is a gap.
  dashed.patternLength = 0.75;
  h.dashed = store.AddTableEntry(dashed);
  DxfLayerRecord zero;
  zero.name = "0";
  zero.colour = kDxfColourWhite;
  zero.linetype = h.continuous;
  zero.visible = 1;
  store.AddTableEntry(zero);
  // Copying layer 0 carries over its visible flag. This second layer is the one returned in
  // h.layer and used by the entities.
  DxfLayerRecord ribs = zero;
  ribs.name = "Ribs";
  ribs.colour = 3;
  ribs.linetype = h.dashed;
  ribs.lineweight = 35;
  h.layer = store.AddTableEntry(ribs);
  DxfTextStyleRecord style;
  style.name = "STANDARD";
  style.fontFile = "txt";
  style.widthFactor = 1.0;
  h.textStyle = store.AddTableEntry(style);
  DxfDimStyleRecord dimStyle;
  dimStyle.name = "STANDARD";
  dimStyle.textStyle = h.textStyle;
  dimStyle.vars.reals[kDimScale] = 1.0;
  dimStyle.vars.reals[kDimTxt] = 2.5;
  h.dimStyle = store.AddTableEntry(dimStyle);
  DxfBlockRecord block;
  block.name = "Servo";
  block.layer = h.layer;
  h.block = store.AddBlock(block);
  // Passing the block's handle puts the entity in the block; AddDrawingEntities passes 0 for the
  // drawing's own list.
  store.AddEntity(h.block, Header(DxfEntityKind::Circle, h.layer), DxfCircleData{{0, 0, 0}, 1});
  store.AddEntity(h.block, Header(DxfEntityKind::Line, h.layer), DxfLineData{{-1, 0, 0}, {1, 0, 0}});
  AddDrawingEntities(store, h, release12Only);
  return h;
}

namespace {

// The interpreters tried for the checker, in order.
const char* const kPythonCandidates[] = {"/usr/bin/python3", "python3"};

std::string CheckerPython() {
  for (const char* python : kPythonCandidates) {
    // Importing the module proves more than finding the interpreter: a python3 without ezdxf fails
    // the probe and the next candidate is tried.
    const std::string probe = std::string(python) + " -c 'import ezdxf' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  return {};
}

}  // namespace

std::string AuditWithChecker(const std::vector<std::filesystem::path>& paths, bool* available) {
  // Static, so the interpreters are probed once per test process, on the first call.
  static const std::string python = CheckerPython();
  *available = !python.empty();
  if (python.empty() || paths.empty()) return {};
  const std::filesystem::path folder = testsupport::FreshDir("dxfaudit");
  const std::filesystem::path report = folder / "audit.txt";
  // A file that cannot be read at all counts as an error too.
  const std::string script =
      "import sys, ezdxf\n"
      "for name in sys.argv[1:]:\n"
      "    try:\n"
      "        errors = [str(e) for e in ezdxf.readfile(name).audit().errors]\n"
      "    except Exception as e:\n"
      "        errors = ['not readable: ' + str(e)]\n"
      "    for e in errors:\n"
      "        print(name + ': ' + e)\n";
  const std::filesystem::path scriptPath = folder / "audit.py";
  testsupport::WriteFileBytes(scriptPath, script);
  std::string command = python + " '" + scriptPath.string() + "'";
  for (const std::filesystem::path& path : paths) command += " '" + path.string() + "'";
  // Both output streams go to the report, so a Python traceback is returned as error text too.
  command += " >'" + report.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::string errors = testsupport::ReadFileBytes(report);
  while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r')) errors.pop_back();
  // The script prints audit errors and still exits with 0, so the text is what reports them. A
  // non-zero status without any output needs its own message, or it would look like a file without
  // errors.
  if (status != 0 && errors.empty()) errors = "the checker failed";
  return errors;
}

}  // namespace dxfwritertest
