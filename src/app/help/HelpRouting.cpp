// The manual's topic table, the popup topic numbers and the hit tests of help requests, and the
// reader of the context-help text file.
#include "app/help/HelpRouting.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

using namespace app;

namespace {

// Decides what a help request does, from plain ids and rectangles and without touching a widget. A
// hit test picks the child under the point; RouteHelpRequest turns it into a popup topic, a manual
// request or nothing. A manual request is resolved to a file name through this table, and a popup
// topic is looked up in the texts that ContextHelpTexts loaded. The table is searched by template
// id from the front, so its order need not be numeric.
constexpr std::array<ManualTopic, 26> kTopics{{
    {104, "AUG.70.010.01.htm"}, {562, "AUG.70.010.02.htm"}, {563, "AUG.70.010.03.htm"}, {565, "AUG.70.010.04.htm"},
    {573, "AUG.70.010.05.htm"}, {489, "AUG.70.010.06.htm"}, {130, "AUG.70.001.htm"},    {131, "AUG.70.011.htm"},
    {572, "AUG.70.023.htm"},    {205, "AUG.70.030.htm"},    {577, "AUG.70.031.01.htm"}, {574, "AUG.70.031.02.htm"},
    {575, "AUG.70.031.03.htm"}, {576, "AUG.70.031.04.htm"}, {207, "AUG.70.032.htm"},    {171, "AUG.70.060.htm"},
    {203, "AUG.70.061.htm"},    {551, "AUG.70.062.htm"},    {173, "AUG.70.063.htm"},    {140, "AUG.70.068.htm"},
    {143, "AUG.70.069.htm"},    {197, "AUG.70.070.htm"},    {204, "AUG.70.080.htm"},    {566, "AUG.70.081.htm"},
    {567, "AUG.70.082.htm"},    {185, "AUG.70.090.htm"},  // the units dialog
}};

constexpr std::uint32_t kLow16 = 0xFFFF;
constexpr int kTopicShift = 16;
// A help text file larger than this is not ours.
constexpr std::uintmax_t kMaxHelpTextFileBytes = 4u << 20;

bool IsSheetPopupButton(int id) {
  return id == kSheetApplyId || id == kSheetBackId || id == kSheetNextId || id == kSheetFinishId;
}

int DialogHitTest(const std::vector<HelpChild>& children, int x, int y) {
  // Going backwards tries the topmost child first. A child with an id below 1000 is passed over
  // without ending the search, so an eligible one beneath it can still be hit.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (it->id >= kFirstHelpControlId && it->id != kUnnamedControlId && it->rect.Contains(x, y)) return it->id;
  }
  return kNoHelpControl;
}

// Going forwards, the lowest of several overlapping children wins, the reverse of DialogHitTest. A
// hit on id 1000 also ends the search: with 1000 and then 1005 under the point the result is -1,
// and the page's manual topic opens.
int PageHitTest(const std::vector<HelpChild>& children, int x, int y) {
  for (const HelpChild& child : children) {
    if (child.id != kNoHelpControl && child.id != kUnnamedControlId && child.rect.Contains(x, y)) {
      // A page's first free id stands for "no control" in the help table.
      return child.id == kFirstHelpControlId ? kNoHelpControl : child.id;
    }
  }
  return kNoHelpControl;
}

HelpAction Manual(int id) { return {HelpActionKind::ManualPage, static_cast<std::uint32_t>(id) + kHelpManualFlag}; }

// Turns backslash-n into a line break and keeps any other backslash, a trailing one included. A
// backslash cannot itself be escaped: two of them before an n give one backslash and a line break.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::span<const ManualTopic> app::ManualTopics() { return kTopics; }

std::string app::ManualTopicPage(int templateId) {
  for (const ManualTopic& t : kTopics) {
    if (t.templateId == templateId) return t.page;
  }
  return {};
}

std::string app::ManualPageForRequest(std::uint32_t data, int command) {
  if (command == kHelpContextCommand && (data & kHelpManualFlag) != 0) {
    // The flag bit is known to be set, so the subtraction just clears it: 131176 - 131072 = 104.
    // Any other high bit stays in the number, matches no template and leads to the default page.
    std::string page = ManualTopicPage(static_cast<int>(data - kHelpManualFlag));
    if (!page.empty()) return page;
  }
  return kManualDefaultPage;
}

std::uint32_t app::ContextPopupTopic(int templateId, int controlId) {
  // Template 301 and control 1004 give 301 * 65536 + 1004 = 19727340. Without the mask a negative
  // control id would overwrite the template's half.
  return ((static_cast<std::uint32_t>(templateId) & kLow16) << kTopicShift) |
         (static_cast<std::uint32_t>(controlId) & kLow16);
}

HelpAction app::RouteHelpRequest(HelpHostKind kind, int hostId, const std::vector<HelpChild>& children, int x, int y) {
  switch (kind) {
    case HelpHostKind::Dialog: {
      const int id = DialogHitTest(children, x, y);
      if (id == kNoHelpControl) return Manual(hostId);
      return {HelpActionKind::Popup, ContextPopupTopic(hostId, id)};
    }
    case HelpHostKind::PropertyPage: {
      const int id = PageHitTest(children, x, y);
      if (id == kNoHelpControl) return Manual(hostId);
      return {HelpActionKind::Popup, ContextPopupTopic(hostId, id)};
    }
    case HelpHostKind::PropertySheet: {
      const int id = DialogHitTest(children, x, y);
      if (id == kNoHelpControl) return Manual(hostId);
      // These topics are the bare button ids. OK and Cancel, with ids under 1000, never get here
      // and count as no control; other ids from 1000 up do nothing.
      if (IsSheetPopupButton(id)) return {HelpActionKind::Popup, static_cast<std::uint32_t>(id)};
      return {};
    }
  }
  return {};
}

bool app::ContextHelpTexts::Load(const std::filesystem::path& file) {
  // Emptied before the file is checked, so a failed load leaves no texts of an earlier file
  // behind.
  texts_.clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxHelpTextFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::uint32_t topic = 0;
    const auto [end, err] = std::from_chars(line.data(), line.data() + tab, topic);
    // The number must fill the whole field before the tab: "12x", " 12", an empty field and a
    // value beyond 32 bits all drop the line.
    if (err != std::errc() || end != line.data() + tab) continue;
    texts_.emplace_back(topic, Unescape(std::string_view(line).substr(tab + 1)));
  }
  // Text needs this order for its binary search. The stable sort keeps equal topics in file order,
  // so the first line of a repeated topic is the one found.
  std::stable_sort(texts_.begin(), texts_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

std::string app::ContextHelpTexts::Text(std::uint32_t topic) const {
  const auto it = std::lower_bound(texts_.begin(), texts_.end(), topic,
                                   [](const auto& entry, std::uint32_t t) { return entry.first < t; });
  return it != texts_.end() && it->first == topic ? it->second : std::string();
}
