// The font-height cache: the ratio from the rows of a sample's ink (one-row steps included), a real
// face measured on its rendered "Pp", one measure per case-sensitive name, "FontsSizeK.txt" written
// and read back without the locale, refused lines, stored texts that are no ratio, the provider.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "TestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "drawing/text/TextData.h"
#include "platform/files/SafeFile.h"
#include "platform/fonts/Fonts.h"
#include "platform/messages/Message.h"

namespace {

// Checks how a face's height ratio is measured and how the cache keeps it. The first tests build
// ink bitmaps by hand, or render a real face, and compare the ratio with 300 over the corrected
// row count. The cache tests mostly inject a measure of their own, so the returned value or the
// call counter tells a stored ratio from a fresh one. Order matters there: Load names the file,
// GetRatio fills the gaps, and destruction or Save writes, which is why many caches live in an
// inner block that ends before the file is read.
annotation::InkBitmap InkOnRows(int first, int last) {
  annotation::InkBitmap b(kSampleWidth, kSampleHeight);
  for (int y = first; y <= last; ++y) b.SetInk((y * 7) % kSampleWidth, y);  // one pixel a row is ink
  return b;
}

TEST(FontRatio, ScanOfTheSampleRows) {
  struct Case {
    int first, last;
    double ratio;
  };
  // The ratio is 300 / h with h = (last - 1) - (first + 1), so rows 100 to 104 give h = 103 - 101
  // = 2 and 150. An h of zero or less falls back to 1.0.
  const Case cases[] = {
      {50, 349, 300.0 / 297},  // the one-row steps: h = 348 - 51
      {0, kSampleHeight - 1, 300.0 / 497},
      {100, 104, 150.0},
      {100, 102, 1.0},  // h = 0
      {10, 10, 1.0},    // h = -2
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(annotation::RatioFromSample(InkOnRows(c.first, c.last)), c.ratio) << c.first;
  EXPECT_DOUBLE_EQ(annotation::RatioFromSample(annotation::InkBitmap(kSampleWidth, kSampleHeight)), 1.0);  // no ink
}

// Only rows 50 and 349 hold ink, yet the ratio equals that of a full block: the gap between the
// outer rows plays no part. A scan stopping one column early would find no ink and give 1.0.
TEST(FontRatio, InkOnTheLastColumnCounts) {
  annotation::InkBitmap b(kSampleWidth, kSampleHeight);
  b.SetInk(kSampleWidth - 1, 50);
  b.SetInk(kSampleWidth - 1, 349);
  b.SetInk(kSampleWidth, 400);  // outside: ignored
  EXPECT_DOUBLE_EQ(annotation::RatioFromSample(b), 300.0 / 297);
}

// The first and last inked rows of the rendered sample.
std::pair<int, int> InkRows(const annotation::InkBitmap& b) {
  // Both stay -1 when no row has ink.
  int first = -1, last = -1;
  for (int y = 0; y < b.Height(); ++y)
    if (b.RowHasInk(y)) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

TEST(FontRatio, LiberationSansIsMeasuredOnItsRenderedSample) {
  const annotation::InkBitmap sample = annotation::RenderFontSample("Liberation Sans");
  const auto [first, last] = InkRows(sample);
  // The ink spans what the outlines span below the cell top: ascent - top of "P" to
  // ascent - bottom of "p", each row inked by its pixel centre.
  const platform::FontKey key{"Liberation Sans", false, false};
  // Outline and metrics are taken at the em size kSampleEm, so their units can be compared with
  // the sample's pixel rows.
  const auto outline = platform::OutlineText(key, "Pp", kSampleEm);
  const auto metrics = platform::GetFontMetrics(key, kSampleEm);
  ASSERT_TRUE(outline && metrics);
  const platform::OutlineBox box = platform::OutlineBounds(*outline);
  // Row y is inked when its centre y + 0.5 lies within the outline, so the first row is the
  // ceiling of the edge less 0.5. An edge at 50.3 gives row 50, one at 50.7 gives row 51. The last
  // row is one less than the same ceiling for the lower edge.
  EXPECT_EQ(first, static_cast<int>(std::ceil(metrics->ascent - box.top - 0.5)));
  EXPECT_EQ(last, static_cast<int>(std::ceil(metrics->ascent - box.bottom - 0.5)) - 1);
  const double ratio = annotation::MeasureFontRatio("Liberation Sans");
  EXPECT_DOUBLE_EQ(ratio, 300.0 / ((last - 1) - (first + 1)));
  // These bounds hold h between 250 and about 286 rows, which catches a wrong sample even where
  // the formula above agrees with itself.
  EXPECT_GT(ratio, 1.05);
  EXPECT_LT(ratio, 1.2);
  // A face of other proportions measures otherwise.
  EXPECT_NE(annotation::MeasureFontRatio("Liberation Mono"), ratio);
}

// A measure that counts its calls and gives 1 + calls / 10.
struct CountingMeasure {
  // The count lives in the test, so it can be read whatever the cache does with its functor.
  int* calls;
  double operator()(const std::string&) const { return 1.0 + ++*calls / 10.0; }
};

TEST(FontRatioCache, MeasuresOncePerCaseSensitiveName) {
  int calls = 0;
  CCacheFontRatio cache(CountingMeasure{&calls});
  EXPECT_DOUBLE_EQ(cache.GetRatio("Arial"), 1.1);
  EXPECT_DOUBLE_EQ(cache.GetRatio("Arial"), 1.1);
  EXPECT_EQ(calls, 1);
  // 1.2 is the value of the second call, so the other spelling was measured afresh and did not
  // share the entry of "Arial".
  EXPECT_DOUBLE_EQ(cache.GetRatio("arial"), 1.2);
  EXPECT_EQ(calls, 2);
  std::string text;
  ASSERT_TRUE(cache.Lookup("Arial", text));
  EXPECT_EQ(text, "1.100000");
}

TEST(FontRatioCache, WrittenAndReadBack) {
  const auto path = testsupport::FreshDir("font-cache") / kFontRatioFileName;
  {
    CCacheFontRatio cache([](const std::string& name) { return name == "Arial" ? 1.1234567 : 1.0; });
    // The file does not exist yet; loading still tells the cache where to write when it is
    // destroyed.
    cache.Load(path);
    EXPECT_DOUBLE_EQ(cache.GetRatio("Arial"), 1.1234567);  // the measured value itself
    cache.GetRatio("Say \"Hi\"");
  }  // written at destruction
  // A quote inside a name is doubled, so Say "Hi" is stored as "Say ""Hi""" and reads back
  // unchanged below.
  EXPECT_EQ(testsupport::ReadFileBytes(path), "\"Arial\",\"1.123457\"\n\"Say \"\"Hi\"\"\",\"1.000000\"\n");
  int calls = 0;
  CCacheFontRatio back(CountingMeasure{&calls});
  back.Load(path);
  EXPECT_EQ(back.GetCount(), 2u);
  // After a restart the six-decimal text is what the face gets.
  EXPECT_DOUBLE_EQ(back.GetRatio("Arial"), 1.123457);
  EXPECT_DOUBLE_EQ(back.GetRatio("Say \"Hi\""), 1.0);
  EXPECT_EQ(calls, 0);
}

TEST(FontRatioCache, DecimalCommaLocaleChangesNothing) {
  // Copied into a string because a later setlocale call may overwrite the buffer behind the
  // returned pointer.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "German locale not installed";
  const auto path = testsupport::FreshDir("font-cache-de") / kFontRatioFileName;
  testsupport::WriteFileBytes(path, "\"Stored\",\"1.250000\"\n");
  {
    // Reading, measuring and the write at the end of this block all run under the decimal comma.
    // Locale-bound conversions would read 1.250000 as 1 and write 1,500000.
    CCacheFontRatio cache([](const std::string&) { return 1.5; });
    cache.Load(path);
    EXPECT_DOUBLE_EQ(cache.GetRatio("Stored"), 1.25);
    cache.GetRatio("New");
  }
  std::setlocale(LC_ALL, saved.c_str());
  // The new entry precedes the loaded one: lines come out in name order, not in order of arrival.
  EXPECT_EQ(testsupport::ReadFileBytes(path), "\"New\",\"1.500000\"\n\"Stored\",\"1.250000\"\n");
}

TEST(FontRatioCache, StoredTextThatIsNoRatioIsMeasuredAgain) {
  const auto path = testsupport::FreshDir("font-cache-junk") / kFontRatioFileName;
  testsupport::WriteFileBytes(path, "\"Junk\",\"abc\"\n\"Zero\",\"0\"\n\"Lead\",\" 1.5mm\"\n\"Inf\",\"inf\"\n");
  int calls = 0;
  CCacheFontRatio cache(CountingMeasure{&calls});
  cache.Load(path);
  EXPECT_DOUBLE_EQ(cache.GetRatio("Lead"), 1.5);  // its leading number
  EXPECT_EQ(calls, 0);
  // The counter gives 1.1, 1.2 and 1.3 in turn, which shows that each of these three texts was
  // refused and measured once.
  EXPECT_DOUBLE_EQ(cache.GetRatio("Junk"), 1.1);
  EXPECT_DOUBLE_EQ(cache.GetRatio("Zero"), 1.2);
  EXPECT_DOUBLE_EQ(cache.GetRatio("Inf"), 1.3);
  std::string text;
  // The fresh measure also replaces the stored text "abc".
  ASSERT_TRUE(cache.Lookup("Junk", text));
  EXPECT_EQ(text, "1.100000");
}

TEST(FontRatioCache, ReadingStopsAtTheFirstBrokenLine) {
  const struct {
    const char* bad;
  } cases[] = {{"Unquoted,\"1.2\""}, {"\"Open,\"1.2\""}, {"\"OneField\""}, {"\"NoValue\",\"\""}};
  for (const auto& c : cases) {
    const auto path = testsupport::FreshDir("font-cache-bad") / kFontRatioFileName;
    // The good line ends in CRLF and a blank line follows; neither counts as broken. "Last" is
    // well formed but comes after the bad line, so the count stays 1 and a single message is
    // given.
    testsupport::WriteFileBytes(path, std::string("\"First\",\"1.1\"\r\n\r\n") + c.bad + "\n\"Last\",\"1.3\"\n");
    platform::ScopedRecordingSink sink;
    CCacheFontRatio cache([](const std::string&) { return 1.0; });
    cache.Load(path);
    EXPECT_EQ(cache.GetCount(), 1u) << c.bad;
    std::string text;
    EXPECT_TRUE(cache.Lookup("First", text)) << c.bad;
    EXPECT_EQ(sink->Messages().size(), 1u) << c.bad;
  }
}

TEST(FontRatioCache, MissingFileIsSilentAndUnchangedFileIsNotRewritten) {
  const auto dir = testsupport::FreshDir("font-cache-quiet");
  platform::ScopedRecordingSink sink;
  {
    CCacheFontRatio cache([](const std::string&) { return 1.0; });
    cache.Load(dir / "missing.txt");
    EXPECT_EQ(cache.GetCount(), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));  // nothing measured, nothing written
  // The cache writes plain LF, so a needless rewrite would show as lost carriage returns. The
  // measure of 9.0 would likewise betray a face measured again.
  const std::string crlf = "\"Arial\",\"1.100000\"\r\n";
  testsupport::WriteFileBytes(dir / kFontRatioFileName, crlf);
  {
    CCacheFontRatio cache([](const std::string&) { return 9.0; });
    cache.Load(dir / kFontRatioFileName);
    EXPECT_DOUBLE_EQ(cache.GetRatio("Arial"), 1.1);
  }
  EXPECT_EQ(testsupport::ReadFileBytes(dir / kFontRatioFileName), crlf);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(FontRatioCache, NamesThatWouldBreakALineAreNotWritten) {
  const auto path = testsupport::FreshDir("font-cache-names") / kFontRatioFileName;
  {
    CCacheFontRatio cache([](const std::string&) { return 1.0; });
    cache.Load(path);
    // Written out, this name would split its entry over two lines, and the next reading would stop
    // there. The ratio is still served, and the other name is still saved.
    cache.GetRatio("Two\nLines");
    cache.GetRatio("Fine");
  }
  EXPECT_EQ(testsupport::ReadFileBytes(path), "\"Fine\",\"1.000000\"\n");
}

TEST(FontRatioCache, FailedWriteKeepsTheOldFileAndSaysSo) {
  const auto path = testsupport::FreshDir("font-cache-fail") / kFontRatioFileName;
  testsupport::WriteFileBytes(path, "\"Old\",\"1.000000\"\n");
  platform::ScopedRecordingSink sink;
  CCacheFontRatio cache([](const std::string&) { return 2.0; });
  cache.Load(path);
  cache.GetRatio("New");
  // The hook lets a step go on when it returns true, so only the step named "write" fails. It is
  // global and must be cleared before the second Save, which is expected to succeed.
  platform::SetSafeWriteFaultHook([](std::string_view step) { return step != "write"; });
  EXPECT_FALSE(cache.Save());
  platform::SetSafeWriteFaultHook(nullptr);
  EXPECT_EQ(testsupport::ReadFileBytes(path), "\"Old\",\"1.000000\"\n");
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text.rfind("Failure on ", 0), 0u);
  // The failed Save left the new entry pending, so the retry writes both the old and the new one.
  EXPECT_TRUE(cache.Save());  // written once the disk takes it
  EXPECT_EQ(testsupport::ReadFileBytes(path), "\"New\",\"2.000000\"\n\"Old\",\"1.000000\"\n");
}

TEST(FontRatioCache, StartUpReadsTheProgramFolderAndHasArial) {
  const auto folder = testsupport::FreshDir("font-cache-start");
  testsupport::WriteFileBytes(folder / kFontRatioFileName, "\"Arial\",\"1.117318\"\n");
  int calls = 0;
  {
    CCacheFontRatio cache(CountingMeasure{&calls});
    annotation::StartFontRatioCache(cache, folder);
    EXPECT_DOUBLE_EQ(cache.GetRatio("Arial"), 1.117318);
  }
  EXPECT_EQ(calls, 0);
  std::filesystem::remove(folder / kFontRatioFileName);
  {
    CCacheFontRatio cache(CountingMeasure{&calls});
    // Nothing in this block asks for a ratio, so the single call counted below comes from the
    // start-up itself, which makes sure Arial is present.
    annotation::StartFontRatioCache(cache, folder);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(testsupport::ReadFileBytes(folder / kFontRatioFileName), "\"Arial\",\"1.100000\"\n");
}

TEST(FontRatioCache, TextsAreSizedThroughTheProgramCache) {
  const FontHeightRatioProvider previous = GetFontHeightRatioProvider();
  annotation::InstallFontRatioServices();
  const double ratio = GetFontHeightRatio("Liberation Sans");
  // The provider is global; it is put back before the checks so that later tests size their texts
  // as before.
  SetFontHeightRatioProvider(previous);
  EXPECT_DOUBLE_EQ(ratio, annotation::MeasureFontRatio("Liberation Sans"));
  std::string text;
  EXPECT_TRUE(g_FontRatioCache.Lookup("Liberation Sans", text));
}

}  // namespace
