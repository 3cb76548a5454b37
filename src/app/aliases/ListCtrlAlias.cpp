// The command alias list's widget: the base list with the alias rules of AliasListLogic.
#include "app/aliases/ListCtrlAlias.h"

#include <QLineEdit>
#include <QValidator>

#include "platform/messages/Message.h"

namespace alias_list {

// Turns whatever is typed into capitals, as the alias is stored.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Rewrites the input in place, so "ab1" shows as "AB1", and accepts every text. Refusing an
  // alias is left to logic_.EndEdit when the edit ends.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace alias_list

// The logic works on the base list's model, which exists by then because the base is constructed
// first. The edit control is the validator's parent and deletes it.
CListCtrlAlias::CListCtrlAlias(const aliases::CommandCatalogue& catalogue, aliases::AliasMaps& maps, QWidget* parent)
    : CListCtrlColonne(parent), logic_(Model(), catalogue, maps) {
  EditControl()->setValidator(new alias_list::UpperCaseValidator(EditControl()));
}

void CListCtrlAlias::SetupColumns() {
  logic_.SetupColumns();
  SetEditable(true);
  Refresh();
}

void CListCtrlAlias::Fill(int type) {
  // Ends the open edit while its row still means the same command; after the refill that row
  // number may belong to another.
  EndEdit(true);
  logic_.Fill(type);
  Refresh();
}

bool CListCtrlAlias::StartEdit(int row, int column) {
  if (!logic_.CanEdit(row, column)) return false;
  // Starting again on the cell already being edited keeps the text typed so far.
  if (Model().IsEditing() && Model().EditRow() == row && Model().EditColumn() == column) return true;
  EndEdit(true);
  return CListCtrlColonne::StartEdit(row, column);
}

bool CListCtrlAlias::EndEdit(bool commit) {
  if (!Model().IsEditing()) return false;
  // Asked before the control is hidden, since hiding takes the focus away; the list then gets it
  // back only if the editor had it.
  const bool hadFocus = EditControl()->hasFocus();
  const aliases::AliasEditResult result = logic_.EndEdit(commit, EditControl()->text().toStdString());
  EditControl()->hide();
  Refresh();
  if (hadFocus) setFocus();
  // The message comes last, when the editor is already hidden and the list refreshed.
  if (result.refusal) {
    platform::ShowMessage(*result.refusal, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
  }
  return result.changed;
}
