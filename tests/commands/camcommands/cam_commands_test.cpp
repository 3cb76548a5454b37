// The CAM view's toolpath and bridge commands over a real CAM drawing, with the view's dialogs
// and tree faked by scripted answers: which regions get bridges, the selection waits and the
// type filter they leave, where a new toolpath goes, what MOD_TP selects and changes, and the
// undo steps with their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "../interpreter/CommandDriver.h"
#include "cam/CamServices.h"
#include "cam/bridges/BridgePlacement.h"
#include "cam/machining/EntityMachining.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commands/camcommands/CamCommandSeam.h"
#include "commands/camcommands/CamCommands.h"
#include "commands/states/StateCodes.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ContainerPicking.h"

namespace cam_commands_test {

namespace c = commands;
namespace cc = commands::camcommands;

// Runs command lines through a real interpreter, session and drawing, while a fake host and seam
// answer where a view would show dialogs or its tree. A test queues answers in the seam, selects
// elements, enters lines with Run, and then reads the results from the drawing, the pane and what
// the seam recorded. The drawing is the shared state: the fixture owns it, and the seam only
// points to it. SetUp must therefore hand it over before a command runs, and the rig must go
// before the drawing does.
constexpr std::uint32_t kUserFilter = 0x801;  // regions and lines, as a user may have set it

// The view's dialogs and tree: each dialog run takes the next scripted answer, which may change
// the dialog's values and gives the way it ended.
class FakeSeam : public cc::CamCommandSeam {
 public:
  using BridgeAnswer = std::function<int(cam::AddBridgesValues&)>;
  using ToolpathAnswer = std::function<int(CToolpathParam&)>;

  CDisegnoCam* Drawing() override { return drawing; }
  cam::AddBridgesValues& AddBridgesValues() override { return bridgeValues; }
  // Records a copy of the values before the answer can change them, so a test sees what the
  // command put into the dialog. The selection is narrowed to regions first, so a selected
  // polyline is gone by the time the answer runs.
  int RunAddBridgesDialog() override {
    bridgeValuesShown.push_back(bridgeValues);
    drawing->GetContainer()->KeepSelectedOfType(kTypeRegion);
    return Next(bridgeAnswers)(bridgeValues);
  }
  // Returns a reference to one of two lasting objects, so what an answer types is still there when
  // the dialog opens again after a selection wait. A kind other than along-vector gets the
  // profiling object.
  CToolpathParam& DialogToolpath(int kind) override { return kind == kToolpathAlongVector ? vector : profiling; }
  // Resets the name, kind and elements only; tool and depth stay as they were. The counter lets a
  // test prove that reopening after a wait does not set the defaults again.
  void SetDialogDefaults(int kind) override {
    ++defaultsSet;
    CToolpathParam& t = DialogToolpath(kind);
    t.name = kind == kToolpathAlongVector ? "Vector" : "Profile";
    t.kind = kind;
    t.elementIds.clear();
  }
  // The selection is recorded before the answer runs, so an empty record list means that no
  // toolpath dialog was opened. Element ids are taken on OK alone; Cancel and Select leave the old
  // ones.
  int RunToolpathDialog(int kind) override {
    selectedWhenShown.push_back(SelectedIds());
    CToolpathParam& t = DialogToolpath(kind);
    const int end = Next(toolpathAnswers)(t);
    if (end == cc::kDialogOk) t.elementIds = SelectedIds();  // as the dialog's OK takes them
    return end;
  }
  int SelectedToolpath() override { return treeSelection; }
  void FillTree(int select) override { treeFills.push_back(select); }

  // Gives the ids in container order, not in the order of selection, which is why the expected
  // lists run upwards.
  std::vector<std::int32_t> SelectedIds() const {
    std::vector<std::int32_t> ids;
    const CVessaCurves& container = *drawing->GetContainer();
    for (int i = 0; i < container.GetSize(); ++i)
      if (container.GetAt(i)->IsSelected()) ids.push_back(container.GetAt(i)->GetId());
    return ids;
  }

  CDisegnoCam* drawing = nullptr;
  cam::AddBridgesValues bridgeValues;
  std::vector<cam::AddBridgesValues> bridgeValuesShown;
  std::deque<BridgeAnswer> bridgeAnswers;
  CToolpathParam profiling, vector;
  int defaultsSet = 0;
  std::vector<std::vector<std::int32_t>> selectedWhenShown;
  std::deque<ToolpathAnswer> toolpathAnswers;
  // Index in the toolpath list; -1 means that nothing is selected in the tree.
  int treeSelection = -1;
  std::vector<int> treeFills;

