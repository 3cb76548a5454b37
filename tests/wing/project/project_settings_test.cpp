// "Settings.ini" of a wing project: a hand-written file read with its defaults, a dihedral mode
// left undefined, names in any case; refused panel counts; the description's line breaks;
// values that are not numbers, beyond their limits or declared without being held are refused
// with the section and key named, and the hostile settings files are refused quickly.
#include <gtest/gtest.h>

#include "../ProjectTestSupport.h"
#include "BoundedRun.h"
#include "TestSupport.h"
#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/ProjectSettings.h"

namespace {

TEST(ProjectSettings, HandWrittenFileReadsWithDefaultsForMissingKeys) {
  CFileIni ini;
  ASSERT_TRUE(ini.Load(testsupport::FixtureDir() / "wing" / "Settings.ini"));
  CProgetto p;
  ASSERT_TRUE(wing::ReadSettings(p, ini));
  EXPECT_EQ(p.ExpertMode, 1);
  EXPECT_EQ(p.Descrizione, "Light glider\r\nbalsa and foam");
  EXPECT_DOUBLE_EQ(p.LunghezzaMM, 750.5);
  EXPECT_DOUBLE_EQ(p.CordaRootMM, 180.0);
  EXPECT_DOUBLE_EQ(p.DistanzaFraSemialiMM, 0.0);
  EXPECT_EQ(p.Punto1ImmaginePixel.x, 12);
  EXPECT_EQ(p.Punto1ImmaginePixel.y, 100);
  EXPECT_DOUBLE_EQ(p.Punto1ImmagineMM.x, 40.25);  // key and section names in any case
  EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.y, 900.0);
  EXPECT_EQ(p.SizeImmaginePixel.x, 1000);
  ASSERT_EQ(p.Pannelli.GetSize(), 2);
  const CPannello& first = *p.Pannelli[0];
  EXPECT_EQ(first.Id, 7);
  EXPECT_DOUBLE_EQ(first.LunghezzaMM, 700.0);
  EXPECT_DOUBLE_EQ(first.yLEFineMM, 150.0);
  EXPECT_EQ(first.DiedroTipo, wing::kDihedralFromAngle);  // an undefined dihedral is read as an angle
  EXPECT_DOUBLE_EQ(first.WashoutAngoloFine, -0.03490659);
  EXPECT_DOUBLE_EQ(first.MaxTriangleLenghtMM, 10.0);
  EXPECT_EQ(first.Centine.GetSize(), 0);  // ribs are never read back
  EXPECT_EQ(p.Pannelli[1]->IS_WINGTIP, 1);
  EXPECT_EQ(p.NumPuntiProfilo, 80);
  EXPECT_DOUBLE_EQ(p.WashoutApplicationPerc, 0.25);
  EXPECT_EQ(p.ApplyTipVert, 1);
  EXPECT_DOUBLE_EQ(p.TipVertAngle, 0.1);
  EXPECT_EQ(p.StlShowPianiRaster, 1);
  EXPECT_EQ(p.StlApplySmoothing, 1);
}

TEST(ProjectSettings, PreviewReadsTheGapTheCalibrationAndTheTipFlags) {
  CFileIni ini;
  ASSERT_TRUE(ini.Load(testsupport::FixtureDir() / "wing" / "Settings.ini"));
  CProgetto p;
  ASSERT_TRUE(wing::ReadReducedSettings(p, ini));
  EXPECT_DOUBLE_EQ(p.Punto1ImmagineMM.x, 40.25);
  ASSERT_EQ(p.Pannelli.GetSize(), 2);
  EXPECT_EQ(p.Pannelli[1]->IS_WINGTIP, 1);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM, 0.0);  // nothing else is read
}

TEST(ProjectSettings, ImpossiblePanelCountsAreRefused) {
  for (const char* count : {"-1", "1001", "2147483647"}) {
    CFileIni ini;
    ini.FromText(std::string("[Pannelli]\r\nNum=") + count + "\r\n");
    CProgetto p;
    EXPECT_FALSE(wing::ReadSettings(p, ini)) << count;
    EXPECT_FALSE(wing::ReadReducedSettings(p, ini)) << count;
    EXPECT_EQ(p.Pannelli.GetSize(), 0);
  }
}

TEST(ProjectSettings, DescriptionLineBreaks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\r\nb", "a<BR>b"}, {"a\nb", "a<BR>b"}, {"a\r\n\r\nb", "a<BR><BR>b"}, {"plain", "plain"}};
  for (const auto& [text, line] : cases) EXPECT_EQ(wing::DescriptionToLine(text), line) << line;
  EXPECT_EQ(wing::DescriptionFromLine("a<BR><BR>b<BR>"), "a\r\n\r\nb\r\n");
}

