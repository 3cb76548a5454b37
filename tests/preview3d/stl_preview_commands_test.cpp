// The "Stl Preview" dialog's commands without widgets: what each button, switch, the slider and
// the colour choice ask of the render window (a recorder here) and keep in the settings; and the
// wing's scene description turned into a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Preview3DTestSupport.h"
#include "drawing/services/FileIni.h"
#include "preview3d/ScenaStlPreview.h"
#include "preview3d/StlPreviewComandi.h"

namespace {

// Records every call as one line of text, in order.
class FinestraRegistro : public FinestraStlPreview {
 public:
  std::vector<std::string> log;
  bool orizzontale = true, ortogonale = false, blocco = false;
  std::uint32_t sfondo = 0;

  void MostraVista(TipoVista3D kind, bool lock) override {
    log.push_back("vista " + std::to_string(static_cast<int>(kind)) + (lock ? " bloccata" : ""));
  }
  void ImpostaOrizzontale(bool flag) override { Log("orizzontale", flag); }
  bool LeggiOrizzontale() const override { return orizzontale; }
  void ImpostaOrtogonale(bool flag) override { Log("ortogonale", flag); }
  bool LeggiOrtogonale() const override { return ortogonale; }
  void ImpostaBloccoVista(bool flag) override { Log("blocco", flag); }
  bool LeggiBloccoVista() const override { return blocco; }
  void ImpostaWireframe(bool flag) override { Log("wireframe", flag); }
  void ImpostaTrasparenza(int alpha) override { log.push_back("alfa " + std::to_string(alpha)); }
  void ImpostaTrasparenzaPiani(bool planes) override { Log("piani", planes); }
  void ImpostaColoreSfondo(std::uint32_t rgb) override {
    sfondo = rgb;
    log.push_back("sfondo " + std::to_string(rgb));
  }
  std::uint32_t ColoreSfondo() const override { return sfondo; }
  std::int32_t InizializzaOggettiDevice() override { return Log("inizializza"); }
  std::int32_t RipristinaOggettiDevice() override { return Log("ripristina"); }
  std::int32_t Render() override { return Log("frame"); }
  void SchermoIntero() override { Log("schermo intero"); }

 private:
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
    int alpha;
  } cases[] = {{0, 255}, {255, 0}, {128, 127}, {-5, 255}, {300, 0}};
  for (const auto& c : cases) {
    FinestraRegistro window;
    CComandiStlPreview commands(nullptr, &window);
    commands.SliderRilasciato(c.position);
    EXPECT_EQ(window.log, (Log{"alfa " + std::to_string(c.alpha), "frame"})) << "position " << c.position;
  }
}

TEST(StlPreviewCommands, ViewButtonsShowTheirViewWithTheLockOfTheBox) {
  const struct {
    int id;
    bool lock;
    std::string call;
  } cases[] = {{kIdXYSopra, false, "vista 1"},           {kIdXZSinistra, true, "vista 2 bloccata"},
               {kIdYZFronte, false, "vista 3"},          {kIdXYSotto, true, "vista 4 bloccata"},
               {kIdXZDestra, false, "vista 5"},          {kIdYZRetro, true, "vista 6 bloccata"},
               {kIdVistaLibera, true, "vista 0"}};  // the free view is never locked
  for (const auto& c : cases) {
    FinestraRegistro window;
    CComandiStlPreview commands(nullptr, &window);
    commands.m_Valori.bloccoRotazione = c.lock;
    EXPECT_TRUE(commands.Vista(c.id));
    EXPECT_EQ(window.log, Log{c.call}) << "id " << c.id;
  }
  FinestraRegistro window;
  CComandiStlPreview commands(nullptr, &window);
  EXPECT_FALSE(commands.Vista(kIdWireframe));
  EXPECT_TRUE(window.log.empty());
}

