// The 3-D scene: bounding box (mirror images included, raster planes left out), axes, highest
// pass, the transparency split, the group list and the check-box tree.
#include <gtest/gtest.h>

#include <iterator>

#include "Preview3DTestSupport.h"
#include "preview3d/scene/Scena3D.h"

using namespace preview3dtest;

namespace {

// The order of the members is the order of CScena3D::box_, so bounds 2 and 3 are the lowest and
// highest y.
struct Box {
  float xmin, xmax, ymin, ymax, zmin, zmax;
};

void ExpectBox(const CScena3D& scene, const Box& b) {
  const float expected[6] = {b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(scene.box_[i], expected[i]) << "bound " << i;
}

// A mesh of one triangle with corners at y = 10..20, x = 1..3, z = 5..6.
CMesh3D* AddStrip(CScena3D& scene, const std::string& group) {
  auto part = std::make_shared<CStlParte>();
  AddTriangle(part->triangles_, {1, 10, 5}, {3, 20, 5}, {2, 15, 6});
  // A group of that name is reused, so calling this twice with one name puts two meshes in the
  // same group, in calling order.
  CMesh3D* mesh = scene.groups_.TrovaOAggiungi(group)->mesh_.Aggiungi();
  // The bounding box is not brought up to date here; a test that reads box_ or maxPass_ calls
  // CalcolaBoundingBox after its last mesh.
  mesh->ImpostaTriangoli(part, false);
  return mesh;
}

TEST(Scena3D, EmptyScenesKeepTheDefaultBoxAndAxes) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so they convert to a plain function pointer.
    void (*fill)(CScena3D&);
  };
  const Case cases[] = {
      {"no groups", [](CScena3D&) {}},
      {"raster planes only", [](CScena3D& s) { s.groups_.Aggiungi()->rasterPlanes_.Aggiungi(); }},
      {"empty meshes", [](CScena3D& s) { s.groups_.Aggiungi()->mesh_.Aggiungi()->ImpostaTriangoli(nullptr, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CScena3D scene;
    c.fill(scene);
    scene.CalcolaBoundingBox();
    // Nothing with corners to measure leaves a box of 1000 a side, and so a centre of 500. A
    // raster plane or a mesh without triangles must not shrink it to a point.
    ExpectBox(scene, {0, 1000, 0, 1000, 0, 1000});
    for (float centre : scene.centre_) EXPECT_FLOAT_EQ(centre, 500);
    scene.BuildAxes();
    // The length is a fifteenth of the largest extent: 1000 / 15 = 66.67.
    EXPECT_NEAR(scene.axisLength_, 66.67f, 0.005f);
    // The lines share no vertices: nine lines take two each, which makes eighteen.
    EXPECT_EQ(scene.GetAxisVertices().size(), 18u);
    EXPECT_EQ(scene.GetAxisLineCount(), 9);
  }
}

TEST(Scena3D, MirroredMeshesSetTheYRange) {
  struct Case {
    const char* name;
    int mirroredOnly, alsoMirrored;
    float ymin, ymax;
  };
  // Mirroring changes the sign of y, so 10..20 becomes -20..-10. With both images the range spans
  // the gap between them, -20..20, and its centre falls on 0.
  const Case cases[] = {{"as it is", 0, 0, 10, 20},
                        {"mirrored only", 1, 0, -20, -10},
                        {"both ways", 0, 1, -20, 20},
                        {"mirrored only wins over both", 1, 1, -20, -10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CScena3D scene;
    CMesh3D* mesh = AddStrip(scene, "Solids");
    mesh->onlyMirrored_ = c.mirroredOnly;
    mesh->alsoMirrored_ = c.alsoMirrored;
    mesh->visible_ = 0;  // hidden meshes count too
    scene.CalcolaBoundingBox();
    ExpectBox(scene, {1, 3, c.ymin, c.ymax, 5, 6});
    EXPECT_FLOAT_EQ(scene.centre_[1], (c.ymin + c.ymax) / 2);
  }
}

TEST(Scena3D, AxisLengthFollowsTheLargestExtent) {
  struct Case {
    double cubeMm;
    float axis;
  };
  // A fifteenth of the cube's side, but never less than 20: 150 would give 10 and 299 would give
  // 19.93, so both end at 20, while 600 gives 40 and 1500 gives 100.
  const Case cases[] = {{150, 20}, {299, 20}, {600, 40}, {1500, 100}};
  for (const auto& c : cases) {
    CScena3D scene;
    scene.groups_.Aggiungi()->mesh_.Aggiungi()->ImpostaTriangoli(CubePart(c.cubeMm), true);
    scene.CalcolaBoundingBox();
    scene.BuildAxes();
    EXPECT_NEAR(scene.axisLength_, c.axis, 1e-4f) << c.cubeMm;
    // The x axis ends at the length, with its arrow strokes back at 0.9 of it.
    EXPECT_FLOAT_EQ(scene.GetAxisVertices()[1].x, c.axis);
    EXPECT_FLOAT_EQ(scene.GetAxisVertices()[3].x, 0.9f * c.axis);
    EXPECT_FLOAT_EQ(scene.GetAxisVertices()[3].y, -0.1f * c.axis);
  }
}

TEST(Scena3D, HighestPassOverAllMeshes) {
  CScena3D scene;
  // The mesh in group B keeps the default pass 0, so the maximum has to come from the first group
  // and not from the last one visited.
  AddStrip(scene, "A")->pass_ = 2;
  AddStrip(scene, "B");
  scene.groups_.GetAt(0)->rasterPlanes_.Aggiungi()->pass_ = 5;  // planes do not count
  // The highest pass is found in the same walk as the box, so a changed pass_ counts only after
  // this call.
  scene.CalcolaBoundingBox();
  EXPECT_EQ(scene.maxPass_, 2);
}

TEST(Scena3D, TransparencySplitsBetweenSolidsAndPlanes) {
  CScena3D scene;
  CMesh3D* mesh = AddStrip(scene, "Solids");
  CPianoRaster* plane = scene.groups_.TrovaOAggiungi("Images")->rasterPlanes_.Aggiungi();
  // The vertices must exist before the alpha is set, since the checks read it from the top byte of
  // their colours.
  mesh->BuildVertices(kOpaqueAlpha);
  scene.ImpostaTrasparenza(128);
  EXPECT_EQ(mesh->GetVertexArray()[0].diffuse >> 24, 128u);
  EXPECT_EQ(mesh->GetVertexArray()[0].specular >> 24, 128u);
  // The plane has no tiles here, so its alpha is read from the plane itself. Only one of the two
  // kinds is see-through at a time, and the other stays at 255.
  EXPECT_EQ(plane->GetAlpha(), 255);
  // The stored value 128 is kept and moves over to the planes, while the meshes go back to opaque
  // at once, without another BuildVertices.
  scene.ImpostaTrasparenzaPiani(true);
  EXPECT_EQ(scene.transparency_, 128);
  EXPECT_EQ(mesh->GetVertexArray()[0].diffuse >> 24, 255u);
  EXPECT_EQ(plane->GetAlpha(), 128);
}

TEST(Scena3D, TrovaOAggiungiReturnsTheFirstOfEqualNames) {
  CScena3D scene;
  CGruppo3D* first = scene.groups_.Aggiungi();
  first->name_ = "Solids";
  // Aggiungi does not look at names, which is how two equal ones can come about; the search then
  // has to settle on the earlier group.
  scene.groups_.Aggiungi()->name_ = "Solids";
  EXPECT_EQ(scene.groups_.TrovaOAggiungi("Solids"), first);
  CGruppo3D* other = scene.groups_.TrovaOAggiungi("solids");  // case counts
  EXPECT_NE(other, first);
  EXPECT_EQ(scene.groups_.GetSize(), 3);
  EXPECT_EQ(other->name_, "solids");
  // A group made by the search knows its scene just as the scene knows the group.
  EXPECT_EQ(other->scene_, &scene);
}

TEST(Scena3D, TreeListsGroupsThenPlanesThenMeshes) {
  CScena3D scene;
  CMesh3D* wing = AddStrip(scene, "Solids");
  wing->name_ = "Wing";
  // The plane is added after the wing but must come before it in the tree, as planes are listed
  // ahead of meshes.
  CPianoRaster* background = scene.groups_.GetAt(0)->rasterPlanes_.Aggiungi();
  background->name_ = "Background";
  background->visible_ = 0;
  AddStrip(scene, "Solids");  // a second, unnamed mesh

  const std::vector<TreeNode3D> tree = scene.RiempiAlbero();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].text, "Solids");
  // A group item carries the group's plain index; its children carry kind and index packed
  // together.
  EXPECT_EQ(tree[0].data, 0u);
  EXPECT_TRUE(tree[0].checked);
  EXPECT_TRUE(tree[0].expanded);
  struct Child {
    const char* text;
    int image;
    std::uint32_t data;
    bool checked;
  };
  // The data holds the kind above the low 24 bits and the index within its list below them:
  // 0x4000001 is kind 4, a mesh, with index 1. Planes and meshes are counted apart, so both start
  // at 0. An object without a name is shown as Unnamed.
  const Child expected[] = {{"Background", kPlaneImage, 0x3000000, false},
                            {"Wing", kMeshImage, 0x4000000, true},
                            {"Unnamed", kMeshImage, 0x4000001, true}};
  ASSERT_EQ(tree[0].children.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(tree[0].children[i].text, expected[i].text);
    EXPECT_EQ(tree[0].children[i].image, expected[i].image);
    EXPECT_EQ(tree[0].children[i].data, expected[i].data);
    EXPECT_EQ(tree[0].children[i].checked, expected[i].checked);
  }
}

TEST(Scena3D, UncheckingAGroupHidesItsObjectsButNotTheGroup) {
  CScena3D scene;
  CMesh3D* a = AddStrip(scene, "Solids");
  CMesh3D* b = AddStrip(scene, "Solids");
  CPianoRaster* plane = scene.groups_.GetAt(0)->rasterPlanes_.Aggiungi();
  std::vector<TreeNode3D> tree = scene.RiempiAlbero();
  // The check-box tree passes the group's check on to its children.
  tree[0].checked = false;
  // The scene goes by the boxes of the children, so the test has to clear them as the control
  // would.
  for (auto& child : tree[0].children) child.checked = false;
  scene.LeggiVisibilita(tree);
  EXPECT_EQ(a->visible_, 0);
  EXPECT_EQ(b->visible_, 0);
  EXPECT_EQ(plane->visible_, 0);
  // The group's own flag stays set. Were it cleared, a single object checked later would stay out
  // of the picture along with its group.
  EXPECT_EQ(scene.groups_.GetAt(0)->visible_, 1);
  // Checking one object again shows it.
  tree[0].children[2].checked = true;
  // Child 0 is the plane, so child 2 is the second mesh. It is shown although the box of its group
  // is still clear.
  scene.LeggiVisibilita(tree);
  EXPECT_EQ(b->visible_, 1);
  EXPECT_EQ(a->visible_, 0);
}

TEST(Scena3D, TreeItemsThatNameNothingAreSkipped) {
  CScena3D scene;
  CMesh3D* mesh = AddStrip(scene, "Solids");
  std::vector<TreeNode3D> tree(3);
  tree[0].data = 0;
  // The unchecked items aim past what exists: kind 5 is neither plane nor mesh, and 0x4000007 asks
  // for mesh 7 in a list of one. Acting on the wrong object would hide the only mesh, which the
  // last check would notice.
  tree[0].children = {{"unknown kind", 0, 5 * kKindMultiplier, false, false, {}},
                      {"mesh past the list", 0, 0x4000007, false, false, {}}};
  tree[1].data = 9;  // no such group
  // This is a valid code for mesh 0, so it shows that a child of an unknown group is not applied
  // to another group.
  tree[1].children = {{"x", 0, 0x4000000, false, false, {}}};
  tree[2].data = 0;  // a group item without children
  scene.LeggiVisibilita(tree);
  EXPECT_EQ(mesh->visible_, 1);
}

TEST(Scena3D, FrameDrawsByPassGroupAndKind) {
  CScena3D scene;
  // The pointer is used to add planes to the same group that AddStrip fills by name.
  CGruppo3D* a = scene.groups_.TrovaOAggiungi("A");
  AddStrip(scene, "A");
  AddStrip(scene, "A")->pass_ = 2;
  a->rasterPlanes_.Aggiungi();
  a->rasterPlanes_.Aggiungi()->pass_ = 5;  // above every mesh pass: never drawn
  AddStrip(scene, "B");
  AddStrip(scene, "B")->visible_ = 0;
  // The mesh in C is itself visible, but a hidden group keeps its contents out of the frame.
  scene.groups_.TrovaOAggiungi("C")->visible_ = 0;
  AddStrip(scene, "C");
  // The frame runs up to the highest pass found here; without this call the mesh in pass 2 would
  // not be counted in.
  scene.CalcolaBoundingBox();
  scene.ImpostaTrasparenza(100);
  using D = CScena3D::Disegno;
  struct Case {
    bool planesTransparent;
    std::vector<D> expected;
  };
  // A row is group, kind, index, pass, alpha. Pass 0 is drawn completely before pass 2, and in a
  // group the meshes come before the planes. When the planes are transparent the groups are taken
  // in reverse, so B's opaque mesh is drawn before A's see-through plane. The alpha of 100 goes to
  // the transparent kind and 255 to the other.
  const Case cases[] = {
      {false,
       {{0, kMeshKind, 0, 0, 100},
        {0, kRasterPlaneKind, 0, 0, 255},
        {1, kMeshKind, 0, 0, 100},
        {0, kMeshKind, 1, 2, 100}}},
      {true,
       {{1, kMeshKind, 0, 0, 255},
        {0, kMeshKind, 0, 0, 255},
        {0, kRasterPlaneKind, 0, 0, 100},
        {0, kMeshKind, 1, 2, 255}}},
  };
  for (const auto& c : cases) {
    scene.ImpostaTrasparenzaPiani(c.planesTransparent);
    const std::vector<D> draws = scene.DrawingSequence();
    ASSERT_EQ(draws.size(), c.expected.size()) << c.planesTransparent;
    for (std::size_t i = 0; i < draws.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(draws[i].group, c.expected[i].group);
      EXPECT_EQ(draws[i].kind, c.expected[i].kind);
      EXPECT_EQ(draws[i].index, c.expected[i].index);
      EXPECT_EQ(draws[i].pass, c.expected[i].pass);
      EXPECT_EQ(draws[i].alpha, c.expected[i].alpha);
    }
  }
}

TEST(Scena3D, DepthBiasOnlyWithoutVisiblePlanes) {
  CScena3D scene;
  EXPECT_TRUE(scene.UsesDepthBias());
  // A plane without tiles already switches the bias off; what counts is its visible flag, and
  // hiding it brings the bias back.
  CPianoRaster* plane = scene.groups_.Aggiungi()->rasterPlanes_.Aggiungi();
  EXPECT_FALSE(scene.UsesDepthBias());
  plane->visible_ = 0;
  EXPECT_TRUE(scene.UsesDepthBias());
}

TEST(Scena3D, AxesMaterial) {
  CScena3D scene;
  scene.InizializzaMateriali();
  // One channel stands for each colour: ambient and specular are full, diffuse and emissive are
  // zero, so the colour of the axes does not come from diffuse light.
  EXPECT_FLOAT_EQ(scene.axisMaterial_.diffuse.r, 0.0f);
  EXPECT_FLOAT_EQ(scene.axisMaterial_.ambient.g, 1.0f);
  EXPECT_FLOAT_EQ(scene.axisMaterial_.emissive.b, 0.0f);
  EXPECT_FLOAT_EQ(scene.axisMaterial_.specular.r, 1.0f);
  EXPECT_FLOAT_EQ(scene.axisMaterial_.power, 0.0f);
}

}  // namespace
