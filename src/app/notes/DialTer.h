// CDialTer: the "RTF Editor" dialog in which a rich-text box's text is edited: a text editor
// over the project's RTF reader and writer, its menu of the commands a text document honours,
// and a toolbar with zoom, font and size combos. The caller hands the RTF over with SetBuffer
// and takes it back with TakeBuffer: the text fetched at OK (or at a confirmed close), else its
// own text unchanged.
#pragma once
#include <string>

#include <QDialog>

class CToolBarEx;
class QComboBox;
class QFontComboBox;
class QMenuBar;
class QTextEdit;

class CDialTer : public QDialog {
 public:
  explicit CDialTer(QWidget* parent = nullptr);

  void SetBuffer(std::string& buffer);
  void TakeBuffer(std::string& buffer);
  // 1 when the text was taken from the editor, else 0.
  int Result() const { return result_; }

  QTextEdit& Editor() const { return *editor_; }
  QMenuBar& Menu() const { return *menu_; }
  CToolBarEx& ToolBar() const { return *toolbar_; }
  QComboBox& ZoomCombo() const { return *zoom_; }
  QFontComboBox& FontCombo() const { return *font_; }
  QComboBox& SizeCombo() const { return *size_; }

  // Menu OK: the text fetched, result 1, closed.
  void OnOk();
  // Close box or Esc: a modified text asks whether to keep the changes.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void FetchText();
  void ShowCharFormat();
  void SetZoom(int percent);

  QMenuBar* menu_;
  CToolBarEx* toolbar_;
  QTextEdit* editor_;
  QComboBox* zoom_ = nullptr;
  QFontComboBox* font_ = nullptr;
  QComboBox* size_ = nullptr;
  std::string buffer_;
  bool loaded_ = false;
  int result_ = 0;
  int zoomSteps_ = 0;
};
