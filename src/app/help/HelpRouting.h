// Help routing without a window: the manual page each dialog template opens, the topic number of
// a control's context popup, and which control a help request at a point lands on for a dialog,
// a property page and a property sheet (their rules differ on purpose; see RouteHelpRequest).
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

// A manual request carries the dialog's template id with this bit set; without it the manual
// opens at its default page.
inline constexpr std::uint32_t kHelpManualFlag = 0x20000;
inline constexpr int kHelpContextCommand = 1;     // the help command "show this context"
inline constexpr int kHelpButtonCommand = 9;      // a dialog's Help button
inline constexpr int kFirstHelpControlId = 1000;  // dialogs and sheets pop up help only from here
inline constexpr int kUnnamedControlId = 0xFFFF;  // static texts: never a help target
inline constexpr int kNoHelpControl = -1;
// The sheet buttons that share one popup each (their plain ids are the topics).
inline constexpr int kSheetApplyId = 12321;
inline constexpr int kSheetBackId = 12323;
inline constexpr int kSheetNextId = 12324;
inline constexpr int kSheetFinishId = 12325;

// The manual's pages live in the install folder's HtmlHelp folder; index.htm is its default page.
inline constexpr const char* kHtmlHelpFolderName = "HtmlHelp";
inline constexpr const char* kManualDefaultPage = "index.htm";

namespace app {
struct ManualTopic {
  int templateId;
  const char* page;  // file name in the HtmlHelp folder
};
}  // namespace app

namespace app {
// Every dialog template that has a manual page, in the manual's order.
std::span<const ManualTopic> ManualTopics();
// The page of a template id; empty when the id has none.
std::string ManualTopicPage(int templateId);
// The page a help request (data, command) opens: the template's page for a manual request of a
// known template, the default page otherwise.
std::string ManualPageForRequest(std::uint32_t data, int command);

// The popup topic of a control on a dialog or page: (template id << 16) | control id, both cut
// to 16 bits.
std::uint32_t ContextPopupTopic(int templateId, int controlId);
}  // namespace app

namespace app {
struct HelpRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive, screen pixels
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
struct HelpChild {
  int id = 0;
  HelpRect rect;
};

enum class HelpHostKind { Dialog, PropertyPage, PropertySheet };
enum class HelpActionKind { ManualPage, Popup, Nothing };
struct HelpAction {
  HelpActionKind kind = HelpActionKind::Nothing;
  std::uint32_t value = 0;  // the manual request data or the popup topic
  bool operator==(const HelpAction&) const = default;
};
}  // namespace app

namespace app {
// What a help request at (x, y) does on a host whose direct children are given first to last in
// z-order. hostId is the template id (dialog, page) or the caption id (sheet).
// Dialog: children last to first, ids >= 1000 and not 0xFFFF; none -> the manual page.
// Page: children first to last, any id but -1 and 0xFFFF, 1000 counting as none.
// Sheet: as the dialog; only Apply, Back, Next and Finish pop up (with their plain ids).
HelpAction RouteHelpRequest(HelpHostKind kind, int hostId, const std::vector<HelpChild>& children, int x, int y);
}  // namespace app

namespace app {
// The context-help texts: lines "topic<TAB>text" ('#' starts a comment; "\n" in a text is a line
// break). Unreadable lines are skipped; a missing file is an empty table.
class ContextHelpTexts {
 public:
  bool Load(const std::filesystem::path& file);
  // The text of a topic; empty when there is none.
  std::string Text(std::uint32_t topic) const;
  std::size_t Size() const { return texts_.size(); }

 private:
  std::vector<std::pair<std::uint32_t, std::string>> texts_;  // sorted by topic
};
}  // namespace app
