// The "Stl Preview" dialog's commands without widgets: what each button, switch, the slider and
// the colour choice ask of the render window (a recorder here) and keep in the settings; and the
// wing's scene description turned into a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Preview3DTestSupport.h"
#include "drawing/services/FileIni.h"
#include "preview3d/stlpreview/StlPreviewCommands.h"
#include "preview3d/stlpreview/StlPreviewScene.h"

namespace {

// Records every call as one line of text, in order.
class RecordingWindow : public preview3d::StlPreviewWindow {
 public:
  std::vector<std::string> log;
  // The tests set these to what the window should report. The setters below only write to the log
  // and leave them as they are, so a command that reads a state back gets the test's value, not
  // the one it has just passed.
  bool horizontal = true, orthogonal = false, blocco = false;
  std::uint32_t background = 0;

  // The lock shows up in the text only when it is set, so a plain "view 2" also states that the
  // view was asked for unlocked.
  void ShowView(preview3d::ViewKind3D kind, bool lock) override {
    log.push_back("view " + std::to_string(static_cast<int>(kind)) + (lock ? " bloccata" : ""));
  }
  void ImpostaOrizzontale(bool flag) override { Log("horizontal", flag); }
  bool IsHorizontal() const override { return horizontal; }
  void ImpostaOrtogonale(bool flag) override { Log("orthogonal", flag); }
  bool LeggiOrtogonale() const override { return orthogonal; }
  void ImpostaBloccoVista(bool flag) override { Log("blocco", flag); }
  bool LeggiBloccoVista() const override { return blocco; }
  void SetWireframe(bool flag) override { Log("wireframe", flag); }
  void ImpostaTrasparenza(int alpha) override { log.push_back("alpha " + std::to_string(alpha)); }
  void ImpostaTrasparenzaPiani(bool planes) override { Log("piani", planes); }
  void SetBackgroundColour(std::uint32_t rgb) override {
    // The colour is the one value that is really kept, because the commands read it back for the
    // colour dialog and during set-up.
    background = rgb;
    log.push_back("background " + std::to_string(rgb));
  }
  std::uint32_t BackgroundColour() const override { return background; }
  std::int32_t InizializzaOggettiDevice() override { return Log("inizializza"); }
  std::int32_t RipristinaOggettiDevice() override { return Log("ripristina"); }
  std::int32_t Render() override { return Log("frame"); }
  void SchermoIntero() override { Log("schermo intero"); }

