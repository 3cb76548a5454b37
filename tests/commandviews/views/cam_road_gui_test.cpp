// The road from a drawing to a cut in the started program, as a modeller takes it: File > Open of
// a DXF holding a wing rib (a NACA 2412 outline), a former with three holes (circles) and a plate
// (four lines), Select all, Copy, New Cam Project, Paste to Original Coordinates, Select all, New
// Profiling Toolpath with a 3 mm end mill typed in Edit Tool, Add bridges (four per contour), and
// Save Toolpaths in Machining code through the shipped RS-274 mm and inch configurations. LinuxCNC's
// rs274 runs both programs; the tool centre rebuilt from its canonical motions is judged against
// the outlines. The project saved, closed and opened again draws its toolpaths and writes the same
// program byte for byte. Skips without rs274 or without python3's ezdxf (which writes the DXF).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ModalAnswers.h"
#include "OpenCamWindow.h"
#include "Rs274Judge.h"
#include "StartedProgram.h"
#include "TestSupport.h"
#include "app/controls/ComboBoxSuper.h"
#include "app/controls/EditControls.h"
#include "app/controls/Labels.h"
#include "cam/dialogs/ToolEditForm.h"
#include "cam/machining/EntityMachining.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/commands/CamCommandMap.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/toolpaths/BridgeDialogs.h"
#include "docwindows/toolpaths/EditToolDialog.h"
#include "docwindows/toolpaths/ToolpathExportDialogs.h"
#include "docwindows/toolpaths/ToolpathParamDialogs.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "platform/files/Folders.h"
#include "platform/files/Spawn.h"
#include "settings/options/OpzioniGlobali.h"