TEST(ProjectSettings, LongStringsAreNotCut) {
  CProgetto p;
  p.Descrizione = std::string(5000, 'x');
  CFileIni out;
  wing::WriteSettings(p, out);
  CFileIni in;
  in.FromText(out.ToText());
  CProgetto q;
  ASSERT_TRUE(wing::ReadSettings(q, in));
  EXPECT_EQ(q.Descrizione.size(), 5000u);
}

// A file whose picture has both calibration points on one vertical line has no scale: it is read
// as a project without a picture (calibration reset to the plain span), so nothing divides by the
// zero distance and the picture page is not stuck on a picture it can never leave.
TEST(ProjectSettings, APictureWhosePointsShareXIsReadAsNoPicture) {
  struct Case {
    const char* what;
    const char* pictures;
    int picture;
    double point1MM;
  };
  const Case cases[] = {
      {"shared x", "ESISTE_IMMAGINE=1\r\nPunto1ImmaginePixel.x=300\r\nPunto2ImmaginePixel.x=300\r\n", 0, 0.0},
      {"shared default x", "ESISTE_IMMAGINE=1\r\nPunto1ImmaginePixel.x=900\r\n", 0, 0.0},
      {"usable", "ESISTE_IMMAGINE=1\r\nPunto1ImmaginePixel.x=300\r\nPunto2ImmaginePixel.x=700\r\n", 1, 40.5},
      {"no picture anyway", "Punto1ImmaginePixel.x=300\r\nPunto2ImmaginePixel.x=300\r\n", 0, 40.5},
  };
  for (const Case& c : cases) {
    CFileIni ini;
    ini.FromText(std::string("[Gen]\r\nLunghezzaMM=800\r\n[Immagini]\r\nPunto1ImmagineMM.x=40.5\r\n") + c.pictures);
    CProgetto p;
    ASSERT_TRUE(wing::ReadSettings(p, ini)) << c.what;
    EXPECT_EQ(p.EsisteImmagine, c.picture) << c.what;
    EXPECT_DOUBLE_EQ(p.Punto1ImmagineMM.x, c.point1MM) << c.what;
    if (c.point1MM == 0.0) {
      EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.x, 800.0) << c.what;
      EXPECT_EQ(p.Punto2ImmaginePixel.x, 0) << c.what;
      EXPECT_DOUBLE_EQ(p.ScalaImmagine(), 1.0) << c.what;
    }
    CProgetto preview;
    ASSERT_TRUE(wing::ReadReducedSettings(preview, ini)) << c.what;
    EXPECT_DOUBLE_EQ(preview.Punto1ImmagineMM.x, c.point1MM) << c.what;
  }
}

// One panel with a 7-point airfoil at both ends: the file every refusal case below edits.
std::string OnePanelFile() {
  std::string airfoil;
  const double xs[] = {0, 6.699, 25, 50, 75, 93.301, 100};
  const double ys[] = {0, 4.015, 5.941, 5.286, 3.12, 0.933, 0};
  for (const char* list : {"XYSup", "XYInf"}) {
    airfoil += std::string(list) + "_NumItems=7\n";
    for (int i = 0; i < 7; ++i) {
      const double y = list[2] == 'S' ? ys[i] : -ys[i];
      airfoil += std::string(list) + "_#" + std::to_string(i) + "_x=" + std::to_string(xs[i]) + "\n";
      airfoil += std::string(list) + "_#" + std::to_string(i) + "_y=" + std::to_string(y) + "\n";
    }
  }
  return "[Gen]\nCordaRootMM=250\n[Pannelli]\nNum=1\n[Pannello_#0]\nLunghezzaMM=300\nyTEFineMM=0\n"
         "yLEFineMM=240\nMaxTriangleLenghtMM=75\n[Pannello_#0_ProfiloInizio]\nNome=N\n" +
         airfoil + "[Pannello_#0_ProfiloFine]\nNome=N\n" + airfoil + "[PanelsSetting]\nNumPuntiProfilo=40\n";
}

// The file with the line starting "key=" of section replaced by "key=value".
std::string WithValue(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value) {
  const std::size_t at = file.find("[" + section + "]\n");
  EXPECT_NE(at, std::string::npos) << section;
  const std::size_t line = file.find("\n" + key + "=", at);
  EXPECT_NE(line, std::string::npos) << key;
  const std::size_t end = file.find('\n', line + 1);
  return file.substr(0, line + 1) + key + "=" + value + file.substr(end);
}

TEST(ProjectSettings, TheUneditedFileIsRead) {
  CFileIni ini;
  ini.FromText(OnePanelFile());
  CProgetto p;
  std::string why;
  ASSERT_TRUE(wing::ReadSettings(p, ini, &why)) << why;
  ASSERT_EQ(p.Pannelli.GetSize(), 1);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->yLEFineMM, 240.0);
  EXPECT_EQ(p.Pannelli[0]->ProfiloFine.lower_.GetSize(), 7);
  EXPECT_EQ(p.NumPuntiProfilo, 40);  // below what the dialog asks for, as older files hold
}

