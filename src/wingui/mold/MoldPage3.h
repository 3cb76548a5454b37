// CWizardMoldPage3, "Mold creation Wizard: optional reference holes setting": the list of the pin
// holes between the two mold halves, their typed settings, adding by values or by a click in the
// plan picture, removing, checking, the automatic layout along the mold's border, and on Next
// the holes drilled into copies of the halves. What the page decides is MoldHolesLogic's.
#pragma once
#include <memory>
#include <vector>

#include "wingui/mold/MoldHolesLogic.h"
#include "wingui/mold/MoldWizardPage.h"

class CChildCadViewer2;
class CDisegno;
class CEditIntegerPos;
class CEditLengthBase;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QTreeWidget;

namespace wingui {

// Template and control ids of the page.
inline constexpr int kIdPaginaStampi3 = 575;
inline constexpr int kIdListaFori = 1188;
inline constexpr int kIdControllaFori = 2409;
inline constexpr int kIdRimuoviSelezionati = 1066;
inline constexpr int kIdRimuoviTutti = 1067;
inline constexpr int kIdForoX = 2398;
inline constexpr int kIdForoY = 2399;
inline constexpr int kIdDiametroForo = 2402;
inline constexpr int kIdProfonditaA = 2400;
inline constexpr int kIdProfonditaB = 2401;
inline constexpr int kIdAggiungiForo = 1104;
inline constexpr int kIdApplicaSelezionato = 1105;
inline constexpr int kIdScegliForo = 1141;
inline constexpr int kIdForoSimmetrico = 1730;
inline constexpr int kIdNumeroFori = 2405;
inline constexpr int kIdDistanzaFori = 2406;
inline constexpr int kIdRiferimentoDistanza = 1770;
inline constexpr int kIdForiAutomatici = 2408;
inline constexpr int kIdCornicePicture = 1010;
inline constexpr int kIdPictureFori = 1000;

class CWizardMoldPage3 : public CMoldWizardPage {
 public:
  explicit CWizardMoldPage3(CWizardMoldSheet* sheet, QWidget* parent = nullptr);
  ~CWizardMoldPage3() override;

  void OnSetActive() override;
  void OnWizardBack() override;
  void OnKillActive() override;
  // Reads the values and drills the holes under the progress dialog; always moves on.
  bool OnWizardNext() override;

  // ---- The controls' handlers
  void OnHoleSelected();
  void OnCheckHoles();
  void OnRemoveSelected();
  void OnRemoveAll();
  void OnAddHole();
  void OnApplyToSelected();
  void OnPickHoles();
  void OnAutomaticHoles();
  // A click in the picture in pick mode: the clicked point becomes the position of a new hole.
  void OnPicturePicked();

  // The edits, check boxes and combo into the logic (the limits applied), and back.
  void ReadValues();
  void ShowValues();

  MoldHolesLogic& Logica() { return *logic_; }
  QTreeWidget* Lista() const { return list_; }
  QPushButton* Pulsante(int id) const;
  CEditLengthBase* EditLunghezza(int id) const;
  CEditIntegerPos* EditNumero() const { return count_; }
  QCheckBox* CheckScegli() const { return pick_; }
  QCheckBox* CheckSimmetrico() const { return symmetric_; }
  QComboBox* ComboRiferimento() const { return reference_; }
  CChildCadViewer2* Picture() const { return picture_; }
  CDisegno& Disegno() const { return *drawing_; }
  // Indexes of the selected rows, ascending.
  std::vector<int> Selezionati() const;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreaLista();
  QWidget* CreaImpostazioni();
  QWidget* CreaAutomatici();
  void Collega();
  void FillHoleList();
  void EnableButtons();
  void DrawPicture();
  void DopoModifica();  // the list refilled and the picture redrawn
  void SelezionaUltimo();
  void MostraAggiunto();  // after an add: the list refilled with the last hole selected

  std::unique_ptr<MoldHolesLogic> logic_;
  std::unique_ptr<CDisegno> drawing_;
  QTreeWidget* list_ = nullptr;
  QPushButton *check_ = nullptr, *removeSelected_ = nullptr, *removeAll_ = nullptr;
  QPushButton *add_ = nullptr, *applySelected_ = nullptr, *automatic_ = nullptr;
  CEditLengthBase *x_ = nullptr, *y_ = nullptr, *diameter_ = nullptr, *depthA_ = nullptr, *depthB_ = nullptr;
  CEditLengthBase* distance_ = nullptr;
  CEditIntegerPos* count_ = nullptr;
  QCheckBox *pick_ = nullptr, *symmetric_ = nullptr;
  QComboBox* reference_ = nullptr;
  QFrame* frame_ = nullptr;
  CChildCadViewer2* picture_ = nullptr;
  int listGuard_ = 0;  // 1 while the page itself fills or selects in the list
  bool inizializzata_ = false;
};

}  // namespace wingui
