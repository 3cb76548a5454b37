// CProgettoPageImage, the wizard's second page: sets or deletes the picture of the right half wing
// that lies under the wing plan, edited and calibrated in the picture edit dialog, and shows it
// with the plan in the read-only viewer. What it does to the project is PicturePageLogic's.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "wingui/picture/PicturePageLogic.h"
#include "wingui/wizard/WizardPage.h"

class CChildCadViewer;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

namespace wingui {

class CProgettoPageImage : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPageImage(QWidget* parent = nullptr);
  ~CProgettoPageImage() override;

  void Inizializza(CProjectSheet* sheet) override;
  void OnSetActive() override;

  // Set image: the open file dialog, then the picture edit dialog. Both can be replaced (tests):
  // chooseFile answers the chosen file or an empty path for Cancel.
  void SetPicture();
  void DeletePicture();
  std::function<std::filesystem::path()> chooseFile;
  PictureEditor editor;

  QWidget* Control(int id) const;
  CChildCadViewer* Viewer() const { return viewer_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::filesystem::path ChooseFileFromDialog();
  // Delete enabled and the information text shown by the picture flag.
  void AggiornaControlli();
  // The viewer over the frame with the plan and its picture, or hidden without a picture.
  void ShowViewer();

  std::unique_ptr<PicturePageLogic> logic_;  // made when the sheet takes the page
  QLabel* information_ = nullptr;
  QLabel* transparencyLabel_ = nullptr;
  QSlider* transparency_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* set_ = nullptr;
  QFrame* frame_ = nullptr;
  CChildCadViewer* viewer_ = nullptr;
};

}  // namespace wingui
