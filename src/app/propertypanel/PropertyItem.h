// CPropertyItem: one row of the property panel (a bold category or a label with a value), its
// links in the panel's tree, its row geometry from the last layout and the edit protocol
// (activate, commit once). Editor rows derive from it and override the virtual hooks.
#pragma once
#include <cstdint>
#include <string>

class CPropertyPanel;
class QPainter;

namespace app {
// A rectangle in list-pane pixels: left and top inside, right and bottom outside.
struct PanelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct PanelPoint {
  int x = 0, y = 0;
};

// 0xRRGGBB.
using PanelColour = std::uint32_t;
}  // namespace app
namespace app {
constexpr PanelColour PanelRgb(int r, int g, int b) {
  return (static_cast<PanelColour>(r) << 16) | (static_cast<PanelColour>(g) << 8) | static_cast<PanelColour>(b);
}
}  // namespace app

// The desktop colours the rows start from.
namespace panelcolours {
inline constexpr app::PanelColour kWindow = app::PanelRgb(255, 255, 255);
inline constexpr app::PanelColour kButtonFace = app::PanelRgb(240, 240, 240);
inline constexpr app::PanelColour kButtonText = app::PanelRgb(0, 0, 0);
inline constexpr app::PanelColour kButtonShadow = app::PanelRgb(160, 160, 160);
inline constexpr app::PanelColour kHighlight = app::PanelRgb(0, 120, 215);
inline constexpr app::PanelColour kHighlightText = app::PanelRgb(255, 255, 255);
inline constexpr app::PanelColour kGrayText = app::PanelRgb(109, 109, 109);
}  // namespace panelcolours

inline constexpr int kPanelRowHeight = 21;

class CPropertyItem {
 public:
  CPropertyItem();
  virtual ~CPropertyItem();
  CPropertyItem(const CPropertyItem&) = delete;
  CPropertyItem& operator=(const CPropertyItem&) = delete;

  void SetLabel(std::string label) { label_ = std::move(label); }
  void LoadLabel(int stringId);
  const std::string& GetLabel() const { return label_; }
  void SetInfo(std::string info) { info_ = std::move(info); }
  void LoadInfo(int stringId);
  const std::string& GetInfo() const { return info_; }

  int GetId() const { return id_; }
  CPropertyItem* GetParent() const { return parent_; }
  CPropertyItem* GetNext() const { return next_; }
  CPropertyItem* GetChild() const { return child_; }
  CPropertyPanel* GetPanel() const { return panel_; }
  // A top-level row: a category.
  bool IsRootLevel() const;

  void Select(bool select);
  bool IsSelected() const { return selected_; }
  // Stores the state and tells the row and every row below it (only for a row of a panel). The
  // caller refreshes the list.
  void Expand(bool expand);
  bool IsExpanded() const { return expanded_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsReadOnly() const { return readOnly_; }
  void SetHeight(int height) { height_ = height; }
  int GetHeight() const { return height_; }
  // The row's own height plus, when expanded, the total of each child.
  int GetTotalHeight() const;
  void SetFillHeight(bool fill) { fillHeight_ = fill; }
  bool IsFilling() const { return expanded_ && fillHeight_; }

  void SetCategoryColour(app::PanelColour c) { categoryColour_ = c; }
  void SetCategoryTextColour(app::PanelColour c) { categoryTextColour_ = c; }
  app::PanelColour GetCategoryColour() const { return categoryColour_; }
  app::PanelColour GetCategoryTextColour() const { return categoryTextColour_; }
  app::PanelColour GetValueBackColour() const { return valueBackColour_; }
  app::PanelColour GetValueTextColour() const { return valueTextColour_; }
  app::PanelColour GetLabelTextColour() const { return labelTextColour_; }
  app::PanelColour GetLabelBackColour() const { return labelBackColour_; }

  // Starts an edit: the editor shows and takes the keyboard.
  void Activate();
  // Ends the edit; the first call after an activation hides the editor and tells the owner the
  // row changed (whether or not the value did), later calls only clear the active state.
  void CommitChanges();
  bool IsActive() const { return active_; }
  bool IsCommitted() const { return committed_; }

  // Geometry of the last layout: indent x and top y unscrolled; value area scrolled (list-pane
  // client pixels); expand button unscrolled; label text extent as last painted.
  app::PanelPoint GetLocation() const { return location_; }
  const app::PanelRect& GetValueRect() const { return valueRect_; }
  const app::PanelRect& GetExpandRect() const { return expandRect_; }
  const app::PanelRect& GetLabelRect() const { return labelRect_; }
  void SetLabelRect(const app::PanelRect& r) { labelRect_ = r; }

  // The hooks of the editor rows, all empty here.
  virtual void DrawAttribute(QPainter& painter, const app::PanelRect& valueRect);
  virtual void OnActivate() {}
  virtual void OnMove() {}
  virtual void OnRefresh() {}
  virtual void OnCommit() {}
  virtual void OnDestroyEditor() {}
  virtual void OnDeselect() {}
  virtual void OnSelect() {}
  virtual void OnParentExpand(bool /*expanded*/) {}

 protected:
  // Button and list rows commit on every selection change: the end of the edit protocol without
  // the editor's own event.
  void RunCommitSteps();

 private:
  friend class CPropertyPanel;

  std::string label_;
  std::string info_;
  int id_ = 0;
  CPropertyItem* parent_ = nullptr;
  CPropertyItem* next_ = nullptr;
  CPropertyItem* child_ = nullptr;
  app::PanelRect expandRect_;
  CPropertyPanel* panel_ = nullptr;
  app::PanelPoint location_;
  app::PanelRect valueRect_;
  bool committed_ = false;
  int height_ = kPanelRowHeight;
  app::PanelRect labelRect_;
  bool selected_ = false;
  bool expanded_ = false;
  bool active_ = false;
  bool readOnly_ = false;
  app::PanelColour valueBackColour_ = panelcolours::kWindow;
  app::PanelColour valueTextColour_ = panelcolours::kButtonText;
  app::PanelColour categoryColour_ = panelcolours::kButtonFace;
  app::PanelColour categoryTextColour_ = panelcolours::kButtonText;
  app::PanelColour labelTextColour_ = panelcolours::kButtonText;
  app::PanelColour labelBackColour_ = panelcolours::kWindow;
  bool fillHeight_ = false;
};
