// CDialPlugMolds, "Create Plug or Molds for the selected Project": three buttons write the STL
// file of the plug of the right half wing, the left half wing or the full wing through the plug
// export, a fourth starts the mold wizard. Also the save question of every plug export (the Qt
// file dialog, replaceable for tests) and the Projects dialog's way into this dialog.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "app/help/ContextHelp.h"
#include "wing/plug/PlugExport.h"

class CProgetto;
class QPushButton;

namespace wingui {

inline constexpr int kTemplatePlugMolds = 205;
inline constexpr int kIdPlugRight = 1762;
inline constexpr int kIdPlugLeft = 1763;
inline constexpr int kIdPlugWhole = 1764;
inline constexpr int kIdMoldWizard = 1765;

// The save question of a plug export: proposed file name in, chosen path out (empty: Cancel).
using AskStlFile = std::function<std::filesystem::path(QWidget* parent, const std::string& proposed)>;
// Replaces the save question for the whole program (tests); null restores the file dialog. Returns
// the previous one.
AskStlFile SetAskFileStl(AskStlFile ask);
// The plug export's questions over parent: the installed save question and the wait cursor.
wing::StlQuestions StlWindowQuestions(QWidget* parent);
// The title of the STL save dialog: it names the unit the file is written in (the program's unit).
QString StlSaveCaption();
// The plug export of a type as the buttons run it, in the user's unit.
wing::StlOutcome ExportWingStlFrom(QWidget* parent, const CProgetto& project, int type);

class CDialPlugMolds : public CContextDialog {
  Q_OBJECT

 public:
  // The project is not owned; the caller keeps it alive while the dialog runs.
  CDialPlugMolds(CProgetto* project, QWidget* parent = nullptr);

  QPushButton* ButtonWithId(int id) const;
  // The result of the last plug export (tests).
  wing::StlOutcome LastOutcome() const { return last_; }

 private:
  void Export(int type);

  CProgetto* project_;
  wing::StlOutcome last_ = wing::StlOutcome::Cancelled;
};

// The Projects dialog's Create Plug or Molds: loads the project of that name, validates and
// recomputes every wizard page (their refusals shown) and, when all pass, runs the dialog
// modally over parent.
void OpenPlugMolds(const std::string& name, QWidget* parent);

}  // namespace wingui
