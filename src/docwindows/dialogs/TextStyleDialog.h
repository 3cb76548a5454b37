// CDialStileTesto: the modal "Text style" dialog on one text style: name, font, font style,
// height, the two mirror effects, width factor and oblique angle, with a live preview drawn
// through the render context. It edits a copy and hands it to the caller's style only on OK, so
// Cancel leaves the style as it was. The rules are annotation's TextStyleEdit.
#pragma once
#include <string>

#include "annotation/dialogs/TextStyleEdit.h"
#include "app/help/ContextHelp.h"

class CComboBoxSuper;
class CEditNumber;
class CEditNumberPos;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;

inline constexpr int kTemplateTextStyle = 364;
inline constexpr int kIdTextStyleName = 1002;
inline constexpr int kIdTextStyleFont = 1895;
inline constexpr int kIdTextStyleFontStyle = 1896;
inline constexpr int kIdTextStyleHeight = 1897;
inline constexpr int kIdTextStyleUpsideDown = 1141;
inline constexpr int kIdTextStyleBackwards = 1142;
inline constexpr int kIdTextStyleWidth = 1898;
inline constexpr int kIdTextStyleOblique = 1899;
inline constexpr int kIdTextStylePreviewText = 1900;
inline constexpr int kIdTextStyleUpdatePreview = 1003;
inline constexpr int kIdTextStylePreview = 1010;

class CDialStileTesto : public CContextDialog {
 public:
  // style is the caller's; it changes only when the dialog closes with OK. The second value is
  // kept for callers and never read.
  CDialStileTesto(CStileTesto& style, int unused, QWidget* parent = nullptr);

  // The copy the controls and the preview work on.
  const CStileTesto& Edited() const { return edited_; }
  QLineEdit& NameEdit() const { return *name_; }
  CComboBoxSuper& FontCombo() const { return *font_; }
  QComboBox& FontStyleCombo() const { return *fontStyle_; }
  CEditNumberPos& HeightEdit() const { return *height_; }
  CEditNumberPos& WidthEdit() const { return *width_; }
  CEditNumber& ObliqueEdit() const { return *oblique_; }
  QCheckBox& Backwards() const { return *backwards_; }
  QCheckBox& UpsideDown() const { return *upsideDown_; }
  QFrame& PreviewFrame() const { return *preview_; }

  // Copies the controls into the edited copy.
  void ApplyControls();
  void OnUpdatePreview();
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillFontNames();
  void FillFontStyles();
  void PaintPreview();

  CStileTesto& style_;
  CStileTesto edited_;
  std::string nameAtOpening_;
  QLineEdit* name_ = nullptr;
  CComboBoxSuper* font_ = nullptr;
  QComboBox* fontStyle_ = nullptr;
  CEditNumberPos* height_ = nullptr;
  CEditNumberPos* width_ = nullptr;
  CEditNumber* oblique_ = nullptr;
  QCheckBox* backwards_ = nullptr;
  QCheckBox* upsideDown_ = nullptr;
  QLineEdit* previewText_ = nullptr;
  QFrame* preview_ = nullptr;
};