 private:
  // The result 0 lets the device and frame calls return this directly. The overload with a flag
  // adds " 1" or " 0" to the text instead.
  std::int32_t Log(const std::string& what) {
    log.push_back(what);
    return 0;
  }
  void Log(const std::string& what, bool flag) { log.push_back(what + (flag ? " 1" : " 0")); }
};

using Log = std::vector<std::string>;

TEST(StlPreviewCommands, TheSliderTakesOpacityAwayAndDrawsAFrame) {
  const struct {
    int position;
    // The alpha is 255 minus the position, held within 0 to 255: 128 gives 127, while -5 and 300
    // act like the two ends of the slider.
    int alpha;
  } cases[] = {{0, 255}, {255, 0}, {128, 127}, {-5, 255}, {300, 0}};
  for (const auto& c : cases) {
    RecordingWindow window;
    preview3d::StlPreviewCommands commands(nullptr, &window);
    commands.SliderReleased(c.position);
    // Comparing the whole log also proves the order: the new alpha has to be set before the frame
    // is drawn.
    EXPECT_EQ(window.log, (Log{"alpha " + std::to_string(c.alpha), "frame"})) << "position " << c.position;
  }
}

TEST(StlPreviewCommands, ViewButtonsShowTheirViewWithTheLockOfTheBox) {
  const struct {
    int id;
    bool lock;
    std::string call;
  } cases[] = {{preview3d::kIdXYTop, false, "view 1"},   {preview3d::kIdXZLeft, true, "view 2 bloccata"},
               {preview3d::kIdYZFront, false, "view 3"}, {preview3d::kIdXYBottom, true, "view 4 bloccata"},
               {preview3d::kIdXZRight, false, "view 5"}, {preview3d::kIdYZBack, true, "view 6 bloccata"},
               {preview3d::kIdFreeView, true, "view 0"}};  // the free view is never locked
  for (const auto& c : cases) {
    RecordingWindow window;
    preview3d::StlPreviewCommands commands(nullptr, &window);
    // The commands read the boxes from values_, so the lock has to be there before the button is
    // pressed.
    commands.values_.rotationLock = c.lock;
    EXPECT_TRUE(commands.CurrentView(c.id));
    EXPECT_EQ(window.log, Log{c.call}) << "id " << c.id;
  }
  RecordingWindow window;
  preview3d::StlPreviewCommands commands(nullptr, &window);
  // An id that is not a view button is refused without a call to the window, so a caller can go on
  // to try it as a switch.
  EXPECT_FALSE(commands.CurrentView(preview3d::kIdWireframe));
  EXPECT_TRUE(window.log.empty());
}

TEST(StlPreviewCommands, EachSwitchPassesItsBoxAndDoesWhatFollowsIt) {
  const struct {
    int id;
    bool on;
    Log calls;
  } cases[] = {
      {preview3d::kIdRotationLock, true, {"blocco 1", "view 1 bloccata"}},  // locking goes to the top view
      {preview3d::kIdRotationLock, false, {"blocco 0"}},
      {preview3d::kIdHorizontal, true, {"horizontal 1", "view 0"}},
      {preview3d::kIdOrthogonal, true, {"orthogonal 1", "ripristina", "frame"}},  // the projection is made anew
      {preview3d::kIdWireframe, true, {"wireframe 1", "frame"}},
      {preview3d::kIdTransparentPlanes, false, {"piani 0", "frame"}},
  };
  for (const auto& c : cases) {
    RecordingWindow window;
    preview3d::StlPreviewCommands commands(nullptr, &window);
    preview3d::StlPreviewValues& v = commands.values_;
    // The five boxes get the same value, yet only the switch named by the id may reach the window.
    // This also means that the row for horizontal runs with the lock on and still expects the free
    // view unlocked.
    v.rotationLock = v.horizontal = v.orthogonal = v.wireframe = v.transparentPlanes = c.on;
    EXPECT_TRUE(commands.Toggle(c.id));
    EXPECT_EQ(window.log, c.calls) << "id " << c.id << " on " << c.on;
  }
  preview3d::StlPreviewCommands commands(nullptr, nullptr);
  // A view button is no switch, so Toggle refuses its id; a real switch is accepted even when
  // there is no window.
  EXPECT_FALSE(commands.Toggle(preview3d::kIdXYTop));
  EXPECT_TRUE(commands.Toggle(preview3d::kIdWireframe)) << "without a window the switch is known but acts on nothing";
}

TEST(StlPreviewCommands, SetUpTakesTheStoredBackgroundAndShowsWhatSceneAndWindowHold) {
  CScena3D scene;
  // The transparency box is filled from the scene, the other three from the window. The values
  // differ among themselves, so a box filled from the wrong place is likely to show.
  scene.transparentPlanes_ = 0;
  RecordingWindow window;
  window.background = 0x123456;
  window.horizontal = true;
  window.orthogonal = true;
  window.blocco = false;
  preview3d::StlPreviewCommands commands(&scene, &window);
  commands.values_.wireframe = true;  // as the box was read: set-up leaves it

  CFileIni settings;
  commands.Prepare(settings);
  // 1193046 is 0x123456, the window's own colour, set again because the settings hold none. The
  // objects are created before they are restored, and the view comes last.
  EXPECT_EQ(window.log, (Log{"background 1193046", "inizializza", "ripristina", "view 0"}))
      << "without a stored colour the window keeps its own";
  const preview3d::StlPreviewValues& v = commands.values_;
  EXPECT_FALSE(v.transparentPlanes);
  EXPECT_TRUE(v.horizontal);
  EXPECT_TRUE(v.orthogonal);
  EXPECT_FALSE(v.rotationLock);
  EXPECT_TRUE(v.wireframe);

  // Pure green reads the same with red and blue swapped, so this only shows that the stored colour
  // wins; the red of the next test settles the order of the bytes.
  settings.WriteInt(preview3d::kStl3DSection, preview3d::kBackgroundColourKey, 0x00FF00);
  RecordingWindow again;
  // The commands object lives only for this statement, which is enough, as the result is read from
  // the window.
  preview3d::StlPreviewCommands(&scene, &again).Prepare(settings);
  EXPECT_EQ(again.background, 0x00FF00u);
}

TEST(StlPreviewCommands, AColourChosenAsRedIsStoredInTheWindowsOrder) {
  RecordingWindow window;
  preview3d::StlPreviewCommands commands(nullptr, &window);
  CFileIni settings;
  // The dialog's value is swapped once on the way in: 0x0000FF becomes 0xFF0000, which is 16711680
  // in the settings. Window and settings hold the same order.
  commands.ColourChosen(0x0000FF, settings);  // the colour dialog's red: red in the low byte
  EXPECT_EQ(window.background, 0xFF0000u);
  // The default of -1 cannot be mistaken for a colour, so a missing key would fail the check.
  EXPECT_EQ(settings.GetInt(preview3d::kStl3DSection, preview3d::kBackgroundColourKey, -1), 16711680);
  EXPECT_EQ(window.log.back(), "frame");
  // The way back swaps again; without it the dialog would open on blue after red was chosen.
  EXPECT_EQ(commands.ColourForDialog(), 0x0000FFu) << "the dialog opens on the same colour";

  preview3d::StlPreviewCommands none(nullptr, nullptr);
  CFileIni untouched;
  // Without a window the choice must not be written, or the next preview would open in a colour
  // that was never seen.
  none.ColourChosen(0x0000FF, untouched);
  EXPECT_FALSE(untouched.HasKey(preview3d::kStl3DSection, preview3d::kBackgroundColourKey))
      << "nothing shown, nothing kept";
}

TEST(StlPreviewCommands, RedAndBlueSwapBothWays) {
  // Both checks in the loop would also hold for a function that returned its argument unchanged.
  // The fixed example after it, 0x123456 to 0x563412, shows that the outer bytes really change
  // places.
  for (const std::uint32_t c : {0x000000u, 0x123456u, 0xFF0000u, 0x00FF00u, 0xABCDEFu}) {
    EXPECT_EQ(preview3d::SwapRedBlue(preview3d::SwapRedBlue(c)), c);
    EXPECT_EQ(preview3d::SwapRedBlue(c) & 0x00FF00u, c & 0x00FF00u);
  }
  EXPECT_EQ(preview3d::SwapRedBlue(0x123456u), 0x563412u);
}

// The wing model's description of a preview: one group with a 10 mm cube as the wing.
wing::PreviewScene Description(bool fullWing) {
  wing::PreviewScene d;
  wing::SceneMesh wing;
  wing.name = "Wing";
  wing.colour = 0x00FFFF00;
  wing.fullWing = fullWing;
  // The two flags are kept opposite, as a wing is shown either whole or as one half.
  wing.halfWing = !fullWing;
  wing.edges = true;
  wing.smoothing = false;
  // The shift is negative and unlike any size of the cube, so it is easy to recognise in the
  // placement.
  wing.shiftY = -25.0;
  wing.triangles = preview3dtest::CubePart(10.0);
  d.TrovaOAggiungi("Solids").mesh.push_back(wing);
  return d;
}

TEST(StlPreviewScene, TheWingMeshSharesItsPartAndCarriesTheOptions) {
  const wing::PreviewScene description = Description(true);
  CScena3D scene;
  preview3d::BuildStlPreviewScene(description, scene);
  ASSERT_EQ(scene.groups_.GetSize(), 1);
  const CGruppo3D& group = *scene.groups_.GetAt(0);
  EXPECT_EQ(group.name_, "Solids");
  ASSERT_EQ(group.mesh_.GetSize(), 1);
  const CMesh3D& mesh = *group.mesh_.GetAt(0);
  EXPECT_EQ(mesh.name_, "Wing");
  EXPECT_EQ(mesh.colour_, 0x00FFFF00u);
  // The mesh refers to the triangles of the description instead of holding its own copy.
  EXPECT_TRUE(mesh.IsShared());
  EXPECT_EQ(mesh.edges_, 1);
  EXPECT_EQ(mesh.smoothing_, 0);
  // The cube's faces are made of triangles, but the diagonals across the faces are flat and do not
  // count, which leaves the 12 edges of the solid.
  EXPECT_EQ(mesh.GetEdgeStarts().GetSize(), 12) << "a cube's sharp edges, found while the part was taken";
  // The translation sits in the last column of the matrix, so row 1 holds the shift in y and row 0
  // shows that x is untouched.
  EXPECT_DOUBLE_EQ(mesh.placement_.m[1][3], -25.0);
  EXPECT_DOUBLE_EQ(mesh.placement_.m[0][3], 0.0);
}

TEST(StlPreviewScene, TheFullWingOptionDecidesTheMirrorAndTheBox) {
  const struct {
    bool fullWing;
    int also, only;
    float yMin, yMax;
  } cases[] = {{true, 1, 0, -10.0f, 10.0f}, {false, 0, 1, -10.0f, 0.0f}};
  // The cube reaches from 0 to 10 in y. The full wing adds the mirror image and gives -10..10; the
  // half wing shows the mirror image alone, -10..0. The shift of -25 does not enter the box, which
  // is measured on the unplaced triangles.
  for (const auto& c : cases) {
    CScena3D scene;
    // The description is a temporary and is gone after this line, so the mesh has to hold its own
    // share of the part.
    preview3d::BuildStlPreviewScene(Description(c.fullWing), scene);
    const CMesh3D& mesh = *scene.groups_.GetAt(0)->mesh_.GetAt(0);
    EXPECT_EQ(mesh.alsoMirrored_, c.also) << "full wing " << c.fullWing;
    EXPECT_EQ(mesh.onlyMirrored_, c.only) << "full wing " << c.fullWing;
    EXPECT_FLOAT_EQ(scene.box_[2], c.yMin) << "the box is made before the dialog runs";
    EXPECT_FLOAT_EQ(scene.box_[3], c.yMax);
  }
}

TEST(StlPreviewScene, TheTreeHidesTheWingWhenItsGroupIsCleared) {
  CScena3D scene;
  preview3d::BuildStlPreviewScene(Description(true), scene);
  RecordingWindow window;
  preview3d::StlPreviewCommands commands(&scene, &window);
  std::vector<preview3d::TreeNode3D> tree = scene.RiempiAlbero();
  ASSERT_EQ(tree.size(), 1u);
  tree[0].checked = false;  // the check tree passes a group's box to its children
  // Clearing the group item alone would hide nothing, because the scene reads the boxes of the
  // children.
  for (preview3d::TreeNode3D& child : tree[0].children) child.checked = false;

  // The scene takes over the boxes first and then one frame is drawn, with no new view and no
  // device call.
  commands.TreeChanged(tree);
  EXPECT_EQ(scene.groups_.GetAt(0)->mesh_.GetAt(0)->visible_, 0);
  EXPECT_EQ(window.log, Log{"frame"});
}

}  // namespace