TEST(StlPreviewCommands, EachSwitchPassesItsBoxAndDoesWhatFollowsIt) {
  const struct {
    int id;
    bool on;
    Log calls;
  } cases[] = {
      {kIdBloccoRotazione, true, {"blocco 1", "vista 1 bloccata"}},  // locking goes to the top view
      {kIdBloccoRotazione, false, {"blocco 0"}},
      {kIdOrizzontale, true, {"orizzontale 1", "vista 0"}},
      {kIdOrtogonale, true, {"ortogonale 1", "ripristina", "frame"}},  // the projection is made anew
      {kIdWireframe, true, {"wireframe 1", "frame"}},
      {kIdPianiTrasparenti, false, {"piani 0", "frame"}},
  };
  for (const auto& c : cases) {
    FinestraRegistro window;
    CComandiStlPreview commands(nullptr, &window);
    ValoriStlPreview& v = commands.m_Valori;
    v.bloccoRotazione = v.orizzontale = v.ortogonale = v.wireframe = v.pianiTrasparenti = c.on;
    EXPECT_TRUE(commands.Interruttore(c.id));
    EXPECT_EQ(window.log, c.calls) << "id " << c.id << " on " << c.on;
  }
  CComandiStlPreview commands(nullptr, nullptr);
  EXPECT_FALSE(commands.Interruttore(kIdXYSopra));
  EXPECT_TRUE(commands.Interruttore(kIdWireframe)) << "without a window the switch is known but acts on nothing";
}

TEST(StlPreviewCommands, SetUpTakesTheStoredBackgroundAndShowsWhatSceneAndWindowHold) {
  CScena3D scene;
  scene.m_PianiTrasparenti = 0;
  FinestraRegistro window;
  window.sfondo = 0x123456;
  window.orizzontale = true;
  window.ortogonale = true;
  window.blocco = false;
  CComandiStlPreview commands(&scene, &window);
  commands.m_Valori.wireframe = true;  // as the box was read: set-up leaves it

  CFileIni settings;
  commands.Prepare(settings);
  EXPECT_EQ(window.log, (Log{"sfondo 1193046", "inizializza", "ripristina", "vista 0"}))
      << "without a stored colour the window keeps its own";
  const ValoriStlPreview& v = commands.m_Valori;
  EXPECT_FALSE(v.pianiTrasparenti);
  EXPECT_TRUE(v.orizzontale);
  EXPECT_TRUE(v.ortogonale);
  EXPECT_FALSE(v.bloccoRotazione);
  EXPECT_TRUE(v.wireframe);

  settings.WriteInt(kSezione3DStl, kChiaveColoreSfondo, 0x00FF00);
  FinestraRegistro again;
  CComandiStlPreview(&scene, &again).Prepare(settings);
  EXPECT_EQ(again.sfondo, 0x00FF00u);
}

TEST(StlPreviewCommands, AColourChosenAsRedIsStoredInTheWindowsOrder) {
  FinestraRegistro window;
  CComandiStlPreview commands(nullptr, &window);
  CFileIni settings;
  commands.ColoreScelto(0x0000FF, settings);  // the colour dialog's red: red in the low byte
  EXPECT_EQ(window.sfondo, 0xFF0000u);
  EXPECT_EQ(settings.GetInt(kSezione3DStl, kChiaveColoreSfondo, -1), 16711680);
  EXPECT_EQ(window.log.back(), "frame");
  EXPECT_EQ(commands.ColorePerDialogo(), 0x0000FFu) << "the dialog opens on the same colour";

  CComandiStlPreview none(nullptr, nullptr);
  CFileIni untouched;
  none.ColoreScelto(0x0000FF, untouched);
  EXPECT_FALSE(untouched.HasKey(kSezione3DStl, kChiaveColoreSfondo)) << "nothing shown, nothing kept";
}

TEST(StlPreviewCommands, RedAndBlueSwapBothWays) {
  for (const std::uint32_t c : {0x000000u, 0x123456u, 0xFF0000u, 0x00FF00u, 0xABCDEFu}) {
    EXPECT_EQ(ScambiaRossoBlu(ScambiaRossoBlu(c)), c);
    EXPECT_EQ(ScambiaRossoBlu(c) & 0x00FF00u, c & 0x00FF00u);
  }
  EXPECT_EQ(ScambiaRossoBlu(0x123456u), 0x563412u);
}

