// The global options and the wing options in the settings file: key order and defaults, the
// move of the extra polar-snap count to its new key (and its clamp), the view snap switches,
// the wing corrections, and reals written with the point under a German locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../AppTestSupport.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/OpzioniGlobali.h"
#include "wing/project/WingOptions.h"

namespace fs = std::filesystem;

namespace {

// Builds the path of a settings file in a folder from FreshDir. With empty text no file is
// written, so the ini opened on it starts from a missing file, not an empty one; several tests
// rely on that to see defaults.
fs::path IniFile(const std::string& hint, const std::string& text) {
  const fs::path file = testsupport::FreshDir(hint) / "HalvaneMold.ini";
  if (!text.empty()) testsupport::WriteFileBytes(file, text);
  return file;
}

// The key names of the lines of one section, in file order.
std::vector<std::string> KeysOf(const std::string& text, const std::string& section) {
  std::vector<std::string> keys;
  bool inside = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // A last line without CRLF runs to the end of the text; start then lands past the end and the
    // loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    // A section header switches collecting on or off, compared exactly and with case. Inside the
    // section a blank line would be kept as an empty key, so the key counts checked below also
    // catch stray blank lines.
    if (!line.empty() && line.front() == '[')
      inside = line == "[" + section + "]";
    else if (inside)
      keys.push_back(line.substr(0, line.find('=')));
  }
  return keys;
}

}  // namespace

// The file does not exist, so what Load sets can only be a default. Save then goes through a
// second ini, and the raw bytes are checked for key order, CRLF line ends and the number format.
TEST(OpzioniGlobali, MissingSectionGivesTheDefaultsAndSaveWritesEveryKeyInOrder) {
  apptest::ScopedGermanLocale german;
  const fs::path file = IniFile("options_defaults", "");
  COpzioniGlobali options;
  options.TollUnits = 5.0;  // the defaults are fixed values, not the current ones
  options.NomeFontEditView = "Arial";
  {
    CSettingsIni ini(file);
    options.Load(ini);
  }
  EXPECT_EQ(options.TollUnits, 0.02);
  EXPECT_EQ(options.NomeFontEditView, "Courier");
  EXPECT_EQ(options.PolarSnapStep, 0.78539816);  // pi/4 after its round trip through "%.8lf"
  EXPECT_EQ(options.CadBGColor, 16777215);
  EXPECT_EQ(options.Cam_RGBPlungesSel, 33023);
  EXPECT_EQ(options.PolarSnapAltriAngoli.GetSize(), 0);

  CSettingsIni ini(file);
  options.Save(ini);
  ASSERT_TRUE(ini.Flush());
  const std::string text = testsupport::ReadFileBytes(file);
  const std::vector<std::string> keys = KeysOf(text, "Options");
  // The list of extra angles is empty, so no "#n" lines are written and only its count adds a key:
  // 94 + 1 = 95.
  ASSERT_EQ(keys.size(), 95u) << "94 options and the count of extra angles";
  EXPECT_EQ(keys[0], "GridSizeX");
  EXPECT_EQ(keys[9], "PolarSnapUsaAltriAngoli");
  // The count sits among the plain options, right after the switch at index 9. With no angles to
  // list, RadialSnapSpace follows at once at index 11.
  EXPECT_EQ(keys[10], "Num_PolarSnapAltriAngoli2");
  EXPECT_EQ(keys[11], "RadialSnapSpace");
  EXPECT_EQ(keys[94], "TollCamInches");
  // The CRLF on both sides ties the match to a whole line, so a longer key ending in the same name
  // cannot pass. A decimal comma from the German locale would give "0,02000000" and fail.
  EXPECT_NE(text.find("\r\nTollUnits=0.02000000\r\n"), std::string::npos) << (german.German() ? "de_DE" : "C");
  EXPECT_NE(text.find("\r\nNomeFontEditView=Courier\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nPolarSnapMagnet=0.20943951\r\n"), std::string::npos);
}

