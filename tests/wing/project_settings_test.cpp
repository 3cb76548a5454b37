// "Settings.ini" of a wing project: a hand-written file read with its defaults, a dihedral mode
// left undefined, names in any case; refused panel counts; the description's line breaks.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "drawing/services/FileIni.h"
#include "wing/ProjectSettings.h"
#include "wing/Progetto.h"

namespace {

TEST(ProjectSettings, HandWrittenFileReadsWithDefaultsForMissingKeys) {
  CFileIni ini;
  ASSERT_TRUE(ini.Load(testsupport::FixtureDir() / "wing" / "Settings.ini"));
  CProgetto p;
  ASSERT_TRUE(LeggiImpostazioni(p, ini));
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
  EXPECT_EQ(first.DiedroTipo, kDiedroDaAngolo);  // an undefined dihedral is read as an angle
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
  ASSERT_TRUE(LeggiImpostazioniRidotte(p, ini));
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
    EXPECT_FALSE(LeggiImpostazioni(p, ini)) << count;
    EXPECT_FALSE(LeggiImpostazioniRidotte(p, ini)) << count;
    EXPECT_EQ(p.Pannelli.GetSize(), 0);
  }
}

TEST(ProjectSettings, DescriptionLineBreaks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\r\nb", "a<BR>b"}, {"a\nb", "a<BR>b"}, {"a\r\n\r\nb", "a<BR><BR>b"}, {"plain", "plain"}};
  for (const auto& [text, line] : cases) EXPECT_EQ(DescrizioneInRiga(text), line) << line;
  EXPECT_EQ(DescrizioneDaRiga("a<BR><BR>b<BR>"), "a\r\n\r\nb\r\n");
}

TEST(ProjectSettings, LongStringsAreNotCut) {
  CProgetto p;
  p.Descrizione = std::string(5000, 'x');
  CFileIni out;
  ScriviImpostazioni(p, out);
  CFileIni in;
  in.FromText(out.ToText());
  CProgetto q;
  ASSERT_TRUE(LeggiImpostazioni(q, in));
  EXPECT_EQ(q.Descrizione.size(), 5000u);
}

// A file whose picture has both calibration points on one vertical line has no scale: it is read
// as a project without a picture (calibration reset to the plain span), so nothing divides by the
// zero distance and the picture page is not stuck on a picture it can never leave.
TEST(ProjectSettings, APictureWhosePointsShareXIsReadAsNoPicture) {
  struct Case {
    const char* what;
    const char* immagini;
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
    ini.FromText(std::string("[Gen]\r\nLunghezzaMM=800\r\n[Immagini]\r\nPunto1ImmagineMM.x=40.5\r\n") + c.immagini);
    CProgetto p;
    ASSERT_TRUE(LeggiImpostazioni(p, ini)) << c.what;
    EXPECT_EQ(p.EsisteImmagine, c.picture) << c.what;
    EXPECT_DOUBLE_EQ(p.Punto1ImmagineMM.x, c.point1MM) << c.what;
    if (c.point1MM == 0.0) {
      EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.x, 800.0) << c.what;
      EXPECT_EQ(p.Punto2ImmaginePixel.x, 0) << c.what;
      EXPECT_DOUBLE_EQ(p.ScalaImmagine(), 1.0) << c.what;
    }
    CProgetto preview;
    ASSERT_TRUE(LeggiImpostazioniRidotte(preview, ini)) << c.what;
    EXPECT_DOUBLE_EQ(preview.Punto1ImmagineMM.x, c.point1MM) << c.what;
  }
}

}  // namespace
