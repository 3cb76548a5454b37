// Help routing: every dialog of the manual's table opens its own local page (and the page is
// shipped), other requests open the default page, help on a control pops up its text with the
// topic the host's rules give (dialog, page and sheet differ), and the context-help switch.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWhatsThis>

#include "../AppTestSupport.h"
#include "app/help/ContextHelp.h"
#include "app/help/DialHtml.h"
#include "app/help/HelpRouting.h"
#include "app/shell/AppGlobals.h"
#include "drawing/services/FileIni.h"

namespace help_routing_test {

namespace fs = std::filesystem;

// Leads from the fixture folder to the install resources in the source tree, so the tests check
// the pages and texts that are shipped, not copies of them.
const fs::path kSourceInstall = testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install";

struct TopicRow {
  int templateId;
  const char* page;
};

// The manual's table, row by row, as the documentation names the pages.
const TopicRow kManualTable[] = {
    {104, "AUG.70.010.01.htm"}, {562, "AUG.70.010.02.htm"}, {563, "AUG.70.010.03.htm"}, {565, "AUG.70.010.04.htm"},
    {573, "AUG.70.010.05.htm"}, {489, "AUG.70.010.06.htm"}, {130, "AUG.70.001.htm"},    {131, "AUG.70.011.htm"},
    {572, "AUG.70.023.htm"},    {205, "AUG.70.030.htm"},    {577, "AUG.70.031.01.htm"}, {574, "AUG.70.031.02.htm"},
    {575, "AUG.70.031.03.htm"}, {576, "AUG.70.031.04.htm"}, {207, "AUG.70.032.htm"},    {171, "AUG.70.060.htm"},
    {203, "AUG.70.061.htm"},    {551, "AUG.70.062.htm"},    {173, "AUG.70.063.htm"},    {140, "AUG.70.068.htm"},
    {143, "AUG.70.069.htm"},    {197, "AUG.70.070.htm"},    {204, "AUG.70.080.htm"},    {566, "AUG.70.081.htm"},
    {567, "AUG.70.082.htm"},    {185, "AUG.70.090.htm"},
};

// Records the pages the help opens instead of starting a browser.
class HelpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    apptest::EnsureApplication();
    // These paths are globals shared by the whole test program. They are saved here and put back
    // in TearDown, because a test may change them, as the missing-file test does.
    savedHtml_ = g_strCartellaHtmlHelp;
    savedContext_ = g_strFileAiutoContesto;
    g_strCartellaHtmlHelp = kSourceInstall / kHtmlHelpFolderName;
    g_strFileAiutoContesto = kSourceInstall / kContextHelpFile;
    // The callback holds a pointer to this fixture, so TearDown must remove it before the fixture
    // is destroyed; a later help request would otherwise write into a dead object.
    app::SetHelpPageOpener([this](const fs::path& p) { opened_.push_back(p); });
  }
  void TearDown() override {
    app::SetHelpPageOpener(nullptr);
    g_strCartellaHtmlHelp = savedHtml_;
    g_strFileAiutoContesto = savedContext_;
  }
  std::vector<fs::path> opened_;
  fs::path savedHtml_, savedContext_;
};

TEST(HelpRouting, EveryManualRowHasItsPageAndTheTableHasNoOtherRow) {
  // Equal sizes, together with the loop finding each row, rule out an extra row in the program's
  // table.
  EXPECT_EQ(app::ManualTopics().size(), std::size(kManualTable));
  for (const TopicRow& row : kManualTable) {
    SCOPED_TRACE(row.templateId);
    EXPECT_EQ(app::ManualTopicPage(row.templateId), row.page);
    // A request carries the template id plus the manual flag, and the flag has to be taken off
    // before the lookup.
    EXPECT_EQ(app::ManualPageForRequest(row.templateId + kHelpManualFlag, kHelpContextCommand), row.page);
    EXPECT_TRUE(fs::is_regular_file(kSourceInstall / kHtmlHelpFolderName / row.page)) << "page not shipped";
  }
  EXPECT_TRUE(fs::is_regular_file(kSourceInstall / kHtmlHelpFolderName / kManualDefaultPage));
}

