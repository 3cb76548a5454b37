// CDialChooser: a caption-less drop-down list that opens exactly over a cell of a list control
// and returns the chosen text. The caller sets the choices, the screen rectangle to cover and the
// starting value, runs it, and on OK reads the value.
#pragma once
#include <string>
#include <vector>

#include <QRect>

#include "app/help/ContextHelp.h"

class QComboBox;

inline constexpr int kTemplateChooser = 476;
inline constexpr int kIdChooserCombo = 2084;

class CDialChooser : public CContextDialog {
 public:
  explicit CDialChooser(QWidget* parent = nullptr);

  // The caller's choices (borrowed; none adds nothing), the screen rectangle and the value.
  const std::vector<std::string>* choices_ = nullptr;
  QRect rect_;
  std::string value_;

  QComboBox& Combo() const { return *combo_; }
  // OK: the value is the combo's edit text.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QComboBox* combo_ = nullptr;
  bool placed_ = false;
};