 private:
  template <typename Answer>
  static Answer Next(std::deque<Answer>& answers) {
    // A dialog without a scripted answer ends as cancelled, so a test of Cancel can leave its
    // queue empty. The generic parameter lets this one lambda fit both answer types.
    if (answers.empty()) return [](auto&) { return cc::kDialogCancel; };
    // Copied before the pop, because pop_front destroys the queued function.
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

class CamHost : public command_driver::FakeHost {
 public:
  c::camcommands::CamCommandSeam* CamCommands() override { return &seam; }
  // Goes straight to the container's filter, so tests can read what a command left with
  // GetTypeFilter().
  void ApplyTypeFilter(std::uint32_t mask) override { seam.drawing->GetContainer()->SetTypeFilter(mask); }
  void DeselectAll() override { ::SelectAll(*seam.drawing->GetContainer(), false, kSelectPlain); }
  bool CanUndo() const override { return seam.drawing->GetUndoStack().CanUndo(); }
  std::string UndoName() const override { return seam.drawing->GetUndoStack().GetUndoName(); }
  void Undo() override { seam.drawing->Undo(); }
  FakeSeam seam;
};

// One CAM view's command core over the host.
struct Rig {
  // Declaration order matters here: the session is built from the pane and the host, and the
  // interpreter from the session, so each must come after what it refers to.
  c::PaneText pane;
  CamHost host;
  c::CommandSession session{c::ViewKind::Cam, pane, host};
  c::CommandInterpreter interpreter{session, nullptr};
};

// A CAM drawing of the material block (id 1) and three square regions (ids 2, 3, 4), an open
// polyline (id 5) and the two toolpaths "Outline" (profiling on 2 and 4) and "Holes" (drilling on 3).
class CamCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The CAM services are installed before the drawing is made, and TearDown removes them only
    // after the drawing is gone.
    cam::InstallCamServices(nullptr);
    drawing_ = std::make_unique<CDisegnoCam>();
    drawing_->Initialize(std::string(), nullptr);
    // The elements get their ids in the order they are made, so the 400 square must come first to
    // be id 1, and the polyline after the loop becomes id 5.
    for (double x : {0.0, 10.0, 110.0, 210.0}) AddSquare(x, x == 0.0 ? 400 : 50);
    CCadElement& line = *C().NewElement();
    StartPolyline(line, 0, 300);
    line.AddVertexXY(100, 300);
    CToolpathList& list = List();
    CToolpathParam& outline = *list.AddNew();
    outline.name = "Outline";
    outline.kind = kToolpathProfiling;
    outline.elementIds = {2, 4};
    CToolpathParam& holes = *list.AddNew();
    holes.name = "Holes";
    holes.kind = kToolpathDrilling;
    holes.elementIds = {3};
    rig_ = std::make_unique<Rig>();
    rig_->host.seam.drawing = drawing_.get();
    // Set to something other than kEveryTypeFilter, so a test can tell a filter that was given
    // back from one that was opened to every type.
    C().SetTypeFilter(kUserFilter);
  }
  // The rig goes first because its seam holds a plain pointer to the drawing. Tests with several
  // cases call TearDown and SetUp themselves for each one, and gtest's own last TearDown then
  // clears up after the final case.
  void TearDown() override {
    rig_.reset();
    drawing_.reset();
    cam::UninstallCamServices();
  }
  void AddSquare(double x, double side) {
    CCadElement rectangle(0);
    SetRectangle(rectangle, CPunto2D{x, 0}, side, side, 0, 0);
    CCadElement& region = *C().NewElement();
    region.SetRegion(rectangle, false, false, 0);
    // Bridges() dereferences the machining data without passing true, so the regions are given
    // theirs here.
    cam::Machining(region, true);
  }
  void Run(const std::vector<std::string>& lines) {
    // Each string is one entered line; an empty one is the Enter that ends a selection wait.
    for (const std::string& line : lines) rig_->interpreter.EseguiComando(line);
  }
  // Meant for the regions, ids 1 to 4; the polyline is given no machining data in SetUp.
  int Bridges(std::int32_t id) { return cam::Machining(*C().FindById(id))->bridges.GetSize(); }
  void Select(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids) C().FindById(id)->Select(true, kSelectPlain);
  }
  CVessaCurves& C() { return *drawing_->GetContainer(); }
  CToolpathList& List() { return *cam::ToolpathListOf(*drawing_); }
  FakeSeam& Seam() { return rig_->host.seam; }
  c::CommandSession& Session() { return rig_->session; }
  std::string Text() { return rig_->pane.GetText(); }
  std::string Line() { return rig_->pane.GetCurrentLine(); }
  std::string Undo() { return drawing_->GetUndoStack().GetUndoName(); }
  // The steps on the undo list above its base step.
  int Steps() { return std::max(drawing_->GetUndoStack().GetUndoCount() - 1, 0); }