namespace cam_road_gui_test {

namespace fs = std::filesystem;
using rs274judge::Motion;

constexpr double kThickness = 6;  // the material; Z 0 at its bottom, so the top is at Z 6
constexpr double kRadius = 1.5;   // the 3 mm end mill
constexpr double kStepdown = 2;   // passes at Z 4, 2 and 0
constexpr double kBridgeLength = 5;
constexpr double kBridgeHeight = 1.5;  // the bridge top at Z 1.5, between the last two passes
constexpr double kOnOutline = 0.01;    // how near the tool centre keeps to radius + allowance

// One outline of the drawing: a closed polygon or a circle, outer (material inside) or a hole.
struct Outline {
  int part = 0;  // 0 the rib, 1 the former, 2 the plate
  bool hole = false;
  std::vector<VessaPoint> polygon;
  VessaPoint centre{0, 0};
  double radius = 0;  // > 0: a circle
};

double SegmentDistance(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double Distance(const Outline& o, const VessaPoint& p) {
  if (o.radius > 0) return std::fabs(std::hypot(p.x - o.centre.x, p.y - o.centre.y) - o.radius);
  double best = 1e300;
  for (std::size_t i = 0; i < o.polygon.size(); ++i)
    best = std::min(best, SegmentDistance(p, o.polygon[i], o.polygon[(i + 1) % o.polygon.size()]));
  return best;
}

bool Inside(const Outline& o, const VessaPoint& p) {
  if (o.radius > 0) return std::hypot(p.x - o.centre.x, p.y - o.centre.y) < o.radius;
  bool in = false;
  for (std::size_t i = 0, j = o.polygon.size() - 1; i < o.polygon.size(); j = i++) {
    const VessaPoint& a = o.polygon[i];
    const VessaPoint& b = o.polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The NACA 2412 section of 150 mm chord with its leading edge at (10, 20), closed trailing edge:
// from the trailing edge over the upper surface to the leading edge and back under it.
std::vector<VessaPoint> RibOutline() {
  constexpr int kStations = 60;
  constexpr double kChord = 150, m = 0.02, p = 0.4, t = 0.12;
  std::vector<VessaPoint> upper, lower;
  for (int i = 0; i <= kStations; ++i) {
    const double x = 0.5 * (1 - std::cos(std::numbers::pi * i / kStations));
    const double yt =
        5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    const double yc =
        x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
    const double slope = x < p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x);
    const double theta = std::atan(slope);
    upper.push_back({10 + kChord * (x - yt * std::sin(theta)), 20 + kChord * (yc + yt * std::cos(theta))});
    lower.push_back({10 + kChord * (x + yt * std::sin(theta)), 20 + kChord * (yc - yt * std::cos(theta))});
  }
  std::vector<VessaPoint> out(upper.rbegin(), upper.rend());  // trailing edge to leading edge
  out.insert(out.end(), lower.begin() + 1, lower.end() - 1);  // the two edges once each
  return out;
}

std::vector<Outline> Outlines() {
  std::vector<Outline> out;
  out.push_back(Outline{0, false, RibOutline(), {0, 0}, 0});
  out.push_back(Outline{1, false, {{10, 60}, {80, 60}, {80, 120}, {10, 120}}, {0, 0}, 0});
  for (double x : {25.0, 45.0, 65.0}) out.push_back(Outline{1, true, {}, {x, 90}, 3});
  out.push_back(Outline{2, false, {{100, 60}, {170, 60}, {170, 120}, {100, 120}}, {0, 0}, 0});
  return out;
}

// The python3 that has ezdxf (the Debian one first); empty when none has.
std::string PythonWithEzdxf() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const platform::SpawnResult run = platform::SpawnAndWait(python, {"-c", "import ezdxf"});
    if (run.Succeeded()) return python;
  }
  return {};
}

// The drawing as ezdxf writes it: the rib as a closed polyline, the former's outline as one with
// its holes as circles, the plate as four lines touching end to end.
bool WriteDrawing(const std::string& python, const fs::path& dxf, std::string& why) {
  std::ostringstream script;
  script.precision(17);
  script << "import sys, ezdxf\ndoc = ezdxf.new('R2000')\ndoc.units = ezdxf.units.MM\nmsp = doc.modelspace()\n";
  const std::vector<Outline> outlines = Outlines();
  for (const Outline& o : outlines) {
    if (o.radius > 0) {
      script << "msp.add_circle((" << o.centre.x << ", " << o.centre.y << "), " << o.radius << ")\n";
    } else if (o.part == 2) {
      for (std::size_t i = 0; i < o.polygon.size(); ++i) {
        const VessaPoint& a = o.polygon[i];
        const VessaPoint& b = o.polygon[(i + 1) % o.polygon.size()];
        script << "msp.add_line((" << a.x << ", " << a.y << "), (" << b.x << ", " << b.y << "))\n";
      }
    } else {
      script << "msp.add_lwpolyline([";
      for (const VessaPoint& p : o.polygon) script << "(" << p.x << ", " << p.y << "), ";
      script << "], close=True)\n";
    }
  }
  script << "doc.saveas(sys.argv[1])\n";
  const fs::path file = dxf.parent_path() / "write_parts.py";
  testsupport::WriteFileBytes(file, script.str());
  const platform::SpawnResult run = platform::SpawnAndWait(python, {file.string(), dxf.string()});
  why = run.error;
  return run.Succeeded() && fs::exists(dxf);
}

using modal_answers::AnswerNext;
using modal_answers::Retype;

void ClickAt(CViewCam& view, const CPunto2D& world) {
  const app::ScrollPoint p = view.WorldToClient(world.x, world.y);
  const QPoint at(p.x, p.y);
  QTest::mouseMove(view.viewport(), at);
  QTest::qWait(100);  // the pointer is there before the press, as a hand puts it
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

std::string AllMessages(started_program::StartedProgram& program) {
  std::string out;
  for (const auto& m : program.Messages().Messages()) out += m.text + "\n";
  return out;
}

// The menu item of that object name in the frame's menu bar (whose menus have no parent).
QAction* MenuItem(QMainWindow& frame, const QString& name) {
  for (QAction* top : frame.menuBar()->actions())
    if (QMenu* menu = top->menu())
      if (auto* item = menu->findChild<QAction*>(name)) return item;
  return frame.findChild<QAction*>(name);
}

// A point of the tool centre path with its height, and the motion it came from.
struct Sample {
  VessaPoint at;
  double z = 0;
  std::size_t motion = 0;
};

// Points every 0.25 mm along the horizontal feeds (lines and arcs), in machine units.
std::vector<Sample> HorizontalFeedSamples(const std::vector<Motion>& motions) {
  std::vector<Sample> out;
  VessaPoint from{0, 0};
  double z = 1e9;
  for (std::size_t i = 0; i < motions.size(); ++i) {
    const Motion& m = motions[i];
    if (!m.rapid && std::fabs(m.z - z) < 1e-6) {
      if (m.arc) {
        const double r = std::hypot(from.x - m.cx, from.y - m.cy);
        const double a0 = std::atan2(from.y - m.cy, from.x - m.cx);
        double sweep = std::atan2(m.y - m.cy, m.x - m.cx) - a0;
        if (m.turn > 0 && sweep <= 0) sweep += 2 * std::numbers::pi;
        if (m.turn < 0 && sweep >= 0) sweep -= 2 * std::numbers::pi;
        const int n = std::max(2, static_cast<int>(std::fabs(sweep) * r / 0.25));
        for (int k = 0; k <= n; ++k)
          out.push_back({{m.cx + r * std::cos(a0 + sweep * k / n), m.cy + r * std::sin(a0 + sweep * k / n)}, m.z, i});
      } else {
        const double length = std::hypot(m.x - from.x, m.y - from.y);
        const int n = std::max(1, static_cast<int>(length / 0.25));
        for (int k = 0; k <= n; ++k)
          out.push_back({{from.x + (m.x - from.x) * k / n, from.y + (m.y - from.y) * k / n}, m.z, i});
      }
    }
    from = VessaPoint{m.x, m.y};
    z = m.z;
  }
  return out;
}

// The length of a horizontal feed that ends at motions[i], from the point before it.
double FeedLength(const std::vector<Motion>& motions, std::size_t i) {
  const Motion& m = motions[i];
  const Motion& before = motions[i - 1];
  if (!m.arc) return std::hypot(m.x - before.x, m.y - before.y);
  const double r = std::hypot(before.x - m.cx, before.y - m.cy);
  double sweep = std::atan2(m.y - m.cy, m.x - m.cx) - std::atan2(before.y - m.cy, before.x - m.cx);
  if (m.turn > 0 && sweep <= 0) sweep += 2 * std::numbers::pi;
  if (m.turn < 0 && sweep >= 0) sweep -= 2 * std::numbers::pi;
  return r * std::fabs(sweep);
}

// The nearest outline to p.
const Outline& Nearest(const std::vector<Outline>& outlines, const VessaPoint& p) {
  const Outline* best = &outlines.front();
  for (const Outline& o : outlines)
    if (Distance(o, p) < Distance(*best, p)) best = &o;
  return *best;
}

// The stretches cut at the bridge top, as (part, length of tool-centre path); stretches that meet
// end to start (a bridge over a contour's start) are one.
std::vector<std::pair<int, double>> BridgeStretches(const std::vector<Motion>& motions,
                                                    const std::vector<Outline>& outlines, double bridgeTop) {
  struct Stretch {
    int part;
    double length;
    VessaPoint start, end;
  };
  std::vector<Stretch> runs;
  bool open = false;
  for (std::size_t i = 1; i < motions.size(); ++i) {
    const Motion& m = motions[i];
    const bool along = !m.rapid && std::fabs(m.z - bridgeTop) < 1e-6 && std::fabs(motions[i - 1].z - bridgeTop) < 1e-6;
    if (!along) {
      open = false;
      continue;
    }
    const VessaPoint from{motions[i - 1].x, motions[i - 1].y};
    if (!open) runs.push_back({Nearest(outlines, from).part, 0, from, from});
    open = true;
    runs.back().length += FeedLength(motions, i);
    runs.back().end = VessaPoint{m.x, m.y};
  }
  for (std::size_t i = 0; i < runs.size(); ++i)
    for (std::size_t j = 0; j < runs.size(); ++j)
      if (i != j && runs[i].length > 0 && runs[j].length > 0 &&
          std::hypot(runs[i].end.x - runs[j].start.x, runs[i].end.y - runs[j].start.y) < 1e-3) {
        runs[i].length += runs[j].length;
        runs[i].end = runs[j].end;
        runs[j].length = 0;
      }
  std::vector<std::pair<int, double>> out;
  for (const Stretch& s : runs)
    if (s.length > 0) out.emplace_back(s.part, s.length);
  return out;
}

class CamRoadGui : public ::testing::Test {
 protected:
  void TearDown() override {
    docwindows::ResetDocumentPrompts();
    CDocCam::SetNewProjectPrompt(nullptr);
  }
};

TEST_F(CamRoadGui, RibFormerAndPlateFromADxfToMachiningCodeTheJudgeAccepts) {
  if (const std::string why = started_program::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  if (!rs274judge::Installed()) GTEST_SKIP() << "rs274 (Debian's linuxcnc-uspace) is not installed: no judge";
  const std::string python = PythonWithEzdxf();
  if (python.empty()) GTEST_SKIP() << "python3 with ezdxf (Debian's python3-ezdxf) is needed to write the drawing";
  started_program::StartedProgram program("cam_road_gui");
  ASSERT_TRUE(program.Started());
  startup::ProgramWiring& wiring = program.Wiring();
  const fs::path folder = testsupport::FreshDir("cam_road_gui_files");
  const fs::path dxf = folder / "parts.dxf";
  std::string why;
  ASSERT_TRUE(WriteDrawing(python, dxf, why)) << why;
  const std::vector<Outline> outlines = Outlines();

  // File > Open of the DXF, then Select all and Copy from the CAD window's Edit menu.
  docwindows::GetDocumentPrompts().askOpenPath = [&dxf](const std::string&) {
    return std::optional<std::string>(dxf.string());
  };
  wiring.Frame()->OnFileOpen();
  QApplication::processEvents();
  ASSERT_NE(wiring.CadWindows()->ActiveFrame(), nullptr)
      << testing::PrintToString(program.Messages().Messages().size());
  for (const char* name : {"command33148", "command33233"}) {
    QAction* action = MenuItem(*wiring.Frame(), QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
    QApplication::processEvents();
  }

  // The CAM options' Import page with region contours kept as drawn (no arcs fitted to them within
  // the model tolerance), so that the cut can be judged against the drawing's own outlines.
  g_GlobalOptions.CAM_APPROSSIMA_IN_ARCHI_REGIONI = 0;
  app::ApplyMachiningImportOptions(g_GlobalOptions);

  // File > New Cam Project... (6 mm material, Z origin at its bottom), Paste to Original
  // Coordinates and Select all from the CAM window's Edit menu.
  CDocCam::SetNewProjectPrompt([] {
    cam::NewCamProjectValues values;
    values.thickness = kThickness;
    values.tolerance = 0.002;
    return std::optional<cam::NewCamProjectValues>(values);
  });
  auto* newProject = wiring.Frame()->findChild<QAction*>(QStringLiteral("command34090"));
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  CChildFrameCam* frame = wiring.CamWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  docwindows::CamCommandMap& map = wiring.CamWindows()->Commands();
  const auto trigger = [&map](int id) {
    map.UpdateCommands();
    const std::vector<QAction*> actions = map.Actions(id);
    ASSERT_FALSE(actions.empty()) << id;
    ASSERT_TRUE(actions.front()->isEnabled()) << id << " " << actions.front()->statusTip().toStdString();
    actions.front()->trigger();
    QApplication::processEvents();
  };
  // Before the paste there is nothing to profile, and the menu says why.
  map.UpdateCommands();
  ASSERT_FALSE(map.Actions(34115).empty());
  EXPECT_FALSE(map.Actions(34115).front()->isEnabled());
  EXPECT_EQ(map.Actions(34115).front()->statusTip(), QStringLiteral("select at least one closed region"));
  trigger(33571);
  CDisegnoCam& drawing = *frame->GetDocument().GetDisegno();
  CVessaCurves& c = *drawing.GetContainer();
  std::vector<CCadElement*> regions;
  for (int i = 1; i < c.GetSize(); ++i)
    if (!c.GetAt(i)->IsErased() && c.GetAt(i)->GetType() == kTypeRegion) regions.push_back(c.GetAt(i));
  ASSERT_EQ(regions.size(), 3u) << "the rib, the former and the plate (its lines joined) are regions";
  int holes = 0;
  for (CCadElement* r : regions) holes += r->GetHoleCount();
  EXPECT_EQ(holes, 3) << "the former's circles are its holes";
  // With regions to profile, the entry no longer says why it is disabled (its own tip stays).
  for (QAction* action : map.Actions(34115))
    EXPECT_FALSE(action->statusTip().contains(QStringLiteral("select at least one closed region")));

  // New Profiling Toolpath with nothing selected: Select Regions in the dialog, a window round the
  // three parts in the view, Enter; the dialog comes back counting them, the tool is typed in
  // Edit Tool, OK.
  CViewCam& view = *frame->GetView();
  view.OnZoomExtents();
  QApplication::processEvents();
  auto* pane = dynamic_cast<commands::CommandPaneWidget*>(frame->GetPane()->Widget());
  ASSERT_NE(pane, nullptr);
  auto* line = dynamic_cast<commands::CamCommandLine*>(frame->GetPane());
  ASSERT_NE(line, nullptr);
  const auto type = [pane](const char* word) {
    pane->setFocus();
    QTest::keyClicks(pane, QString::fromLatin1(word));
    QTest::keyClick(pane, Qt::Key_Return);
    QApplication::processEvents();
  };
  int profiling = 0, editTool = 0;
  AnswerNext<CDialProfilingToolpath>(*frame, profiling, [](CDialProfilingToolpath& d) {
    EXPECT_FALSE(d.OkButton().isEnabled()) << "no region is selected yet";
    Retype(d.NameEdit(), "Parts");
    for (QPushButton* button : d.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Select Regions")) QTest::mouseClick(button, Qt::LeftButton);
  });
  trigger(34115);
  ASSERT_EQ(profiling, 1);
  EXPECT_EQ(line->Pane().GetCurrentLine().rfind("Select Regions for Profiling Toolpath", 0), 0u)
      << line->Pane().GetCurrentLine();
  ClickAt(view, {-5, -5});
  ClickAt(view, {190, 135});
  EXPECT_NE(line->Pane().GetText().find("Selected 3 objects"), std::string::npos) << line->Pane().GetText();
  EXPECT_EQ(line->Pane().GetCurrentLine().rfind("Select Regions for Profiling Toolpath", 0), 0u)
      << "the toolpath still waits: " << line->Pane().GetCurrentLine();
  AnswerNext<CDialProfilingToolpath>(*frame, profiling, [&editTool](CDialProfilingToolpath& d) {
    EXPECT_EQ(d.NameEdit().text(), QStringLiteral("Parts")) << "the typed name is kept";
    EXPECT_EQ(d.SelectionLabel().text().toStdString().rfind("3 selected Region", 0), 0u)
        << d.SelectionLabel().text().toStdString();
    AnswerNext<CDialEditTool>(d, editTool, [](CDialEditTool& tool) {
      tool.TypeCombo().setCurrentIndex(kToolSlotDrill);
      emit tool.TypeCombo().activated(kToolSlotDrill);
      Retype(tool.Edit(cam::kIdToolDescription), "End mill 3 mm");
      Retype(tool.Edit(cam::kIdToolDiameter), "3");
      Retype(tool.Edit(cam::kIdToolStepdown), "2");
      Retype(tool.Edit(cam::kIdToolStepover), "1.5");
      Retype(tool.Edit(cam::kIdToolSpindleSpeed), "18000");
      Retype(tool.Edit(cam::kIdToolFeedRate), "10");
      Retype(tool.Edit(cam::kIdToolPlungeRate), "5");
      ASSERT_TRUE(tool.OkButton().isEnabled());
      QTest::mouseClick(&tool.OkButton(), Qt::LeftButton);
    });
    d.OnEditTool();
    // The arcs of the paths within 2 microns, as the project's tolerance (typed: the field shows
    // fewer decimals).
    Retype(d.LengthEdit(2187), "0.002");
    ASSERT_TRUE(d.OkButton().isEnabled()) << d.SelectionLabel().text().toStdString();
    QTest::mouseClick(&d.OkButton(), Qt::LeftButton);
  });
  type("");
  ASSERT_EQ(profiling, 2);
  ASSERT_EQ(editTool, 1);
  CToolpathList& list = *cam::ToolpathListOf(drawing);
  ASSERT_EQ(list.GetSize(), 1) << AllMessages(program);
  const CToolpathParam& toolpath = *list.GetAt(0);
  EXPECT_EQ(toolpath.tool.diameter, 3);
  EXPECT_EQ(toolpath.tolerance, 0.002);
  for (CCadElement* r : regions) EXPECT_EQ(cam::Machining(*r)->HasPathsOf(1, toolpath.id), 1) << r->GetId();

  // Add bridges: four of 5 x 1.5 mm on every contour; the 6 mm holes have no room for them.
  program.Messages().Clear();
  int bridges = 0;
  AnswerNext<CDialAddBridges>(*frame, bridges, [](CDialAddBridges& d) {
    d.RegionChoice().setCurrentIndex(0);
    d.ExistingChoice().setCurrentIndex(1);
    d.NumberMode().click();
    Retype(d.NumberEdit(), "4");
    Retype(d.LengthEdit(), "5");
    Retype(d.HeightEdit(), "1.5");
    d.accept();
  });
  trigger(34097);
  ASSERT_EQ(bridges, 1);
  for (CCadElement* r : regions) {
    EXPECT_EQ(cam::Machining(*r)->bridges.GetSize(), 4) << r->GetId();
    EXPECT_EQ(cam::Machining(*r)->HasPathsOf(2, toolpath.id), 1) << "the pieces between the bridges: " << r->GetId();
  }
  ASSERT_FALSE(program.Messages().Messages().empty());
  EXPECT_NE(program.Messages().Messages().back().text.find("No bridges were added to 3 contour(s)"), std::string::npos)
      << program.Messages().Messages().back().text;

  // U and REDO typed into the command line: the bridges go and come back with their pieces, the
  // tree keeps showing the toolpath, and neither is refused.
  line->Pane().SetText(std::string());
  type("U");
  EXPECT_EQ(cam::Machining(*regions[0])->bridges.GetSize(), 0);
  type("REDO");
  EXPECT_EQ(cam::Machining(*regions[0])->bridges.GetSize(), 4);
  EXPECT_EQ(line->Pane().GetText().find("Impossible to apply the command"), std::string::npos)
      << line->Pane().GetText();
  for (CCadElement* r : regions) EXPECT_EQ(cam::Machining(*r)->HasPathsOf(2, toolpath.id), 1) << r->GetId();
  const QAbstractItemModel& rows = *frame->GetTree()->model();
  ASSERT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Parts"));
  EXPECT_EQ(rows.rowCount(rows.index(0, 0)), 3);

  // Save Toolpaths in Machining code, through each shipped RS-274 configuration.
  const fs::path confs = platform::InstallFolder() / "install" / "MachineConf";
  const auto save = [&](const char* conf, const fs::path& output) {
    int answered = 0;
    AnswerNext<CDialSaveToolpaths>(*frame, answered, [&](CDialSaveToolpaths& d) {
      d.ChooseConfiguration((confs / conf).string());
      d.ChooseOutput(output.string());
      d.accept();
    });
    trigger(34149);
    EXPECT_EQ(answered, 1);
  };
  const fs::path mm = folder / "parts.ngc";
  const fs::path inch = folder / "parts_inch.ngc";
  save("Rs274MillMm.con", mm);
  save("Rs274MillInch.con", inch);
  ASSERT_TRUE(fs::exists(mm)) << testing::PrintToString(program.Messages().Messages().size());
  ASSERT_TRUE(fs::exists(inch));

  std::vector<Motion> ran, ranInch;
  ASSERT_TRUE(rs274judge::Interpret(mm, ran, why)) << why;
  ASSERT_TRUE(rs274judge::Interpret(inch, ranInch, why)) << why;

  // No rapid goes down into the material (its top at Z 6).
  EXPECT_EQ(rs274judge::RapidsIntoMaterial(ran, kThickness), std::vector<std::string>{});
  // The tool centre keeps radius + allowance (0) from the outline it cuts: outside the parts,
  // inside the holes.
  const std::vector<Sample> samples = HorizontalFeedSamples(ran);
  ASSERT_GT(samples.size(), 1000u);
  int off = 0, wrongSide = 0;
  std::set<int> cutParts;
  for (const Sample& s : samples) {
    const Outline& o = Nearest(outlines, s.at);
    const double d = Distance(o, s.at);
    if (std::fabs(d - kRadius) > kOnOutline && off++ < 5)
      ADD_FAILURE() << "the tool centre at (" << s.at.x << ", " << s.at.y << ", " << s.z << ") is " << d
                    << " from its outline";
    if (Inside(o, s.at) != o.hole && wrongSide++ < 5)
      ADD_FAILURE() << "the tool centre at (" << s.at.x << ", " << s.at.y << ") is on the wrong side";
    if (std::fabs(s.z) < 1e-6) cutParts.insert(o.part * 10 + (o.hole ? 1 : 0));
  }
  EXPECT_EQ(off, 0);
  EXPECT_EQ(wrongSide, 0);
  // Depth passes at 4, 2 and down to the final depth (Z 0), on every part and in the holes.
  std::set<double> depths;
  for (const Sample& s : samples) depths.insert(std::round(s.z * 1000) / 1000);
  EXPECT_EQ(depths, (std::set<double>{0, kBridgeHeight, 2, 4}));
  EXPECT_EQ(cutParts, (std::set<int>{0, 10, 11, 20}));
  // Four tabs of 5 mm per part at 1.5 mm: the stretches at the bridge top are the bridge and the
  // tool's width.
  std::map<int, int> tabs;
  for (const auto& [part, length] : BridgeStretches(ran, outlines, kBridgeHeight)) {
    ++tabs[part];
    EXPECT_NEAR(length - 2 * kRadius, kBridgeLength, 0.05) << "part " << part;
  }
  EXPECT_EQ(tabs, (std::map<int, int>{{0, 4}, {1, 4}, {2, 4}}));
  // The inch program is the metric one scaled.
  ASSERT_EQ(ranInch.size(), ran.size());
  for (std::size_t i = 0; i < ran.size(); ++i) {
    EXPECT_NEAR(ranInch[i].x * 25.4, ran[i].x, 0.004) << i;
    EXPECT_NEAR(ranInch[i].y * 25.4, ran[i].y, 0.004) << i;
    EXPECT_NEAR(ranInch[i].z * 25.4, ran[i].z, 0.004) << i;
    EXPECT_EQ(ranInch[i].rapid, ran[i].rapid) << i;
    // Arcs shorter than the inch configuration's smallest arc (0.01 inch) are written as lines.
    if (i > 0 && (ran[i].arc || ranInch[i].arc) && FeedLength(ran, i) > 0.3) {
      EXPECT_EQ(ranInch[i].arc, ran[i].arc) << i;
    }
  }

  // Saved, closed and opened again: the toolpaths are drawn and write the same program.
  const std::string before = testsupport::ReadFileBytes(mm);
  const fs::path project = folder / "parts.kw2";
  docwindows::GetDocumentPrompts().askSavePath = [&project](const std::string&, const std::string&,
                                                            const std::string&) {
    return std::optional<std::string>(project.string());
  };
  ASSERT_TRUE(frame->GetDocument().FileSaveAs());
  ASSERT_TRUE(wiring.CamWindows()->CloseAll());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  docwindows::GetDocumentPrompts().askOpenPath = [&project](const std::string&) {
    return std::optional<std::string>(project.string());
  };
  wiring.Frame()->OnFileOpen();
  QApplication::processEvents();
  frame = wiring.CamWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  frame->GetView()->OnZoomExtents();
  QApplication::processEvents();
  const QImage image = frame->GetView()->grab().toImage();
  // The working paths are thin green lines round the parts (the colour of "Cam_RGBWorkingToolpath",
  // smoothed at their edges); nothing else in the view is green.
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      drawn += colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 40 ? 1 : 0;
    }
  EXPECT_GT(drawn, 1000) << "the working paths are drawn";
  fs::create_directories("cam_road_screenshots");
  image.save(QStringLiteral("cam_road_screenshots/reopened.png"));
  fs::remove(mm);
  save("Rs274MillMm.con", mm);
  EXPECT_EQ(testsupport::ReadFileBytes(mm), before);

  // The tree follows ERASE and its undo, and the undo of a reorder dragged in the tree.
  CDisegnoCam& reopened = *frame->GetDocument().GetDisegno();
  CToolpathList& parts = *cam::ToolpathListOf(reopened);
  ASSERT_EQ(parts.GetSize(), 1);
  CViewCam_Tree& tree = *frame->GetTree();
  const auto items = [&tree] {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < tree.model()->rowCount(tree.model()->index(0, 0)); ++i)
      ids.push_back(tree.NodeOf(tree.model()->index(i, 0, tree.model()->index(0, 0))).item);
    return ids;
  };
  const std::vector<std::int32_t> order = parts.GetAt(0)->elementIds;
  ASSERT_EQ(items(), order);
  auto* reopenedPane = dynamic_cast<commands::CommandPaneWidget*>(frame->GetPane()->Widget());
  ASSERT_NE(reopenedPane, nullptr);
  const auto typeHere = [reopenedPane](const char* word) {
    reopenedPane->setFocus();
    QTest::keyClicks(reopenedPane, QString::fromLatin1(word));
    QTest::keyClick(reopenedPane, Qt::Key_Return);
    QApplication::processEvents();
  };
  reopened.GetContainer()->FindById(order.back())->Select(true, kSelectPlain);
  typeHere("ERASE");
  EXPECT_EQ(items(), std::vector<std::int32_t>(order.begin(), order.end() - 1)) << "the erased part is not listed";
  typeHere("U");
  EXPECT_EQ(items(), order);
  ASSERT_TRUE(tree.DoDrop(tree.IndexOf(cam::TreeNode{0, order[0]}), tree.IndexOf(cam::TreeNode{0, order[2]})));
  EXPECT_EQ(parts.GetAt(0)->elementIds, (std::vector<std::int32_t>{order[1], order[2], order[0]}));
  EXPECT_EQ(items(), parts.GetAt(0)->elementIds);
  typeHere("U");
  EXPECT_EQ(cam::ToolpathListOf(reopened)->GetAt(0)->elementIds, order);
  EXPECT_EQ(items(), order) << "the tree shows the order the program writes";

  for (int i = 0; i < 4; ++i) program.Messages().QueueAnswer(platform::MessageAnswer::No);
  wiring.CamWindows()->CloseAll();
  wiring.CadWindows()->CloseAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

}  // namespace cam_road_gui_test
