// The message-id names generated from the string table file: each name reaches its own text, the
// name lines leave the table's texts alone, and the generator refuses a file whose names are wrong.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/files/Spawn.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The ids are generated constants, so a name dropped from the table file stops the build here
// before a text is compared.
struct NamedText {
  int id;
  const char* text;
};

// Whole texts are compared, placeholders and line breaks included, so a name bound to a
// neighbouring id cannot pass.
TEST(StringIds, GeneratedNamesReachTheirTexts) {
  const NamedText cases[] = {
      {kStrMatrixNewerVersion,
       "The file '%s' has an invalid format version, you need to get a newer version of Zintor to open it."},
      {kStrSolidLine, "Solid line"},
      {kStrLayersLoading,
       "Layers loading:\n- %i new Layers added\n- %i existing Layers updated\n\nDo you confirm this action?"},
      {kStrImpossibleToOpen, "Impossible to open file "},
      {kStrMailFilesSavedIn, "The attached files were saved in:\n%s"},
      {kStrBlockTooLarge, "The block \"%s\" would expand into more than %i objects: it cannot be placed or drawn."},
  };
  for (const NamedText& c : cases) EXPECT_EQ(LoadString(c.id), c.text) << "id " << c.id;
}

// A name line read as a continuation of the text above it would add characters to that text, which
// the exact comparison shows.
TEST(StringIds, NameLinesDoNotTouchTheTextAboveThem) {
  // 1021 sits right above the first name line; 63825 between two named lines.
  EXPECT_EQ(LoadString(1021), "Progress status :");
  EXPECT_EQ(LoadString(63825), "Referenced file\n\n%s\n\nnot found.\nBrowse it?");
}

// Outcome of one generator run. A header that was not written reads as an empty string, and errors
// holds what the run sent to stderr.
struct GeneratorRun {
  bool succeeded;
  std::string header;
  std::string errors;
};

// Runs the generator alone (as the configure step does) on the given file text.
GeneratorRun Generate(const std::string& stringsText) {
  // The header is looked for after the run, so one left by an earlier call would pass for new
  // output; hence a fresh folder per call.
  const fs::path dir = testsupport::FreshDir("string_ids");
  const fs::path in = dir / "strings.txt", out = dir / "StringIds.h", err = dir / "errors.txt";
  testsupport::WriteFileBytes(in, stringsText);
  // After -c the shell numbers the arguments from $0: the cmake command is $0, the input $1, the
  // header $2, the script $3 and the error file $4. Quoting them keeps paths with spaces whole,
  // exec makes the exit status cmake's own, and -P needs the -D settings before it.
  const SpawnResult r = SpawnAndWait(
      "/bin/sh", {"-c", "exec \"$0\" \"-DSTRINGS_FILE=$1\" \"-DSTRING_IDS_HEADER=$2\" -P \"$3\" 2>\"$4\"",
                  HALVANEMOLD_CMAKE_COMMAND, in.string(), out.string(), HALVANEMOLD_STRING_IDS_SCRIPT, err.string()});
  EXPECT_TRUE(r.started) << r.error;
  return {r.Succeeded(), fs::exists(out) ? testsupport::ReadFileBytes(out) : std::string(),
          testsupport::ReadFileBytes(err)};
}

TEST(StringIds, GeneratorWritesOneConstantPerName) {
  // The semicolon and the backslashes have a meaning of their own in CMake, and the last line has
  // no newline.
  const GeneratorRun run =
      Generate("# comment\n#= kStrFirst\n7\tFirst; with \\\\ and \\n\n8\tplain\n#= kStrLast\n9\tLast");
  ASSERT_TRUE(run.succeeded) << run.errors;
  EXPECT_NE(run.header.find("inline constexpr int kStrFirst = 7;"), std::string::npos) << run.header;
  EXPECT_NE(run.header.find("inline constexpr int kStrLast = 9;"), std::string::npos) << run.header;
  // Id 8 has no name line above it, so no constant may carry its value.
  EXPECT_EQ(run.header.find("= 8;"), std::string::npos) << run.header;
}

TEST(StringIds, GeneratorRefusesWrongNames) {
  struct Case {
    const char* what;
    const char* text;
    const char* expectedError;
  };
  // The number between the colons is the line of the name at fault: 3 for the second kStrA, 1 for
  // a name followed by another name.
  const Case cases[] = {
      {"duplicate name", "#= kStrA\n1\tone\n#= kStrA\n2\ttwo\n", ":3: the message name kStrA is given twice"},
      {"empty text", "#= kStrA\n1\t\n", ":1: the message name kStrA names an id that has no text"},
      {"blank line below", "#= kStrA\n\n1\tone\n", ":1: the message name kStrA names an id that has no text"},
      {"two names on one text", "#= kStrA\n#= kStrB\n1\tone\n", ":1: the message name kStrA names an id"},
      {"name on the last line", "1\tone\n#= kStrA", ":2: the message name kStrA names an id that has no text"},
      {"not an identifier", "#= 1abc\n1\tone\n", ":1: a name line is"},
  };
  for (const Case& c : cases) {
    const GeneratorRun run = Generate(c.text);
    EXPECT_FALSE(run.succeeded) << c.what;
    EXPECT_TRUE(run.header.empty()) << c.what;
    // CMake folds long messages; compare with the line breaks and indents taken out.
    std::string flat;
    for (std::size_t i = 0; i < run.errors.size(); ++i) {
      if (run.errors[i] != '\n') {
        flat += run.errors[i];
        continue;
      }
      // A line break becomes one space unless a space is already there, so "names an\n  id" reads
      // "names an id".
      if (!flat.empty() && flat.back() != ' ') flat += ' ';
      while (i + 1 < run.errors.size() && run.errors[i + 1] == ' ') ++i;
    }
    EXPECT_NE(flat.find(c.expectedError), std::string::npos) << c.what << ": " << run.errors;
  }
}

}  // namespace