TEST(HelpRouting, RequestsThatAreNotForAKnownTemplateOpenTheDefaultPage) {
  EXPECT_EQ(app::ManualPageForRequest(999 + kHelpManualFlag, kHelpContextCommand), kManualDefaultPage);
  // 563 does have a page, so this and the next line show that the id alone is not enough: the flag
  // and the context command must both be there.
  EXPECT_EQ(app::ManualPageForRequest(563, kHelpContextCommand), kManualDefaultPage) << "no manual flag";
  EXPECT_EQ(app::ManualPageForRequest(563 + kHelpManualFlag, 3), kManualDefaultPage) << "another command";
  // The plain lookup answers an unknown id with an empty name; putting the default page in its
  // place is left to ManualPageForRequest.
  EXPECT_EQ(app::ManualTopicPage(0), "");
}

TEST(HelpRouting, PopupTopicsCutBothIdsTo16Bits) {
  // The template id fills the upper 16 bits and the control id the lower: 563 * 65536 + 1001 =
  // 36897769.
  EXPECT_EQ(app::ContextPopupTopic(563, 1001), (563u << 16) | 1001u);
  // Each id loses what lies above 16 bits, so 65543 counts as 7. An uncut control id would spill
  // into the template's half and name another dialog's text.
  EXPECT_EQ(app::ContextPopupTopic(0x10000 + 7, 0x10000 + 9), (7u << 16) | 9u);
}

TEST(HelpRouting, HitTestsFollowTheHostsRules) {
  // The requests below are made at (50, 50), which lies inside this box and outside the other.
  const app::HelpRect box{0, 0, 100, 100};
  const app::HelpRect other{200, 200, 300, 300};
  struct Case {
    const char* name;
    app::HelpHostKind kind;
    std::vector<app::HelpChild> children;
    app::HelpAction expected;
  };
  // The fallback when no control claims the point: the manual page of template 563, which all the
  // cases pass as the host's id.
  const std::uint32_t dialogManual = 563 + kHelpManualFlag;
  // The hosts differ on purpose. A dialog takes the last matching child and wants an id from 1000
  // up; a page takes the first, accepts low ids and passes over 0xFFFF and 1000. On a sheet Apply
  // and Finish give their bare id with no template in the upper half, OK leads to the manual, and
  // 12320 gives the empty action, which shows nothing.
  const Case cases[] = {
      {"dialog: static text 0xFFFF gives the manual",
       app::HelpHostKind::Dialog,
       {{kUnnamedControlId, box}},
       {app::HelpActionKind::ManualPage, dialogManual}},
      {"dialog: OK (id 1) gives the manual",
       app::HelpHostKind::Dialog,
       {{1, box}},
       {app::HelpActionKind::ManualPage, dialogManual}},
      {"dialog: a control from 1000 pops up",
       app::HelpHostKind::Dialog,
       {{1000, box}},
       {app::HelpActionKind::Popup, app::ContextPopupTopic(563, 1000)}},
      {"dialog: the last in z-order wins",
       app::HelpHostKind::Dialog,
       {{1001, box}, {1002, box}},
       {app::HelpActionKind::Popup, app::ContextPopupTopic(563, 1002)}},
      {"dialog: a control elsewhere is missed",
       app::HelpHostKind::Dialog,
       {{1001, other}},
       {app::HelpActionKind::ManualPage, dialogManual}},
      {"page: id 1 pops up",
       app::HelpHostKind::PropertyPage,
       {{1, box}},
       {app::HelpActionKind::Popup, app::ContextPopupTopic(563, 1)}},
      {"page: the first in z-order wins",
       app::HelpHostKind::PropertyPage,
       {{1001, box}, {1002, box}},
       {app::HelpActionKind::Popup, app::ContextPopupTopic(563, 1001)}},
      {"page: id 1000 counts as none",
       app::HelpHostKind::PropertyPage,
       {{1000, box}},
       {app::HelpActionKind::ManualPage, dialogManual}},
      {"page: 0xFFFF is skipped for the next",
       app::HelpHostKind::PropertyPage,
       {{kUnnamedControlId, box}, {5, box}},
       {app::HelpActionKind::Popup, app::ContextPopupTopic(563, 5)}},
      {"sheet: Apply pops up its plain id",
       app::HelpHostKind::PropertySheet,
       {{kSheetApplyId, box}},
       {app::HelpActionKind::Popup, static_cast<std::uint32_t>(kSheetApplyId)}},
      {"sheet: Finish pops up its plain id",
       app::HelpHostKind::PropertySheet,
       {{kSheetFinishId, box}},
       {app::HelpActionKind::Popup, static_cast<std::uint32_t>(kSheetFinishId)}},
      {"sheet: another control shows nothing", app::HelpHostKind::PropertySheet, {{12320, box}}, {}},
      {"sheet: OK gives the caption's manual page",
       app::HelpHostKind::PropertySheet,
       {{1, box}},
       {app::HelpActionKind::ManualPage, dialogManual}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::RouteHelpRequest(c.kind, 563, c.children, 50, 50), c.expected) << c.name;
  }
}

