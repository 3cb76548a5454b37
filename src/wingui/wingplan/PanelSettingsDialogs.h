// The two small settings dialogs: "Customize how to apply Panel settings" (the four apply rules
// the wing plan page passes to the panel operations) and the DXF output optimisations of the wing
// panel export. Both read the per-user settings file when made and write it on OK only.
#pragma once
#include <QDialog>
#include <array>

#include "wingui/wingplan/PanelSettings.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class CEditLength;

namespace wingui {

class CDialPanelSettings : public QDialog {
  Q_OBJECT

 public:
  // Reads the four rules from the per-user settings file.
  explicit CDialPanelSettings(QWidget* parent = nullptr);

  // The rules the page passes on; they change only on OK.
  const PanelRules& Rules() const { return rules_; }
  // The radio button of group (0 length, 1 LE, 2 chord, 3 TE) and value.
  QRadioButton* Radio(int group, int value) const;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PanelRules rules_;
  std::array<QButtonGroup*, 4> groups_{};
};

class CDialDxfOptimizations : public QDialog {
  Q_OBJECT

 public:
  // Reads the three keys and the unit name.
  explicit CDialDxfOptimizations(QWidget* parent = nullptr);

  const DxfOptions& Opzioni() const { return options_; }
  QRadioButton* Radio(int type) const;
  CEditLength* EditArcs() const { return arcs_; }
  CEditLength* EditVertices() const { return vertices_; }

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AggiornaControlli();

  DxfOptions options_;
  QButtonGroup* types_ = nullptr;
  CEditLength* arcs_ = nullptr;
  CEditLength* vertices_ = nullptr;
  std::array<QLabel*, 2> units_{};
};

}  // namespace wingui
