// The "Airfoil preview" window of the airfoil archive: one archive airfoil drawn large with its
// name, note and six lines of figures. An airfoil that does not load shows empty texts and a
// white area.
#pragma once
#include <array>
#include <string>

#include <QDialog>

class CAirfoilArchive;
class QLabel;
class QLineEdit;

namespace wingui {

class AirfoilOutlineView;

class CDialAnteprimaProfilo : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 133;
  // Loads the airfoil of that name, whole, from the archive (not owned; null or closed: nothing
  // loads).
  CDialAnteprimaProfilo(const std::string& name, CAirfoilArchive* archive, QWidget* parent = nullptr);

  // The loaded airfoil's archive id, -1 when it did not load.
  int AirfoilId() const { return id_; }
  QLabel* Riga(int i) const { return lines_[i]; }
  QLineEdit* EditNome() const { return name_; }
  QLineEdit* EditNote() const { return note_; }
  AirfoilOutlineView* Disegno() const { return drawing_; }

 private:
  int id_ = -1;
  std::array<QLabel*, 6> lines_{};
  QLineEdit* name_ = nullptr;
  QLineEdit* note_ = nullptr;
  AirfoilOutlineView* drawing_ = nullptr;
};

}  // namespace wingui
