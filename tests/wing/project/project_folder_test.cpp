// The project folder: name sanitising, folders that stay direct children of the projects root,
// unique import names, the process-private working folder, and the save that either writes the
// whole new folder or leaves the old one untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>

#include "../ProjectTestSupport.h"
#include "../WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wing/project/EdgeCurveFile.h"

namespace fs = std::filesystem;

namespace {

TEST(ProjectFolder, SanitisingReplacesForbiddenCharactersAndTrims) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" Wing: A/B.1 ", "Wing- A-B-1"},
      {"Ala \xC3\xA8 bella", "Ala -- bella"},
      {"a*b|c\"d<e>f?g\\h", "a-b-c-d-e-f-g-h"},
      {"..", "--"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(SanificaNomeProgetto(name), expected) << name;
}

TEST(ProjectFolder, FolderIsADirectChildOfTheRootAndABlankNameHasNone) {
  for (const char* name : {" Wing: A/B.1 ", "../../etc", "a/b/c", "x"}) {
    const fs::path folder = CartellaProgetto(name);
    EXPECT_EQ(folder.parent_path(), wing::ProjectsRoot()) << name;
  }
  EXPECT_EQ(CartellaProgetto(" Wing: A/B.1 ").filename(), "Wing- A-B-1");
  EXPECT_TRUE(CartellaProgetto(" \t ").empty());
}

TEST(ProjectFolder, UniqueNameSkipsTheFoldersThatExist) {
  wingtest::EmptyProjectsRoot();
  fs::create_directories(wing::ProjectsRoot() / "Glider");
  std::string name = "Glider";
  fs::path folder;
  NomeProgettoUnico(name, folder);
  EXPECT_EQ(name, "Glider_1");
  fs::create_directories(wing::ProjectsRoot() / "Glider_1");
  name = "Glider";
  NomeProgettoUnico(name, folder);
  EXPECT_EQ(name, "Glider_2");
  EXPECT_EQ(folder, wing::ProjectsRoot() / "Glider_2");
}

