// The editor rows of the property panel: a row that owns a control window over its value area
// (drop-down list, layer list with icons, edit box, push button, report list). Combo and edit
// windows show only while editing and the row paints their text otherwise; button and list
// windows stay visible while their branch is expanded.
#pragma once
#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "app/propertypanel/PropertyItem.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Options of the edit row.
inline constexpr unsigned PPE_INTEGER = 0x200;      // digits only; GetInt and GetDouble
inline constexpr unsigned PPE_PASSWORD = 0x400;     // the row shows one '*' per character
inline constexpr unsigned PPE_REAL = 0x800;         // typed characters filtered as a real; GetDouble
inline constexpr unsigned PPE_MULTILINE = 0x40000;  // a 75-pixel row, text drawn from the top left

inline constexpr int kDefaultDropDownHeight = 100;
inline constexpr int kMultiLineRowHeight = 75;
inline constexpr int kLayerComboRowHeight = 20;

// What the editor rows share: the window, its focus flag and the focus and key events.
class CPropertyEditorItem : public CPropertyItem {
 public:
  ~CPropertyEditorItem() override;
  QWidget* Window() const { return window_; }
  bool HasFocus() const { return hasFocus_; }

  void OnDestroyEditor() override;

  // The window's events, delivered by its event filter.
  void EditorFocusIn() { hasFocus_ = true; }
  void EditorFocusOut();
  // True when the row consumed the key.
  virtual bool EditorKey(QKeyEvent*) { return false; }

 protected:
  // A window may be created only once, and only for a row of a panel with windows.
  bool CanCreate() const;
  QWidget* EditorParent() const;
  // Takes the new window: the panel's font, the row's id, the event filter.
  void Adopt(QWidget* window);
  void MoveToValue();
  void ShowAndFocus();
  // Hands the keyboard back to the list pane before the window hides, so the keys go on moving
  // between the rows.
  void HideEditor();

 private:
  QPointer<QWidget> window_;
  bool hasFocus_ = false;
};

class CPropertyItemCombo : public CPropertyEditorItem {
 public:
  bool CreateEditor(unsigned extraStyle = 0);
  QComboBox* Combo() const;
  void SetDropDownHeight(int height) { dropDownHeight_ = height; }
  int GetDropDownHeight() const { return dropDownHeight_; }

  void DrawAttribute(QPainter& painter, const app::PanelRect& valueRect) override;
  void OnActivate() override;
  void OnMove() override;
  void OnRefresh() override { MoveToValue(); }
  void OnCommit() override { HideEditor(); }
  void OnDeselect() override { HideEditor(); }
  bool EditorKey(QKeyEvent* event) override;

 protected:
  // The value text as the row shows it.
  virtual void DrawValue(QPainter& painter, const app::PanelRect& valueRect, const QColor& colour);

 private:
  int dropDownHeight_ = kDefaultDropDownHeight;
  int savedIndex_ = -1;
};

// The layer list: rows with an icon before the text.
class CPropertyItemLayerCombo : public CPropertyItemCombo {
 public:
  void SetItemHeight(int height) { itemHeight_ = height; }
  int GetItemHeight() const { return itemHeight_; }

 protected:
  void DrawValue(QPainter& painter, const app::PanelRect& valueRect, const QColor& colour) override;

 private:
  int itemHeight_ = kLayerComboRowHeight;
};

class CPropertyItemEdit : public CPropertyEditorItem {
 public:
  bool CreateEditor(unsigned options = 0);
  // The single-line edit box, or null for a multi-line row.
  QLineEdit* Edit() const;
  // The multi-line box, or null for a single-line row.
  QPlainTextEdit* TextBox() const;
  unsigned Options() const { return options_; }

  // False, with 0, without a window, without a numeric option or for a text that is not a
  // number; the number is read without the user's locale.
  bool GetDouble(double& value) const;
  bool GetInt(int& value) const;
  void SetDouble(double value, int decimals);
  void SetInt(int value);
  void SetLong(long value);
  void SetText(const std::string& text);
  std::string GetText() const;

  // A text is numeric when it holds a digit, a sign or a point and none of the letters and
  // punctuation a number never has (blanks and other characters do not matter).
  static bool IsNumeric(const std::string& text);
  // The typed-character rule of real rows: c, the text before it and the selection start.
  static bool RealCharPasses(char c, const std::string& text, int selectionStart);

  void DrawAttribute(QPainter& painter, const app::PanelRect& valueRect) override;
  void OnActivate() override;
  void OnMove() override;
  void OnRefresh() override { MoveToValue(); }
  void OnCommit() override { HideEditor(); }
  void OnDeselect() override { HideEditor(); }
  bool EditorKey(QKeyEvent* event) override;

 private:
  QString WindowText() const;
  void SetWindowText(const QString& text);
  int SelectionStart() const;

  unsigned options_ = 0;
  std::string savedText_;
};

namespace app {
// The command a button row sends when clicked (none: nothing is sent).
using PanelClickCommand = std::function<void(int command, long param)>;
}  // namespace app

// Button and list rows commit on every selection change and show with their branch.
class CPropertyWindowItem : public CPropertyEditorItem {
 public:
  void DrawAttribute(QPainter& painter, const app::PanelRect& valueRect) override;
  void OnActivate() override { ShowAndFocus(); }
  void OnMove() override { MoveToValue(); }
  void OnRefresh() override { MoveToValue(); }
  void OnDeselect() override { RunCommitSteps(); }
  void OnSelect() override { RunCommitSteps(); }
  void OnParentExpand(bool expanded) override;
};

class CPropertyItemButton : public CPropertyWindowItem {
 public:
  bool CreateEditor(unsigned style = 0);
  QPushButton* Button() const;
  void SetClickCommand(app::PanelClickCommand target, int command, long param);

 private:
  app::PanelClickCommand target_;
  int command_ = 0;
  long param_ = 0;
};

class CPropertyItemList : public CPropertyWindowItem {
 public:
  bool CreateEditor(unsigned style = 0);
  QTableWidget* List() const;
};
