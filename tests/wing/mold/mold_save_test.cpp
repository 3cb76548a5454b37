// Saving a mold half without windows: the copy's transform for every button (mirror image, half B
// turned over, box at the origin, inches) on a solid whose corners tell the axes apart, the file's
// bytes for a small cube, the empty half refused with its message, Cancel, and the button table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../MeshTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mold/MoldSave.h"
#include "wing/stl/StlFile.h"
#include "wing/stl/StlWrite.h"

namespace {

using namespace wing;
namespace fs = std::filesystem;

constexpr double kMMPerInch = 25.4;

// The right-angled tetrahedron with corners O (10, 5, 2), X (40, 5, 2), Y (10, 25, 2), Z (10, 5, 8):
// 30 x 20 x 6 mm, volume 600 mm^3, the right angle at the lowest x, y and z.
void AddTetra(CStlFile& half) {
  CStlParte& part = *half.parts_.Aggiungi();
  meshtest::AddTetrahedron(part.triangles_, 1.0);
  CMatrice3D m;
  m.Scale(30, 20, 6, 0);
  m.Translate(10, 5, 2, 0);
  part.Trasforma(m);
}

bool HasVertex(const CStlFile& f, const CPunto3D& p) {
  for (int i = 0; i < f.parts_.GetSize(); ++i) {
    const CArrayOggetti3D& list = f.parts_.GetAt(i)->triangles_;
    for (int t = 0; t < list.GetSize(); ++t)
      for (const CPunto3D& v : list.GetAt(t)->v)
        if (v.Distanza(p) < 1e-9) return true;
  }
  return false;
}

TEST(MoldSave, EachButtonMirrorsTurnsAndPlacesTheHalfAtTheOriginInItsUnit) {
  struct Case {
    int id;
    CPunto3D o, x, y, z;  // where the corners O, X, Y, Z land (mm)
  };
  const Case cases[] = {
      {kIdSaveMoldARight, {0, 0, 0}, {30, 0, 0}, {0, 20, 0}, {0, 0, 6}},    // as built
      {kIdSaveMoldALeft, {30, 0, 0}, {0, 0, 0}, {30, 20, 0}, {30, 0, 6}},   // mirror image
      {kIdSaveMoldBRight, {0, 20, 6}, {30, 20, 6}, {0, 0, 6}, {0, 20, 0}},  // top now at the bottom
      {kIdSaveMoldBLeft, {30, 20, 6}, {0, 20, 6}, {30, 0, 6}, {30, 20, 0}},
  };
  CStlFile half;
  AddTetra(half);
  for (const Case& c : cases)
    for (bool inches : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.id << (inches ? " in" : " mm"));
      const MoldButton& button = *MoldButtonFor(c.id);
      CStlFile out;
      PrepareMoldForFile(half, button.half, button.mirrored, inches, out);
      const double k = inches ? 1.0 / kMMPerInch : 1.0;
      const CBox3D box = out.parts_.GetBox();
      EXPECT_NEAR(box.xmin, 0.0, 1e-9);
      EXPECT_NEAR(box.ymin, 0.0, 1e-9);
      EXPECT_NEAR(box.zmin, 0.0, 1e-9);
      EXPECT_NEAR(box.GetDimX(), 30 * k, 1e-9);
      EXPECT_NEAR(box.GetDimY(), 20 * k, 1e-9);
      EXPECT_NEAR(box.GetDimZ(), 6 * k, 1e-9);
      for (const CPunto3D& p : {c.o, c.x, c.y, c.z})
        EXPECT_TRUE(HasVertex(out, CPunto3D(p.x * k, p.y * k, p.z * k))) << p.x << ", " << p.y << ", " << p.z;
      const MeshCheckResult check = CheckMesh(*out.parts_.GetAt(0));
      EXPECT_TRUE(check.IsClosedOutward());
      EXPECT_NEAR(check.signedVolume, 600 * k * k * k, 1e-6);
    }
  // The half itself is left as built.
  EXPECT_TRUE(HasVertex(half, CPunto3D(10, 5, 2)));
  EXPECT_TRUE(HasVertex(half, CPunto3D(10, 5, 8)));
}

TEST(MoldSave, EveryPartOfAHalfIsMirroredAndTheBoxSpansThemAll) {
  CStlFile half, out;
  AddTetra(half);
  meshtest::AddCube(half.parts_.Aggiungi()->triangles_, 2.0, CPunto3D(-20, 0, 0));
  PrepareMoldForFile(half, MoldHalf::A, true, false, out);
  ASSERT_EQ(out.parts_.GetSize(), 2);
  // x from -20 .. 40 mirrored: the cube now lies at the high end, the tetrahedron's O at 30.
  EXPECT_NEAR(out.parts_.GetBox().GetDimX(), 60.0, 1e-9);
  EXPECT_NEAR(out.parts_.GetAt(1)->GetBox().xmax, 60.0, 1e-9);
  EXPECT_NEAR(out.parts_.GetAt(0)->GetBox().xmin, 0.0, 1e-9);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(CheckMesh(*out.parts_.GetAt(i)).IsClosedOutward()) << i;
}