TEST(ProjectFolder, WorkingFolderIsPrivateToTheProcess) {
  const fs::path mine = CartellaLavoro();
  ASSERT_FALSE(mine.empty());
  EXPECT_EQ(CartellaLavoro(), mine);
  struct stat st {};
  ASSERT_EQ(::stat(mine.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A second running copy gets a folder of its own.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string other = CartellaLavoro().string();
    (void)!::write(pipeFds[1], other.data(), other.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(buffer, n), mine.string());
}

// A saved two-panel project with airfoils, a description of two lines and its wing plan drawn.
void MakeProject(CProgetto& p, const std::string& name) {
  p.Nome = name;
  p.Descrizione = "First line\r\nSecond line";
  p.Punto1ImmagineMM = {12.5, -3.25};
  wingtest::BuildPanels(p, {{300.0, 10.0, 240.0}, {200.0, 40.0, 200.0}}, 250.0);
  p.Pannelli[1]->DiedroAngolo = 0.05;
  p.Pannelli.ConcatenaPannelli(1);
  p.Pannelli.AggiornaCurvePannelli();
  p.RootVertAngle = 0.125;
  p.DisegnaPianta(-1, nullptr);
}

TEST(ProjectSave, SaveLoadSaveGivesTheSameFilesAlsoUnderAGermanLocale) {
  wingtest::EmptyProjectsRoot();
  std::map<std::string, std::string> first;
  {
    CProgetto p("", 1);
    MakeProject(p, "RoundTrip");
    ASSERT_EQ(p.SalvaProgetto(), 1) << p.saveError_;
    first = wingtest::FolderFiles(CartellaProgetto("RoundTrip"));
  }
  const std::string settings = first.at("Settings.ini");
  EXPECT_NE(settings.find("Descrizione=First line<BR>Second line\r\n"), std::string::npos);
  EXPECT_NE(settings.find("RootVertAngle=0.12500000\r\n"), std::string::npos);
  for (const char* f : {"MainDraw.kw1", "CurvaTE_0.cur", "CurvaLE_1.cur", "CurvaDiedro_1.cur"})
    EXPECT_TRUE(first.count(f)) << f;
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string keep = previous ? previous : "C";
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  {
    CProgetto loaded("RoundTrip", 1);
    EXPECT_EQ(loaded.Descrizione, "First line\r\nSecond line");
    EXPECT_EQ(loaded.Pannelli.GetSize(), 2);
    EXPECT_EQ(loaded.Pannelli[0]->Centine.GetSize(), 0);  // ribs come back with the recomputation
    EXPECT_EQ(loaded.Punto1ImmagineMM.y, -3.25);
    ASSERT_EQ(loaded.SalvaProgetto(), 1) << loaded.saveError_;
  }
  std::setlocale(LC_ALL, keep.c_str());
  const auto second = wingtest::FolderFiles(CartellaProgetto("RoundTrip"));
  EXPECT_EQ(second.size(), first.size());
  for (const auto& [file, bytes] : first) {
    if (file == "MainDraw.kw1") continue;  // a drawing file carries its save time
    EXPECT_EQ(second.at(file), bytes) << file << (german ? " (de_DE)" : "");
  }
}

TEST(ProjectSave, DrawingReloadsWithItsWingPlanLayers) {
  wingtest::EmptyProjectsRoot();
  {
    CProgetto p("", 1);
    MakeProject(p, "Layers");
    ASSERT_EQ(p.SalvaProgetto(), 1) << p.saveError_;
  }
  CProgetto loaded("Layers", 1);
  ASSERT_TRUE(loaded.Disegno && loaded.Disegno->GetContainer());
  const CVessaCurves& c = *loaded.Disegno->GetContainer();
  const int plan = c.GetLayerTable()->FindByName(wing::kPlanformLayer);
  ASSERT_GE(plan, 0);
  for (const char* name : {wing::kReferenceLinesLayer, wing::kRibsLayer, wing::kAngledTipsLayer})
    EXPECT_GE(c.GetLayerTable()->FindByName(name), 0);
  int onPlan = 0;
  for (int i = 0; i < c.GetSize(); ++i) onPlan += c.GetAt(i)->GetLayer() == plan;
  EXPECT_EQ(onPlan, 4);  // two outlines and two labels
}

bool gFailAt(const char* step);
std::string gFailStep;
bool gFailAt(const char* step) { return gFailStep == step; }

TEST(ProjectSave, AFailureHalfWayLeavesTheOldFolderWhole) {
  for (const char* step : {"staging", "copy", "settings", "swap"}) {
    SCOPED_TRACE(step);
    wingtest::EmptyProjectsRoot();
    CProgetto p("", 1);
    MakeProject(p, "Atomic");
    ASSERT_EQ(p.SalvaProgetto(), 1);
    const auto before = wingtest::FolderFiles(CartellaProgetto("Atomic"));
    p.Pannelli.Rimuovi(1);
    p.LunghezzaMM = 123.0;
    gFailStep = step;
    wing::SetSaveFault(&gFailAt);
    EXPECT_EQ(p.SalvaProgetto(), 0);
    wing::SetSaveFault(nullptr);
    EXPECT_FALSE(p.saveError_.empty());
    EXPECT_EQ(wingtest::FolderFiles(CartellaProgetto("Atomic")), before);
    // Nothing is left beside the project folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(wing::ProjectsRoot())) ++entries;
    EXPECT_EQ(entries, 1);
  }
}

TEST(ProjectSave, ABlankNameIsRefusedAndTheRootKeepsItsFiles) {
  wingtest::EmptyProjectsRoot();
  testsupport::WriteFileBytes(wing::ProjectsRoot() / "keep.txt", "keep");
  platform::ScopedRecordingSink sink;
  CProgetto p("", 1);
  p.Nome = " ./?. ";
  EXPECT_EQ(p.Salva(), 1);  // sanitises to "-----": a real folder name
  p.Nome = "  ";
  EXPECT_EQ(p.Salva(), 0);
  EXPECT_EQ(p.SalvaProgetto(), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(wing::ProjectsRoot() / "keep.txt"), "keep");
  ASSERT_FALSE(sink->Messages().empty());
  EXPECT_EQ(sink->Messages().back().text, platform::LoadString(platform::kStrProjectNameMissing));
}

TEST(ProjectSave, RenameMovesTheFilesAndAnotherCaseIsAnotherProject) {
  wingtest::EmptyProjectsRoot();
  CProgetto p("", 1);
  MakeProject(p, "glider");
  ASSERT_EQ(p.SalvaProgetto(), 1);
  p.Nome = "Alpha";
  EXPECT_EQ(p.EsisteAltroProgetto(), 0);
  ASSERT_EQ(p.SalvaProgetto(), 1);
  EXPECT_FALSE(fs::exists(wing::ProjectsRoot() / "glider"));
  EXPECT_TRUE(fs::exists(wing::ProjectsRoot() / "Alpha" / "Settings.ini"));
  // "alpha" beside "Alpha" is another project on Linux: renaming onto it asks first.
  fs::create_directories(wing::ProjectsRoot() / "ALPHA");
  p.Nome = "ALPHA";
  EXPECT_EQ(p.EsisteAltroProgetto(), 1);
  platform::ScopedRecordingSink sink;
  sink->QueueAnswer(platform::MessageAnswer::No);
  EXPECT_EQ(p.Salva(), 0);
  EXPECT_TRUE(fs::exists(wing::ProjectsRoot() / "Alpha" / "Settings.ini"));
  EXPECT_FALSE(fs::exists(wing::ProjectsRoot() / "ALPHA" / "Settings.ini"));
}

TEST(ProjectLoad, AnUnreadableCurveFileIsReported) {
  wingtest::EmptyProjectsRoot();
  {
    CProgetto p("", 1);
    MakeProject(p, "Damaged");
    ASSERT_EQ(p.SalvaProgetto(), 1);
  }
  const fs::path bad = FileCurvaLE(CartellaProgetto("Damaged"), 1);
  const std::string bytes = testsupport::ReadFileBytes(bad);
  testsupport::WriteFileBytes(bad, bytes.substr(0, bytes.size() / 2));
  platform::ScopedRecordingSink sink;
  CProgetto loaded("Damaged", 1);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("CurvaLE_1.cur"), std::string::npos);
  EXPECT_EQ(loaded.Pannelli.GetSize(), 2);
}

// Panel ends in thirds of a millimetre come back from the settings file rounded in the ninth
// decimal, while the edge curves keep every bit: the reloaded panels must still have their
// outlines (the plug and the molds are refused without them).
TEST(ProjectLoad, PanelEndsRoundedByTheSettingsFileKeepTheirOutlines) {
  wingtest::EmptyProjectsRoot();
  std::vector<double> areas;
  {
    CProgetto p("", 1);
    p.Nome = "Thirds";
    wingtest::BuildPanels(p, {{350.0, 50.0 / 3, 575.0 / 3}, {350.0, 200.0 / 3, 500.0 / 3}}, 200.0);
    p.Pannelli.AggiornaCurvePannelli();
    for (int i = 0; i < p.Pannelli.GetSize(); ++i) {
      ASSERT_EQ(p.Pannelli[i]->Contorno.GetType(), kTypeRegion) << i;
      areas.push_back(p.Pannelli[i]->Area);
    }
    ASSERT_EQ(p.SalvaProgetto(), 1) << p.saveError_;
  }
  CProgetto loaded("Thirds", 1);
  ASSERT_EQ(loaded.Pannelli.GetSize(), 2);
  int index = -1;
  EXPECT_EQ(loaded.Pannelli.VerificaTipoCurve(index), 1) << "panel " << index << " lost its outline";
  for (int i = 0; i < loaded.Pannelli.GetSize(); ++i) EXPECT_NEAR(loaded.Pannelli[i]->Area, areas[i], 1e-6) << i;
}

TEST(ProjectLoad, DescriptionForTheListJoinsItsLines) {
  wingtest::EmptyProjectsRoot();
  CProgetto p("", 1);
  MakeProject(p, "Described");
  ASSERT_EQ(p.SalvaProgetto(), 1);
  EXPECT_EQ(LeggiDescrizioneProgetto("Described"), "First line Second line");
}

}  // namespace