// The file has only the old count key. Load takes the 3 from it and overwrites it with 2147483647
// to mark it as moved; Save writes the count under the new key.
TEST(OpzioniGlobali, OldPolarCountMovesToTheNewKey) {
  const fs::path file = IniFile("options_polar",
                                "[Options]\r\nNum_PolarSnapAltriAngoli=3\r\nPolarSnapAltriAngoli#0=0.1\r\n"
                                "PolarSnapAltriAngoli#1=0.2\r\nPolarSnapAltriAngoli#2=0.3\r\n");
  COpzioniGlobali first;
  {
    CSettingsIni ini(file);
    first.Load(ini);
    ASSERT_EQ(first.PolarSnapAltriAngoli.GetSize(), 3);
    EXPECT_EQ(first.PolarSnapAltriAngoli.GetAt(2)->x, 0.3);
    // The mark is already visible in the same ini object after Load, before Save or Flush has run.
    EXPECT_EQ(ini.GetInt("Options", "Num_PolarSnapAltriAngoli", 0), 2147483647);
    first.Save(ini);
    EXPECT_EQ(ini.GetInt("Options", "Num_PolarSnapAltriAngoli2", 0), 3);
    EXPECT_EQ(ini.GetInt("Options", "Num_PolarSnapAltriAngoli", 0), 2147483647);  // not touched by Save
    ASSERT_TRUE(ini.Flush());
  }
  // This load sees both keys on disk: the old one with its mark and the new one with 3. If the
  // mark were taken as a count, the clamp would give kMaxPolarSnapExtraAngles angles instead of 3.
  COpzioniGlobali second;
  CSettingsIni ini(file);
  second.Load(ini);
  ASSERT_EQ(second.PolarSnapAltriAngoli.GetSize(), 3);
  EXPECT_EQ(second.PolarSnapAltriAngoli.GetAt(0)->x, 0.1);
  // The starting file gave no flag for the angles, only their values; they still come out with
  // flag 1.
  EXPECT_EQ(second.PolarSnapAltriAngoli.GetAt(1)->flag, 1);
}

// Load without an argument opens the user's settings file itself, so it also has to write the mark
// back. The check uses a new ini, which sees only what reached the disk.
TEST(OpzioniGlobali, LoadOnTheSettingsFileWritesTheMovedMark) {
  apptest::ScopedHome home("options_mark");
  fs::create_directories(app::UserSettingsPath().parent_path());
  testsupport::WriteFileBytes(app::UserSettingsPath(),
                              "[Options]\r\nNum_PolarSnapAltriAngoli=1\r\nPolarSnapAltriAngoli#0=0.5\r\n");
  COpzioniGlobali options;
  ASSERT_TRUE(options.Load());
  CSettingsIni ini;
  EXPECT_EQ(ini.GetInt("Options", "Num_PolarSnapAltriAngoli", 0), 2147483647);
  EXPECT_EQ(options.PolarSnapAltriAngoli.GetSize(), 1);
}

// The first two rows mark the old key as moved, so the new key supplies the count; the last two
// have only the old key. Both routes are held between 0 and kMaxPolarSnapExtraAngles. No row lists
// an angle, so the list reaches its full count even when the entries are missing.
TEST(OpzioniGlobali, PolarCountFromTheFileIsClamped) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"[Options]\r\nNum_PolarSnapAltriAngoli=2147483647\r\nNum_PolarSnapAltriAngoli2=5000\r\n",
       kMaxPolarSnapExtraAngles},
      {"[Options]\r\nNum_PolarSnapAltriAngoli=2147483647\r\nNum_PolarSnapAltriAngoli2=-5\r\n", 0},
      {"[Options]\r\nNum_PolarSnapAltriAngoli=-1\r\n", 0},
      {"[Options]\r\nNum_PolarSnapAltriAngoli=100000\r\n", kMaxPolarSnapExtraAngles},
  };
  for (const Case& c : cases) {
    CSettingsIni ini(IniFile("options_clamp", c.text));
    COpzioniGlobali options;
    options.Load(ini);
    EXPECT_EQ(options.PolarSnapAltriAngoli.GetSize(), c.expected) << c.text;
  }
}