  // Declared before rig_, so that even plain member destruction takes the rig away first.
  std::unique_ptr<CDisegnoCam> drawing_;
  std::unique_ptr<Rig> rig_;
};

// The dialog's OK with the region and existing-bridges choices and four bridges a contour.
FakeSeam::BridgeAnswer BridgesOk(int regions, int existing) {
  // The choices are captured by value because the answer runs from the queue, long after this
  // function has returned.
  return [regions, existing](cam::AddBridgesValues& v) {
    v.regionChoice = regions;
    v.existingChoice = existing;
    v.mode = 0;
    v.number = 4;
    v.minimum = 1;
    return cc::kDialogOk;
  };
}

TEST_F(CamCommands, AddBridgesPlacesOnTheChosenRegionsOnly) {
  struct Case {
    const char* name;
    int regions, existing;
    std::initializer_list<std::int32_t> selected;
    // Id n is found at index n - 1.
    std::vector<int> bridges;  // of ids 1..4 afterwards
    const char* undo;          // the step's name; null: no step
  };
  // Region choice 0 means all regions and 1 the selected ones; existing choice 0 passes over a
  // region that has bridges and 1 replaces them. Region 3 starts with one bridge, so the first
  // case gives four each to 2 and 4 and leaves 3 at one, hence "2 region(s)". The material block,
  // id 1, gets none even when it is selected, as the last case shows.
  const Case cases[] = {
      {"all regions, ignoring", 0, 0, {}, {0, 4, 1, 4}, "Adding bridges to 2 region(s)"},
      {"all regions, updating", 0, 1, {}, {0, 4, 4, 4}, "Adding bridges to 3 region(s)"},
      {"the selected one, ignoring its bridges", 1, 0, {3}, {0, 0, 1, 0}, nullptr},
      {"the selected ones, updating", 1, 1, {1, 3, 5}, {0, 0, 4, 0}, "Adding bridges to 1 region(s)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // gtest has already run SetUp once, so every case first takes that drawing down and starts
    // from a new one.
    TearDown();
    SetUp();
    cam::AddBridge(*C().FindById(3), CPunto2D{110, 25}, 7.0, 2.0);
    Select(k.selected);
    Seam().bridgeAnswers.push_back(BridgesOk(k.regions, k.existing));
    Run({"ADD_BRIDGES"});
    for (std::int32_t id = 1; id <= 4; ++id) EXPECT_EQ(Bridges(id), k.bridges[id - 1]) << "id " << id;
    // In the third case the one selected region already has a bridge and is passed over, so
    // nothing changes and no undo step may appear.
    EXPECT_EQ(Steps(), k.undo != nullptr ? 1 : 0);
    if (k.undo != nullptr) {
      EXPECT_EQ(Undo(), k.undo);
    }
    const bool shown = Text().find("Added bridges to") != std::string::npos;
    EXPECT_EQ(shown, k.undo != nullptr);
    // Bridges are switched to shown even when none was added.
    EXPECT_EQ(Session().showBridges, 1);
    // Checked in every case, so the path that places nothing must also leave no user count behind
    // on the drawing.
    EXPECT_EQ(drawing_->GetUsers(), 0);
  }
}

TEST_F(CamCommands, AddBridgesUpdatingIsUndoneInOneStep) {
  cam::AddBridge(*C().FindById(3), CPunto2D{110, 25}, 7.0, 2.0);
  Seam().bridgeAnswers.push_back(BridgesOk(0, 1));
  Run({"ADD_BRIDGES"});
  // Without this check the undo below could pass with nothing done, since region 3 had one bridge
  // to begin with.
  ASSERT_EQ(Bridges(3), 4);
  EXPECT_NE(Text().find("Added bridges to 3 region(s)"), std::string::npos);
  Run({"U"});
  EXPECT_EQ(Bridges(2), 0);
  EXPECT_EQ(Bridges(4), 0);
  ASSERT_EQ(Bridges(3), 1);
  // The length of 7 shows that the replaced bridge itself is back, not just some single bridge.
  EXPECT_DOUBLE_EQ(cam::Machining(*C().FindById(3))->bridges.GetAt(0)->length, 7.0);
}

// The first answer asks for a selection, which ends the dialog and leaves the command pending; the
// empty line then opens the dialog a second time. Number, spacing and region choice survive that
// round trip, while length and height are read again from the session's edit values.
TEST_F(CamCommands, AddBridgesWaitsForRegionsAndGivesTheUsersFilterBack) {
  Session().edit.bridgeLength = 6;
  Session().edit.bridgeThickness = 1.5;
  Seam().bridgeAnswers.push_back([](cam::AddBridgesValues& v) {
    v.number = 7;
    v.spacing = 40;
    v.regionChoice = 1;
    v.length = 3;  // typed, then the wait: the next entry starts from the view's values again
    return cc::kDialogSelect;
  });
  Run({"ADD_BRIDGES"});
  EXPECT_EQ(C().GetTypeFilter(), cc::kRegionsFilter);
  EXPECT_EQ(Session().pendingRunningCode, c::running::kAddBridges);
  // rfind with position 0 is a starts-with test, so text after the prompt is allowed.
  EXPECT_EQ(Line().rfind("Select objects for Adding Bridges, then press 'Enter' or 'Esc' to cancel the action....", 0),
            0u)
      << Line();
  Select({4});
  // Changes nothing, so the bridges placed afterwards come from the kept values alone.
  Seam().bridgeAnswers.push_back([](cam::AddBridgesValues&) { return cc::kDialogOk; });
  Run({""});
  ASSERT_EQ(Seam().bridgeValuesShown.size(), 2u);
  const cam::AddBridgesValues& again = Seam().bridgeValuesShown[1];
  EXPECT_EQ(again.number, 7);
  EXPECT_DOUBLE_EQ(again.spacing, 40);
  EXPECT_EQ(again.regionChoice, 1);
  // The typed 3 is lost, and the session's bridgeLength of 6 is back.
  EXPECT_DOUBLE_EQ(again.length, 6);
  EXPECT_DOUBLE_EQ(again.height, 1.5);
  // The kept number 7 is used on the selected region; region 2 gets nothing because the kept
  // choice is the selected regions only.
  EXPECT_EQ(Bridges(4), 7);
  EXPECT_EQ(Bridges(2), 0);
  EXPECT_EQ(C().GetTypeFilter(), kUserFilter);
  Run({"ZOOM", "E"});  // the next command's end keeps it
  EXPECT_EQ(C().GetTypeFilter(), kUserFilter);
}

// Leaves a wait with Esc and then cancels a fresh ADD_BRIDGES, to see which filter that command
// gives back. After its own wait it is the user's filter from before the wait, not the wait's
// filter found at its start. After a toolpath wait it is the filter for every type.
TEST_F(CamCommands, AddBridgesAfterAWaitLeftWithEscGivesBackTheFilterOfBeforeTheWait) {
  for (const char* keyword : {"ADD_BRIDGES", "ADD_MACHINE_ALONG_VECTOR_TP"}) {
    SCOPED_TRACE(keyword);
    TearDown();
    SetUp();
    const bool bridges = std::string(keyword) == "ADD_BRIDGES";
    if (bridges) {
      Seam().bridgeAnswers.push_back([](cam::AddBridgesValues&) { return cc::kDialogSelect; });
    } else {
      Seam().toolpathAnswers.push_back([](CToolpathParam&) { return cc::kDialogSelect; });
    }
    Run({keyword});
    rig_->interpreter.OnEsc();
    EXPECT_NE(C().GetTypeFilter(), kUserFilter);  // the wait's filter stays until a command ends
    Seam().bridgeAnswers.push_back([](cam::AddBridgesValues&) { return cc::kDialogCancel; });
    Run({"ADD_BRIDGES"});
    EXPECT_EQ(C().GetTypeFilter(), bridges ? kUserFilter : cc::kEveryTypeFilter);
  }
}

TEST_F(CamCommands, AddBridgesOkAndCancelEndWithTheFilterOfBefore) {
  for (const int end : {cc::kDialogOk, cc::kDialogCancel}) {
    SCOPED_TRACE(end);
    // Both rounds use the same drawing and session, so the filter and the length are set again;
    // otherwise the 8 left by OK would carry over into the Cancel round.
    C().SetTypeFilter(kUserFilter);
    Session().edit.bridgeLength = 5;
    Seam().bridgeAnswers.push_back([end](cam::AddBridgesValues& v) {
      v.length = 8;
      v.height = 3;
      return end;
    });
    Run({"ADD_BRIDGES"});
    EXPECT_EQ(C().GetTypeFilter(), kUserFilter);
    EXPECT_EQ(Session().runningCommand, c::running::kNone);
    // OK hands the dialog's sizes to the bridges added by hand.
    EXPECT_DOUBLE_EQ(Session().edit.bridgeLength, end == cc::kDialogOk ? 8 : 5);
  }
}

// A profiling toolpath is appended, at index 2 of three, while one along a vector goes in front,
// at index 0. The same selection of 2, 3 and 5 loses its polyline for profiling and keeps it for
// the vector toolpath.
TEST_F(CamCommands, NewToolpathsGoLastOrFirstAsOneUndoStep) {
  struct Case {
    const char* keyword;
    const char* name;
    int index;  // in the list and selected in the tree
    std::vector<std::int32_t> elements;
  };
  const Case cases[] = {
      {"ADD_PROFILING_TP", "Profile", 2, {2, 3}},
      {"ADD_MACHINE_ALONG_VECTOR_TP", "Vector", 0, {2, 3, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keyword);
    TearDown();
    SetUp();
    Select({2, 3, 5});
    Seam().toolpathAnswers.push_back([](CToolpathParam& t) {
      t.tool.type = kToolSlotDrill;
      t.tool.diameter = 6;
      t.tool.fluteLength = 20;
      t.finalDepth = 3;
      return cc::kDialogOk;
    });
    const int changes = drawing_->GetChanges();
    Run({k.keyword});
    ASSERT_EQ(List().GetSize(), 3);
    // Refers to the list's own entry, so every read of it comes before the undo that takes the
    // list back to two entries.
    const CToolpathParam& made = *List().GetAt(k.index);
    // OK generates the new toolpath's paths at once.
    for (std::int32_t id : {2, 3}) EXPECT_EQ(cam::Machining(*C().FindById(id))->HasPathsOf(1, made.id), 1) << id;
    EXPECT_EQ(made.name, k.name);
    EXPECT_EQ(made.elementIds, k.elements);
    EXPECT_GT(made.id, 2);  // a new id
    EXPECT_EQ(Seam().treeFills, std::vector<int>{k.index});
    EXPECT_EQ(Undo(), std::string("Creating Toolpath '") + k.name + "'");
    EXPECT_NE(Text().find(std::string("Created Toolpath '") + k.name + "'"), std::string::npos);
    EXPECT_GE(drawing_->GetChanges(), changes + 2);  // the step and one more
    EXPECT_EQ(drawing_->GetUsers(), 0);
    // Unlike ADD_BRIDGES, these commands end with every type selectable instead of the user's
    // filter set in SetUp.
    EXPECT_EQ(C().GetTypeFilter(), cc::kEveryTypeFilter);
    Run({"U"});
    // One U removes the new toolpath, though generating its paths changed the drawing too.
    EXPECT_EQ(List().GetSize(), 2);
  }
}

TEST_F(CamCommands, NewToolpathThroughItsSelectionWaitKeepsTheDialogsValues) {
  struct Case {
    const char* keyword;
    std::uint32_t waitFilter;
    const char* prompt;
  };
  const Case cases[] = {
      {"ADD_PROFILING_TP", cc::kRegionsFilter,
       "Select Regions for Profiling Toolpath, then press 'Enter' or 'Esc' to cancel the action...."},
      {"ADD_MACHINE_ALONG_VECTOR_TP", cc::kVectorsFilter,
       "Select Vectors for Machine along Vector Toolpath, then press 'Enter' or 'Esc' to cancel the action...."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keyword);
    TearDown();
    SetUp();
    // Types a name and then asks for a selection. If the defaults were set again on the way back,
    // the name would be "Profile" or "Vector" in the list.
    Seam().toolpathAnswers.push_back([](CToolpathParam& t) {
      t.name = "Typed";
      return cc::kDialogSelect;
    });
    Run({k.keyword});
    EXPECT_EQ(C().GetTypeFilter(), k.waitFilter);
    EXPECT_EQ(Line().rfind(k.prompt, 0), 0u) << Line();
    Select({4});
    Seam().toolpathAnswers.push_back([](CToolpathParam&) { return cc::kDialogOk; });
    Run({""});
    EXPECT_EQ(Seam().defaultsSet, 1);
    ASSERT_EQ(List().GetSize(), 3);
    // The index passed to the tree finds the new toolpath whether it was put first or last.
    EXPECT_EQ(List().GetAt(Seam().treeFills.at(0))->name, "Typed");
    EXPECT_EQ(C().GetTypeFilter(), cc::kEveryTypeFilter);
    Run({"ZOOM", "E"});
    EXPECT_EQ(C().GetTypeFilter(), cc::kEveryTypeFilter);
  }
}

TEST_F(CamCommands, ModifyToolpathSelectsItsLiveElementsAndKeepsItOnCancel) {
  // Of these ids only 2 can be selected: 99 does not exist, 4 is erased on the next line and 5 is
  // the polyline. The earlier selection of region 3 must be dropped as well.
  List().GetAt(0)->elementIds = {2, 99, 4, 5};
  C().FindById(4)->SetErased(1);
  Select({3});
  Seam().treeSelection = 0;
  // No answer is queued, so the dialog ends as cancelled; the toolpath's elements stay selected
  // and no undo step is made.
  Run({"MOD_TP"});
  ASSERT_EQ(Seam().selectedWhenShown.size(), 1u);
  EXPECT_EQ(Seam().selectedWhenShown[0], std::vector<std::int32_t>{2});  // the polyline is no region
  EXPECT_EQ(List().GetAt(0)->name, "Outline");
  EXPECT_EQ(Seam().SelectedIds(), std::vector<std::int32_t>{2});
  EXPECT_EQ(Steps(), 0);
}

TEST_F(CamCommands, ModifyToolpathNamesTheStepAfterTheOldNameAndDropsItsPaths) {
  CCadElement& path = *cam::Machining(*C().FindById(2))->Paths(1).NewElement();
  StartPolyline(path, 0, 0);
  path.AddVertexXY(5, 5);
  // A path belongs to the toolpath whose negated id is its layer, so id n is written as layer -n.
  // This planted path has to carry that mark to count as one of Outline's.
  path.SetLayer(static_cast<std::int16_t>(-List().GetAt(0)->id));
  Seam().treeSelection = 0;
  Seam().toolpathAnswers.push_back([](CToolpathParam& t) {
    t.name = "Renamed";
    t.id = 77;  // as a loaded parameter file may bring
    return cc::kDialogOk;
  });
  // Read before the command runs, because the answer brings in id 77 and the toolpath must keep
  // its own.
  const std::int32_t id = List().GetAt(0)->id;
  Run({"MOD_TP"});
  EXPECT_EQ(List().GetAt(0)->name, "Renamed");
  EXPECT_EQ(List().GetAt(0)->id, id);
  // The old path is dropped and none is made in its place, unlike a new toolpath, whose paths are
  // generated on OK.
  EXPECT_EQ(cam::Machining(*C().FindById(2))->Paths(1).GetSize(), 0);
  EXPECT_EQ(Undo(), "Modifying Toolpath 'Outline'");
  EXPECT_NE(Text().find("Modified Toolpath 'Outline'"), std::string::npos);
  // The tree is filled again once, with -1 in place of an index.
  EXPECT_EQ(Seam().treeFills, std::vector<int>{-1});
  Run({"U"});
  EXPECT_EQ(List().GetAt(0)->name, "Outline");
}

TEST_F(CamCommands, ModifyToolpathEndsWithoutADialogWhenThereIsNothingToEdit) {
  struct Case {
    const char* name;
    int treeSelection;
    std::vector<std::int32_t> selected;  // afterwards
  };
  // Both cases share one drawing. The first leaves nothing selected, so the 3 in the second can
  // come only from the elements of "Holes".
  const Case cases[] = {{"nothing selected in the tree", -1, {}}, {"a drilling toolpath", 1, {3}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Seam().treeSelection = k.treeSelection;
    // Called directly rather than through the interpreter, so that the return value can be checked
    // too.
    EXPECT_EQ(cc::ModificaPercorso(Session(), Seam(), "MOD_TP"), 0);
    EXPECT_TRUE(Seam().selectedWhenShown.empty());
    EXPECT_EQ(Seam().SelectedIds(), k.selected);
    EXPECT_EQ(Session().runningCommand, c::running::kNone);
  }
}

}  // namespace cam_commands_test
