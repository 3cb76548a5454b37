// The user-command registry over a small folder written by each test: which ".ucm" files load,
// that a file left out stays on disk with its reason, that scripts are found only inside the
// folder, and how menu positions are shared.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "commands/usercommands/UserCommands.h"

namespace user_commands_test {

namespace fs = std::filesystem;

// Writes name.ucm with a single [Settings] section. The default menu name is empty, so tests that
// don't care about the menu leave it out.
void WriteCommand(const fs::path& folder, const std::string& name, const std::string& script,
                  const std::string& function, int language, const std::string& menu = "", int position = 999) {
  testsupport::WriteFileBytes(folder / (name + ".ucm"),
                              "[Settings]\nScriptFileName=" + script + "\nFunction=" + function +
                                  "\nScriptLanguage=" + std::to_string(language) + "\nMenuName=" + menu +
                                  "\nMenuNamePos=" + std::to_string(position) + "\n");
}

TEST(UserCommands, EachCommandFileLoadsOrStaysOnDiskWithItsReason) {
  struct Case {
    const char* script;  // the script's text, null for no script file
    const char* function;
    int language;
    const char* reason;  // empty when the command loads
  };
  // The pairs differ by one thing each: "MAKEHATCH" matches in language 0, while "makehatch"
  // against makeHatch fails in language 1. A routine that stands only in a comment counts as not
  // declared.
  const Case cases[] = {
      {"Sub MakeHatch()\n  x = 1\nEnd Sub\n", "makehatch", 0, ""},
      {"Sub MakeHatch\nEnd Sub\n", "MAKEHATCH", 0, ""},
      {"function makeHatch(a) {\n}\n", "makeHatch", 1, ""},
      {"function makeHatch(a) {\n}\n", "makehatch", 1, "declares no routine \"makehatch\""},
      {"/* function makeHatch(a) { */\n", "makeHatch", 1, "declares no routine"},
      {"' Sub MakeHatch()\n", "makehatch", 0, "declares no routine"},
      {"Sub MakeHatch()\n", "makehatch", 2, "the script language 2 is unknown"},
      {nullptr, "makehatch", 0, "does not exist"},
  };
  for (const Case& c : cases) {
    // Each case needs an empty folder: the last one expects hatch.vbs to be missing, and the cases
    // before it have written that file.
    const fs::path folder = testsupport::FreshDir("user_commands");
    if (c.script) testsupport::WriteFileBytes(folder / "hatch.vbs", c.script);
    WriteCommand(folder, "Hatch", "hatch.vbs", c.function, c.language);
    CComandiUtente registry;
    const std::vector<std::string> reasons = registry.Load(folder);
    // Checked before the outcome is looked at, because loading must leave the command file in
    // place whether the command is accepted or refused.
    EXPECT_TRUE(fs::exists(folder / "Hatch.ucm")) << c.function;
    if (*c.reason == '\0') {
      EXPECT_TRUE(reasons.empty()) << c.function << ": " << (reasons.empty() ? "" : reasons[0]);
      // The file is Hatch.ucm and the search is for "hatch", so finding index 0 also shows that
      // the lookup ignores case.
      EXPECT_EQ(registry.Find("hatch"), 0) << c.function;
      continue;
    }
    EXPECT_EQ(registry.GetCount(), 0) << c.function;
    // This has to be an ASSERT, since the next lines read reasons[0].
    ASSERT_EQ(reasons.size(), 1u) << c.function;
    // rfind with position 0 can match only at the start, so this checks that the reason begins
    // with the command file's name.
    EXPECT_EQ(reasons[0].rfind("Hatch.ucm: ", 0), 0u) << reasons[0];
    EXPECT_NE(reasons[0].find(c.reason), std::string::npos) << reasons[0];
  }
}

TEST(UserCommands, AnUnreadableScriptIsReportedAndItsCommandFileKept) {
  const fs::path folder = testsupport::FreshDir("user_commands_unreadable");
  // The path exists, so the registry gets past the "does not exist" answer and has to report the
  // failed read instead.
  fs::create_directory(folder / "hatch.vbs");  // a folder where the script should be
  WriteCommand(folder, "Hatch", "hatch.vbs", "makehatch", 0);
  CComandiUtente registry;
  const std::vector<std::string> reasons = registry.Load(folder);
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_NE(reasons[0].find("cannot be read"), std::string::npos) << reasons[0];
  EXPECT_TRUE(fs::exists(folder / "Hatch.ucm"));
}

TEST(UserCommands, ScriptsAreFoundOnlyInsideTheFolder) {
  // The command folder is one level below the test's root, so outside.vbs is a real file next to
  // it. C and D are then refused for where the script lies, not because it is missing.
  const fs::path root = testsupport::FreshDir("user_commands_root");
  const fs::path folder = root / "UserCommands";
  fs::create_directories(folder / "lib");
  const std::string script = "Sub Go()\nEnd Sub\n";
  testsupport::WriteFileBytes(root / "outside.vbs", script);
  testsupport::WriteFileBytes(folder / "lib" / "inside.vbs", script);
  struct Case {
    const char* name;
    std::string path;
    bool loads;
  };
  // A uses a backslash as separator, and B goes up and comes back but ends inside the folder, so
  // both load. C climbs out, D is an absolute path to the same outside file, and E names no
  // script.
  const Case cases[] = {{"A", "lib\\inside.vbs", true},
                        {"B", "lib/../lib/inside.vbs", true},
                        {"C", "../outside.vbs", false},
                        {"D", (root / "outside.vbs").string(), false},
                        {"E", "", false}};
  for (const Case& c : cases) WriteCommand(folder, c.name, c.path, "go", 0);
  CComandiUtente registry;
  const std::vector<std::string> reasons = registry.Load(folder);
  // One Load covers all five commands, so a refused one must not stop the others. C, D and E give
  // the three reasons expected below.
  for (const Case& c : cases) {
    EXPECT_EQ(registry.Find(c.name) >= 0, c.loads) << c.path;
    EXPECT_TRUE(fs::exists(folder / (std::string(c.name) + ".ucm"))) << c.path;
  }
  ASSERT_EQ(reasons.size(), 3u);
  EXPECT_NE(reasons[0].find("is not a file inside"), std::string::npos) << reasons[0];
}

TEST(UserCommands, ATakenMenuPositionPushesTheLaterOnesUp) {
  const fs::path folder = testsupport::FreshDir("user_commands_menu");
  testsupport::WriteFileBytes(folder / "s.vbs", "Sub Go()\nEnd Sub\n");
  // Loaded in name order: A takes 4, B takes 3, C (3 again) goes in at 4 and pushes A to 5; D
  // has no menu name and E a position outside the menu.
  WriteCommand(folder, "A", "s.vbs", "go", 0, "First", 4);
  WriteCommand(folder, "B", "s.vbs", "go", 0, "Second", 3);
  WriteCommand(folder, "C", "s.vbs", "go", 0, "Third", 3);
  WriteCommand(folder, "D", "s.vbs", "go", 0, "", 3);
  WriteCommand(folder, "E", "s.vbs", "go", 0, "Fifth", 40);
  CComandiUtente registry;
  // A missing menu name or a position outside the menu is no reason to refuse a command: D and E
  // count among the five and leave no reason.
  EXPECT_TRUE(registry.Load(folder).empty());
  EXPECT_EQ(registry.GetCount(), 5);
  const auto& menu = registry.MenuSlots();
  EXPECT_EQ(menu[3], "B");
  EXPECT_EQ(menu[4], "C");
  EXPECT_EQ(menu[5], "A");
  EXPECT_EQ(menu[6], "");
  // The expected value stays 4 although the push leaves A in slot 5, so it can't be used as the
  // index of the last filled slot. E's 40 doesn't raise it either.
  EXPECT_EQ(registry.HighestSlot(), 4);
  // E gets no slot for position 40 but can still be found by its menu name; D's empty name is not
  // entered.
  EXPECT_EQ(registry.MenuMap().at("Fifth"), "E");
  EXPECT_EQ(registry.MenuMap().count(""), 0u);
  // The key is the script name, "#" and the routine. All five commands share it, so the map keeps
  // one entry, and E, loaded last, holds it.
  EXPECT_EQ(registry.RoutineMap().at("s.vbs#go"), "E");
}

TEST(UserCommands, AMissingFolderGivesNoCommandsAndNoReasons) {
  CComandiUtente registry;
  // The "absent" subfolder is never created, so Load gets a path that doesn't exist and must treat
  // it as an empty registry, not an error.
  EXPECT_TRUE(registry.Load(testsupport::FreshDir("user_commands_none") / "absent").empty());
  EXPECT_EQ(registry.GetCount(), 0);
}

}  // namespace user_commands_test
