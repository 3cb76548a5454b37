// The script scanner: routine names per language, comments of both languages (line and block,
// also over several lines), and the includes before the first routine.
#include <gtest/gtest.h>

#include "commands/usercommands/ScriptScanner.h"

namespace script_scanner_test {

using Names = std::vector<std::string>;

// Each case gets a new scanner. Language 0 finds Sub and Function in any case and gives the names
// in lower case; language 1 finds only a lower-case "function" and keeps the name as written;
// language 2 yields no routines at all.
TEST(ScriptScanner, FindsTheRoutinesOfEachLanguage) {
  struct Case {
    const char* text;
    int language;
    Names routines;
  };
  // "End Sub" and "Exit Sub" must not count as declarations. A block comment opened after a
  // declaration still hides the next line, so "open" is found and "hidden" is not.
  const Case cases[] = {
      {"Sub MakeHatch()\r\nEnd Sub\r\n\tFUNCTION   Area ( a, b )\n", 0, {"makehatch", "area"}},
      {"Sub MakeHatch\nExit Sub\n", 0, {"makehatch"}},
      {"x = 1 ' Sub Hidden()\n'Function Gone\nsub shown()", 0, {"shown"}},
      {"function makeHatch(a) {\n}\nFunction Other()\n", 1, {"makeHatch"}},
      {"/* function one() { */ function two() {\n", 1, {"two"}},
      {"// function one()\n/* start\nfunction inside() {\n end */ function after()\n", 1, {"after"}},
      {"function open() /* comment\nfunction hidden()\n*/\n", 1, {"open"}},
      {"Sub MakeHatch()\n", 2, {}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    CScriptScanner scanner;
    scanner.Scan(c.text, c.language);
    EXPECT_EQ(scanner.Routines(), c.routines) << c.text;
  }
}

TEST(ScriptScanner, RoutineSearchFollowsTheLanguage) {
  CScriptScanner basic;
  basic.Scan("Sub MakeHatch()\n", 0);
  EXPECT_EQ(basic.FindRoutine("MAKEhatch"), 0);
  CScriptScanner c;
  c.Scan("function makeHatch() {\n", 1);
  EXPECT_EQ(c.FindRoutine("makeHatch"), 0);
  EXPECT_EQ(c.FindRoutine("makehatch"), -1);
  // Line numbers count from zero, so a declaration on the first line gives 0.
  EXPECT_EQ(c.RoutineLines(), (std::vector<std::int32_t>{0}));
}

TEST(ScriptScanner, IncludesComeFromTheLinesBeforeTheFirstRoutine) {
  CScriptScanner basic;
  // The script text holds two backslashes, which come back as one, and the name in lower case.
  // "late.vbs" follows Sub A and is left out.
  basic.Scan("IncludeScriptFile \"lib\\\\Tools.vbs\"\nSub A()\nIncludeScriptFile \"late.vbs\"\n", 0);
  EXPECT_EQ(basic.IncludeNames(), (Names{"lib\\tools.vbs"}));
  EXPECT_EQ(basic.IncludePaths(), basic.IncludeNames());
  CScriptScanner c;
  c.Scan("eval(IncludeScriptFile(\"Lib.js\"));\n// eval(IncludeScriptFile(\"no.js\"));\n", 1);
  EXPECT_EQ(c.IncludeNames(), (Names{"Lib.js"}));
}

TEST(ScriptScanner, NormalisedLinesAreTrimmedWithSingleBlanks) {
  CScriptScanner scanner;
  // The "\r" is dropped with the line end, and the last line counts without one.
  scanner.Scan("  a \t\t b  \r\nc", 0);
  EXPECT_EQ(scanner.NormalisedLines(), (Names{"a b", "c"}));
}

}  // namespace script_scanner_test