TEST(HelpRouting, ContextTextsSkipBadLinesAndUnescapeLineBreaks) {
  const fs::path file = testsupport::FreshDir("cshelp") / "cshelp.txt";
  // Only topics 17 and 5 survive. The doubled backslash puts a backslash and an n into the file,
  // which loading turns into a line break. 4294967296 is 2 to the 32nd, one more than a 32-bit
  // topic can hold.
  testsupport::WriteFileBytes(file,
                              "# comment\r\n17\tfirst\\nsecond\r\nnot a number\tx\r\n12x\ty\r\n"
                              "no tab here\r\n4294967296\toverflow\r\n5\tfive\r\n");
  app::ContextHelpTexts texts;
  ASSERT_TRUE(texts.Load(file));
  EXPECT_EQ(texts.Size(), 2u);
  EXPECT_EQ(texts.Text(17), "first\nsecond");
  EXPECT_EQ(texts.Text(5), "five");
  // "12x" must be refused as a whole; reading its leading digits would have stored a text under
  // 12.
  EXPECT_EQ(texts.Text(12), "");
  EXPECT_FALSE(texts.Load(file.parent_path() / "missing.txt"));
  // A failed load also drops the texts of the earlier one, so no stale entries remain.
  EXPECT_EQ(texts.Size(), 0u);
}

TEST_F(HelpFixture, HelpButtonOpensTheTemplatesPageAndUnknownTemplatesTheDefault) {
  CContextDialog known(563, nullptr);
  known.OnHelp();
  CContextDialog unknown(999, nullptr);
  unknown.OnHelp();
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0], g_strCartellaHtmlHelp / "AUG.70.010.03.htm");
  EXPECT_EQ(opened_[1], g_strCartellaHtmlHelp / kManualDefaultPage);
}

TEST_F(HelpFixture, HelpOnADialogPopsUpTheControlsTextOrOpensThePage) {
  CContextDialog dialog(301, nullptr);
  auto* browser = new QLabel(QStringLiteral("page"), &dialog);
  // The id must be 1000 or more for a dialog to pop up its text, and the shipped text file must
  // have an entry for it under template 301.
  app::SetControlId(*browser, kDialHtmlBrowserId);
  browser->setGeometry(10, 10, 100, 40);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  app::SetControlId(*ok, 1);
  ok->setGeometry(10, 60, 80, 24);
  dialog.resize(200, 120);
  dialog.show();
  EXPECT_TRUE(
      app::HandleHelpRequest(dialog, app::HelpHostKind::Dialog, 301, browser->mapToGlobal(QPoint(5, 5)), nullptr))
      << "the shipped text of the browser control";
  // Closes the popup so that it is not still up during the next request.
  QWhatsThis::hideText();
  EXPECT_TRUE(opened_.empty());
  // The result tells whether a popup was shown, not whether the request was served: here it is
  // false and yet a page opens.
  EXPECT_FALSE(app::HandleHelpRequest(dialog, app::HelpHostKind::Dialog, 301, ok->mapToGlobal(QPoint(5, 5)), nullptr));
  ASSERT_EQ(opened_.size(), 1u) << "OK is below 1000: the dialog's page";
  EXPECT_EQ(opened_[0], g_strCartellaHtmlHelp / kManualDefaultPage) << "301 has no page of its own";
}

TEST_F(HelpFixture, AMissingContextFileSwitchesContextHelpOffForTheRun) {
  // SetUp has pointed the path at the shipped file, so help is available first and the change
  // below is what turns it off.
  EXPECT_TRUE(app::ContextHelpAvailable());
  g_strFileAiutoContesto = testsupport::FreshDir("nohelp") / kContextHelpFile;
  EXPECT_FALSE(app::ContextHelpAvailable());
  EXPECT_TRUE(g_strFileAiutoContesto.empty()) << "emptied so every later dialog skips it";
  // Built after the switch, because the title bar's help button is checked on a new dialog, not on
  // one that already exists.
  CContextDialog dialog(563, nullptr);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
  // False again, but this time no page opens either: the dialog's manual page is not used as a
  // substitute.
  EXPECT_FALSE(app::HandleHelpRequest(dialog, app::HelpHostKind::Dialog, 563, QPoint(0, 0), nullptr));
  EXPECT_TRUE(opened_.empty()) << "without context help a request does nothing";
}