void AppendFloats(std::string& out, std::initializer_list<float> values) {
  for (float v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The cube [10, 12] x [20, 22] x [30, 32] saved by the left half wing's mold B button: mirrored
// (x -> 12 - x, second and third corner exchanged), turned over (y -> 22 - y, z -> 32 - z), so each
// face's normal is the opposite of the built one.
std::string ExpectedCubeBytes(const CArrayOggetti3D& built) {
  std::string bytes(stl::kHeaderBytes, ' ');
  const std::uint32_t count = 12;
  bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
  const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
  for (int t = 0; t < built.GetSize(); ++t) {
    const float* n = normals[t / 2];
    AppendFloats(bytes, {n[0], n[1], n[2]});
    for (int corner : {0, 2, 1}) {
      const CPunto3D& v = built.GetAt(t)->v[corner];
      AppendFloats(bytes, {static_cast<float>(12 - v.x), static_cast<float>(22 - v.y), static_cast<float>(32 - v.z)});
    }
    bytes.append(2, '\0');
  }
  return bytes;
}

TEST(MoldSave, ACubeSavedByTheLeftMoldBButtonIsWrittenByteForByte) {
  platform::ScopedRecordingSink sink;
  const fs::path dir = testsupport::FreshDir("mold_save_cube");
  CStlFile half;
  meshtest::AddCube(half.parts_.Aggiungi()->triangles_, 2.0, CPunto3D(10, 20, 30));
  std::vector<std::string> proposed;
  int cursor = 0;
  StlQuestions d;
  d.askFile = [&](const std::string& name) {
    proposed.push_back(name);
    EXPECT_EQ(cursor, 0) << "the wait cursor is off while the user chooses the file";
    return dir / ("save" + std::to_string(proposed.size()) + ".stl");
  };
  d.busy = [&](bool on) { cursor += on ? 1 : -1; };
  const MoldButton& button = *MoldButtonFor(kIdSaveMoldBLeft);
  ASSERT_EQ(SaveMoldHalf(half, button, false, false, d), StlOutcome::Written);
  // Saved again from the same half: the half was not moved by the first save.
  ASSERT_EQ(SaveMoldHalf(half, button, false, false, d), StlOutcome::Written);
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(proposed, (std::vector<std::string>{"MoldB_Left.stl", "MoldB_Left.stl"}));
  const std::string expected = ExpectedCubeBytes(half.parts_.GetAt(0)->triangles_);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "save1.stl"), expected);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "save2.stl"), expected);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(MoldSave, AHalfWithoutTrianglesShowsItsMessageAndAsksForNoFile) {
  platform::ScopedRecordingSink sink;
  CStlFile none, emptyPart;
  emptyPart.parts_.Aggiungi();
  bool asked = false;
  StlQuestions d;
  d.askFile = [&](const std::string&) {
    asked = true;
    return fs::path();
  };
  for (const CStlFile* half : {&none, &emptyPart}) {
    sink->Clear();
    EXPECT_EQ(SaveMoldHalf(*half, *MoldButtonFor(kIdSaveMoldARight), false, false, d), StlOutcome::Refused);
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrMoldHalfEmpty));
    EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Information);
  }
  EXPECT_FALSE(asked);
}

TEST(MoldSave, CancellingTheSaveQuestionWritesNothingAndSaysNothing) {
  platform::ScopedRecordingSink sink;
  const fs::path dir = testsupport::FreshDir("mold_save_cancel");
  CStlFile half;
  AddTetra(half);
  StlQuestions d;
  d.askFile = [](const std::string&) { return fs::path(); };
  EXPECT_EQ(SaveMoldHalf(half, *MoldButtonFor(kIdSaveMoldALeft), true, false, d), StlOutcome::Cancelled);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(MoldSave, ButtonsNameTheirFilesAndTheRightHalfButtonsAreHiddenForAFullWing) {
  struct Case {
    int id;
    const char* halfName;
    const char* fullName;  // empty: hidden
    int fullText;
  };
  const Case cases[] = {
      {kIdSaveMoldALeft, "MoldA_Left.stl", "MoldA.stl", platform::kStrSaveMoldAFull},
      {kIdSaveMoldBLeft, "MoldB_Left.stl", "MoldB.stl", platform::kStrSaveMoldBFull},
      {kIdSaveMoldARight, "MoldA_Right.stl", "", 0},
      {kIdSaveMoldBRight, "MoldB_Right.stl", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const MoldButton& b = *MoldButtonFor(c.id);
    EXPECT_EQ(ProposedMoldName(b, false), c.halfName);
    EXPECT_EQ(ProposedMoldName(b, true), c.fullName);
    EXPECT_TRUE(IsMoldButtonVisible(b, false));
    EXPECT_EQ(IsMoldButtonVisible(b, true), c.fullText != 0);
    EXPECT_EQ(MoldButtonText(b, true), c.fullText != 0 ? platform::LoadString(c.fullText) : "");
  }
  EXPECT_EQ(MoldButtonText(*MoldButtonFor(kIdSaveMoldBLeft), false),
            "Save Mold B (Green) for Left half wing - as a Stl file");
  EXPECT_EQ(MoldButtonText(*MoldButtonFor(kIdSaveMoldARight), false),
            "Save Mold A (Cyan) for Right half wing - as a Stl file");
  EXPECT_EQ(MoldButtonFor(2414), nullptr);
}

}  // namespace