// A value that is there but is no number, or beyond what can be computed, refuses the file with
// the section and key named: it never becomes its default (250 for a saved 240 made the plug
// 4.6 % larger; a point's y of 0 dented the nose).
TEST(ProjectSettings, UnreadableOrImpossibleValuesRefuseTheFileNamingSectionAndKey) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"Pannello_#0", "yLEFineMM", "nan"},
      {"Pannello_#0", "yTEFineMM", "1e999"},
      {"Pannello_#0", "LunghezzaMM", "1000000000.0"},
      {"Pannello_#0", "LunghezzaMM", "three hundred"},
      {"Pannello_#0_ProfiloInizio", "XYSup_#1_y", "nan"},
      {"Pannello_#0_ProfiloFine", "XYInf_#6_x", ""},
      {"Pannello_#0_ProfiloFine", "XYInf_NumItems", "1000001"},
      {"Pannello_#0_ProfiloInizio", "XYSup_NumItems", "8"},
      {"Gen", "CordaRootMM", "inf"},
      {"PanelsSetting", "NumPuntiProfilo", "2147483647"},
      {"PanelsSetting", "NumPuntiProfilo", "50000000"},
      {"PanelsSetting", "NumPuntiProfilo", "-4"},
      {"PanelsSetting", "NumPuntiProfilo", "9999999999"},
      {"Pannelli", "Num", "1001"},
  };
  for (const Case& c : cases) {
    CFileIni ini;
    ini.FromText(WithValue(OnePanelFile(), c.section, c.key, c.value));
    CProgetto p;
    std::string why;
    EXPECT_FALSE(wing::ReadSettings(p, ini, &why)) << c.key << "=" << c.value;
    EXPECT_EQ(p.Pannelli.GetSize(), 0) << c.key;
    EXPECT_NE(why.find(std::string("[") + c.section + "]"), std::string::npos) << why;
    // The count case names the first point key the section lacks.
    const std::string named = std::string(c.value) == "8" ? "XYSup_#7_x" : c.key;
    EXPECT_NE(why.find("'" + named + "'"), std::string::npos) << why;
  }
}

TEST(ProjectSettings, ThePreviewRefusesAnUnreadableValueItReads) {
  CFileIni ini;
  ini.FromText(WithValue(OnePanelFile(), "Gen", "CordaRootMM", "250") + "[Gen]\nDistanzaFraSemialiMM=wide\n");
  CProgetto p;
  EXPECT_FALSE(wing::ReadReducedSettings(p, ini));
}

// Opening the project shows the refusal with the file's path, not the bare unknown-format box.
TEST(ProjectSettings, OpeningARefusedProjectNamesTheFile) {
  wingtest::EmptyProjectsRoot();
  const auto folder = CartellaProgetto("Dented");
  std::filesystem::create_directories(folder);
  testsupport::WriteFileBytes(folder / wing::kFileSettings,
                              WithValue(OnePanelFile(), "Pannello_#0", "yLEFineMM", "nan"));
  platform::ScopedRecordingSink sink;
  CProgetto p("Dented", 1);
  EXPECT_EQ(p.CaricaProgetto(), 0);
  ASSERT_FALSE(sink->Messages().empty());
  const std::string text = sink->Messages().back().text;
  EXPECT_NE(text.find((folder / wing::kFileSettings).string()), std::string::npos) << text;
  EXPECT_NE(text.find("[Pannello_#0]"), std::string::npos) << text;
  EXPECT_NE(text.find("'yLEFineMM'"), std::string::npos) << text;
}

// The shared hostile settings files: a million points declared per list and none held, point
// counts of 50,000,000 and 2147483647, a panel 10^9 mm long, 190,354 points declared for a write
// back. Each is refused within 2 s and 256 MB.
TEST(ProjectSettings, HostileSettingsFilesAreRefusedQuickly) {
  HALVANE_REQUIRE_SHARED_DATA("hostile/ini");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(testsupport::SharedDataDir() / "hostile" / "ini")) {
    ++files;
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] {
          CFileIni ini;
          if (!ini.Load(e.path())) return 1;
          CProgetto p;
          return wing::ReadSettings(p, ini) ? 2 : 0;
        },
        testsupport::UnderSanitizer() ? 30.0 : 2.0, 256);
    ASSERT_TRUE(r.finished) << e.path() << (r.timedOut ? " timed out" : r.signalName);
    EXPECT_EQ(r.exitCode, 0) << e.path() << " (1: not loaded, 2: read as a project)";
  }
  EXPECT_GE(files, 5);
}

}  // namespace