TEST(CSnapAttivi, ConstructorValuesAndLoadedSwitches) {
  const CSnapAttivi fresh;
  const std::vector<int> expectedFresh = {1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ((std::vector<int>{fresh.ObjectSnap, fresh.ObjectSnapModes, fresh.GridSnap, fresh.PolarSnap,
                              fresh.SmartPolarSnap, fresh.SmartPolarSnap45, fresh.ViewSwitch, fresh.OrthoSnap}),
            expectedFresh);
  // Section and first key are in lower case on purpose: lookup must ignore case. ObjectSnap starts
  // at 1, so the 0 expected below can only come from that line.
  CSettingsIni ini(IniFile("snap_switches",
                           "[options]\r\nabilitaobjectsnap=0\r\nAbilitaGridSnap=1\r\nAbilitaPolarSnap=1\r\n"
                           "AbilitaSmartPolarSnap=0\r\nAbilitaSmartPolarSnap45=1\r\nAbilitaSnapOrto=1\r\n"));
  CSnapAttivi snap;
  // These two have no key in the file. They are set to non-zero values so that the zeros expected
  // after Load prove that it resets them.
  snap.ObjectSnapModes = 0x7f;
  snap.ViewSwitch = 1;
  snap.Load(ini);
  EXPECT_EQ((std::vector<int>{snap.ObjectSnap, snap.ObjectSnapModes, snap.GridSnap, snap.PolarSnap, snap.SmartPolarSnap,
                              snap.SmartPolarSnap45, snap.ViewSwitch, snap.OrthoSnap}),
            (std::vector<int>{0, 0, 1, 1, 0, 1, 0, 1}));
}

TEST(COpzioniWing, CorrectionsAfterLoading) {
  struct Case {
    const char* text;
    double tollMM;
    double tollInch;
    int points;
  };
  // Tolerances are raised to at least 0.01 mm and 0.0005 inch; a value just above the limit, such
  // as 0.0100001, stays. An odd point count goes up to the next even one, 201 to 202 and -3 to -2,
  // while 200 is kept. 2147483647 goes down to 2147483646, since adding one would overflow an int.
  const Case cases[] = {
      {"TollMM=0.005\r\nTollInch=0.0001\r\nNumPuntiInterpAngled=201\r\n", 0.01, 0.0005, 202},
      {"TollMM=0.01\r\nTollInch=0.0005\r\nNumPuntiInterpAngled=-3\r\n", 0.01, 0.0005, -2},
      {"TollMM=0.0100001\r\nTollInch=0.0006\r\nNumPuntiInterpAngled=200\r\n", 0.0100001, 0.0006, 200},
      {"NumPuntiInterpAngled=2147483647\r\n", 0.02, 0.001, 2147483646},
  };
  for (const Case& c : cases) {
    CSettingsIni ini(IniFile("wing_corrections", std::string("[OpzioniWing]\r\n") + c.text));
    COpzioniWing options;
    options.Load(ini);
    EXPECT_EQ(options.TollMM, c.tollMM) << c.text;
    EXPECT_EQ(options.TollInch, c.tollInch) << c.text;
    EXPECT_EQ(options.NumPuntiInterpAngled, c.points) << c.text;
  }
}

TEST(COpzioniWing, MissingKeysKeepCurrentValuesButTolerancesTakeDefaults) {
  CSettingsIni ini(IniFile("wing_missing", ""));
  COpzioniWing options;
  options.PannelloMinimalChordMM = 33.0;
  options.AltezzaPropostaBTEasysnapMM = 4.0;
  options.TollMMTessellazione = 0.7;
  options.Load(ini);
  EXPECT_EQ(options.PannelloMinimalChordMM, 33.0);
  EXPECT_EQ(options.AltezzaPropostaBTEasysnapMM, 4.0);
  EXPECT_EQ(options.TollMMTessellazione, 0.05);
  options.SetDefaults();
  EXPECT_EQ(options.PannelloMinimalChordMM, 10.0);
}

TEST(COpzioniWing, SaveWritesSeventeenKeysInOrderWithEightDecimals) {
  apptest::ScopedGermanLocale german;
  const fs::path file = IniFile("wing_save", "");
  CSettingsIni ini(file);
  // A newly built object is saved, so the values checked in the text are the constructor's own.
  COpzioniWing().Save(ini);
  ASSERT_TRUE(ini.Flush());
  const std::string text = testsupport::ReadFileBytes(file);
  const std::vector<std::string> keys = KeysOf(text, "OpzioniWing");
  ASSERT_EQ(keys.size(), 17u);
  EXPECT_EQ(keys[2], "RisoluzionePreview3D");
  EXPECT_EQ(keys[12], "AltezzaPropostaBTEasysnapMM");
  EXPECT_EQ(keys[16], "TollMMTessellazioneIsole");
  EXPECT_NE(text.find("\r\nTollMM=0.02000000\r\n"), std::string::npos);
  // The count is an integer and is written without decimals, unlike the reals.
  EXPECT_NE(text.find("\r\nNumPuntiInterpAngled=200\r\n"), std::string::npos);
}