// The wing model's description of a preview: one group with a 10 mm cube as the wing.
PreviewScene Description(bool fullWing) {
  PreviewScene d;
  SceneMesh wing;
  wing.name = "Wing";
  wing.colour = 0x00FFFF00;
  wing.fullWing = fullWing;
  wing.halfWing = !fullWing;
  wing.edges = true;
  wing.smoothing = false;
  wing.shiftY = -25.0;
  wing.triangles = preview3dtest::CubePart(10.0);
  d.TrovaOAggiungi("Solids").mesh.push_back(wing);
  return d;
}

TEST(StlPreviewScene, TheWingMeshSharesItsPartAndCarriesTheOptions) {
  const PreviewScene description = Description(true);
  CScena3D scene;
  CostruisciScena(description, scene);
  ASSERT_EQ(scene.m_Gruppi.GetSize(), 1);
  const CGruppo3D& group = *scene.m_Gruppi.GetAt(0);
  EXPECT_EQ(group.name_, "Solids");
  ASSERT_EQ(group.m_Mesh.GetSize(), 1);
  const CMesh3D& mesh = *group.m_Mesh.GetAt(0);
  EXPECT_EQ(mesh.name_, "Wing");
  EXPECT_EQ(mesh.m_Colore, 0x00FFFF00u);
  EXPECT_TRUE(mesh.IsCondivisa());
  EXPECT_EQ(mesh.m_Spigoli, 1);
  EXPECT_EQ(mesh.m_Smussatura, 0);
  EXPECT_EQ(mesh.GetInizioSpigoli().GetSize(), 12) << "a cube's sharp edges, found while the part was taken";
  EXPECT_DOUBLE_EQ(mesh.m_Posizionamento.m[1][3], -25.0);
  EXPECT_DOUBLE_EQ(mesh.m_Posizionamento.m[0][3], 0.0);
}

TEST(StlPreviewScene, TheFullWingOptionDecidesTheMirrorAndTheBox) {
  const struct {
    bool fullWing;
    int also, only;
    float yMin, yMax;
  } cases[] = {{true, 1, 0, -10.0f, 10.0f}, {false, 0, 1, -10.0f, 0.0f}};
  for (const auto& c : cases) {
    CScena3D scene;
    CostruisciScena(Description(c.fullWing), scene);
    const CMesh3D& mesh = *scene.m_Gruppi.GetAt(0)->m_Mesh.GetAt(0);
    EXPECT_EQ(mesh.m_AncheSpecchiata, c.also) << "full wing " << c.fullWing;
    EXPECT_EQ(mesh.m_SoloSpecchiata, c.only) << "full wing " << c.fullWing;
    EXPECT_FLOAT_EQ(scene.m_Box[2], c.yMin) << "the box is made before the dialog runs";
    EXPECT_FLOAT_EQ(scene.m_Box[3], c.yMax);
  }
}

TEST(StlPreviewScene, TheTreeHidesTheWingWhenItsGroupIsCleared) {
  CScena3D scene;
  CostruisciScena(Description(true), scene);
  FinestraRegistro window;
  CComandiStlPreview commands(&scene, &window);
  std::vector<NodoAlbero3D> tree = scene.RiempiAlbero();
  ASSERT_EQ(tree.size(), 1u);
  tree[0].spuntato = false;  // the check tree passes a group's box to its children
  for (NodoAlbero3D& child : tree[0].figli) child.spuntato = false;

  commands.AlberoCambiato(tree);
  EXPECT_EQ(scene.m_Gruppi.GetAt(0)->m_Mesh.GetAt(0)->m_Visibile, 0);
  EXPECT_EQ(window.log, Log{"frame"});
}

}  // namespace
