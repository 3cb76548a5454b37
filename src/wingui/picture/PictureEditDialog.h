// CDialImmagine: the picture edit dialog. The user crops, turns, mirrors, flips, fades and
// calibrates a picture of the right half wing; OK writes it to the caller's path and hands back
// the calibration points and the picture size. The picture page of the project wizard runs it
// through RunPictureEditDialog.
#pragma once
#include <QString>
#include <filesystem>
#include <functional>

#include "app/help/ContextHelp.h"
#include "wingui/picture/PictureEditor.h"

class QLabel;
class QPushButton;
class QSlider;
class CPictureWnd;

using picture::PictureEditResult;

namespace wingui {
// Runs the dialog modally. kind 0 titles it as the top picture (64077), anything else as the side
// picture (64076, what the project wizard passes). target is written only on a successful OK.
PictureEditResult RunPictureEditDialog(int kind, const std::filesystem::path& source,
                                       const std::filesystem::path& target, QWidget* parent);
}  // namespace wingui

// Tests replace the modal run (null restores it): a walk through the wizard can hand back a
// fixed result without a modal loop.
using PictureEditRunner =
    std::function<PictureEditResult(int, const std::filesystem::path&, const std::filesystem::path&, QWidget*)>;
namespace wingui {
void SetPictureEditRunner(PictureEditRunner runner);
}  // namespace wingui

class CDialImmagine : public CContextDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 131;

  // Loads source into the picture window; target is where OK writes.
  CDialImmagine(int kind, const std::filesystem::path& source, const std::filesystem::path& target,
                QWidget* parent = nullptr);

  CPictureWnd& PictureWindow() { return *picture_; }
  const PictureEditResult& Result() const { return result_; }
  QString PromptText() const;
  bool OkEnabled() const;

  // The prompt for the click mode; OK is enabled only while idle and calibrated.
  void UpdatePrompt();
  // OK: written and closed, or kept open with the reason shown.
  void OnOK();
  // Cancel and Esc: leave a click mode, ask before dropping a calibration, or close.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildButtons(QWidget* bar);
  void OnTransparencyReleased();

  std::filesystem::path target_;
  CPictureWnd* picture_ = nullptr;
  QSlider* transparency_ = nullptr;
  QLabel* prompt_ = nullptr;
  QPushButton* ok_ = nullptr;
  PictureEditResult result_;
  bool fitted_ = false;
};