TEST(DialHtmlPlacement, ReopensWhereItWasClosedAndComesBackOntoTheScreen) {
  const app::ScreenRect screen{0, 0, 1920, 1080};
  CFileIni ini;
  EXPECT_FALSE(app::SavedDialHtmlRect(ini, screen)) << "never saved: centred";
  app::SaveDialHtmlRect(ini, {100, 50, 700, 550});
  // This marker tells a stored position from none at all, where the coordinates would have nothing
  // to say.
  EXPECT_EQ(ini.GetInt(kSectionDialHtml, "set", 0), 1);
  EXPECT_EQ(app::SavedDialHtmlRect(ini, screen), (app::ScreenRect{100, 50, 700, 550}));
  app::SaveDialHtmlRect(ini, {3000, -400, 3600, 100});  // closed on a second screen since removed
  // The window keeps its size of 600 by 500 and is only moved: the right edge comes back to 1920,
  // so the left is 1320, and the top rises from -400 to 0.
  EXPECT_EQ(app::SavedDialHtmlRect(ini, screen), (app::ScreenRect{1320, 0, 1920, 500}));
  // The bottom now equals the top that was saved, so the height is zero and the position counts as
  // never saved.
  ini.WriteInt(kSectionDialHtml, "bottom", -400);  // no area
  EXPECT_FALSE(app::SavedDialHtmlRect(ini, screen));
}

TEST(ScreenClamp, MovesAndShrinksRectanglesOntoTheScreen) {
  const app::ScreenRect screen{0, 0, 1024, 768};
  struct Case {
    app::ScreenRect in, out;
  };
  // Size is kept where it fits: a 100 by 100 box beyond the lower right corner lands at 1024 - 100
  // = 924 and 768 - 100 = 668. Only a side longer than the screen is cut to it. The extreme pair
  // is 4294967294 wide, too much for a 32-bit int, so the width must be computed in a larger type.
  // An empty rectangle comes back unchanged.
  const Case cases[] = {
      {{10, 10, 110, 110}, {10, 10, 110, 110}},              // already on it
      {{-500, -500, -400, -400}, {0, 0, 100, 100}},          // above and left
      {{2000, 900, 2100, 1000}, {924, 668, 1024, 768}},      // below and right
      {{-10, 0, 2000, 100}, {0, 0, 1024, 100}},              // wider than the screen
      {{-2147483647, 0, 2147483647, 10}, {0, 0, 1024, 10}},  // any two values a file may hold
      {{50, 50, 50, 60}, {50, 50, 50, 60}},                  // no area: left to the caller
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::ClampRectOntoScreen(c.in, screen), c.out) << c.in.left << "," << c.in.top;
  }
}

TEST_F(HelpFixture, SheetButtonsPopUpTheirSharedTextsAndOtherPlacesOpenTheCaptionsPage) {
  CContextPropertySheet sheet(563, nullptr);
  // The page has template 104, which has a manual page of its own, while the sheet is 563. That
  // lets the last check tell which of the two decides.
  sheet.AddPage(new CContextPropertyPage(104, 563));
  sheet.resize(400, 300);
  sheet.show();
  QWidget* apply = nullptr;
  QWidget* ok = nullptr;
  // Looks at the sheet's direct children only, so a control inside a page that happens to share an
  // id is not taken for a sheet button.
  for (QWidget* w : sheet.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (app::ControlId(*w) == kSheetApplyId) apply = w;
    if (app::ControlId(*w) == 1) ok = w;
  }
  ASSERT_TRUE(apply && ok);
  // Works only if the shipped text file has an entry under the Apply button's bare id, with no
  // template id in it.
  EXPECT_TRUE(
      app::HandleHelpRequest(sheet, app::HelpHostKind::PropertySheet, 563, apply->mapToGlobal(QPoint(3, 3)), nullptr));
  QWhatsThis::hideText();
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(
      app::HandleHelpRequest(sheet, app::HelpHostKind::PropertySheet, 563, ok->mapToGlobal(QPoint(3, 3)), nullptr));
  ASSERT_EQ(opened_.size(), 1u);
  // This is the page of 563, the sheet's template; that of the page inside it, 104, would be
  // AUG.70.010.01.htm.
  EXPECT_EQ(opened_[0], g_strCartellaHtmlHelp / "AUG.70.010.03.htm");
}

}  // namespace help_routing_test
