// CProgettoPageGen, the wizard's first page: the project's name and description and, for a new
// project on its first visit, the numbers its first planform is made from (half-wing length, root
// chord, panel count, wing tip). What it decides is GeneralPageLogic's.
#pragma once
#include <memory>

#include "wingui/wizard/GeneralPageLogic.h"
#include "wingui/wizard/WizardPage.h"

class CEditLengthPos;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wingui {

class CProgettoPageGen : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPageGen(QWidget* parent = nullptr);
  ~CProgettoPageGen() override;

  void Inizializza(CProjectSheet* sheet) override;
  void OnSetActive() override;
  void OnKillActive() override;
  // The controls' values into the project (only once the page has been shown).
  void LeggiValori();

  // The control of a template id (kId* of GeneralPageLogic.h), null for another id.
  QWidget* Control(int id) const;

 private:
  void ShowFields(const GeneralPageFields& fields);
  GeneralPageFields Fields() const;
  // The name or the description changed: the project asks to be saved, nothing is recomputed.
  void ChangedText();
  // The distance between the half wings changed: the later pages are recomputed too.
  void ChangedDistance();

  std::unique_ptr<GeneralPageLogic> logic_;  // made when the sheet takes the page
  QLineEdit* nome_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  CEditLengthPos* length_ = nullptr;
  CEditLengthPos* distance_ = nullptr;
  CEditLengthPos* chord_ = nullptr;
  QLineEdit* panels_ = nullptr;
  QCheckBox* wingTip_ = nullptr;
  CEditLengthPos* tipWidth_ = nullptr;
  QLabel* unit_[4] = {};
  QPushButton* stlSettings_ = nullptr;
  bool pronto_ = false;  // the controls hold the project's values: edits now are the user's
};

}  // namespace wingui
