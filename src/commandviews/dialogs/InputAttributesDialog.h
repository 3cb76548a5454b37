// CDialInputAttributes: the modal "Input attribute values" dialog a block reference runs for its
// attributes: ten rows a page (a label, an edit filtered by the value type, a date picker for
// dates), page buttons, OK. Escape closes it storing nothing. The pages' logic is AttributePages.
#pragma once
#include <array>
#include <string>

#include "app/help/ContextHelp.h"
#include "commandviews/dialogs/AttributePages.h"

class CEditCharFilter;
class CVessaCurves;
class QDateEdit;
class QLabel;
class QPushButton;

inline constexpr int kTemplateInputAttributes = 463;
inline constexpr int kIdAttributesBlockName = 2037;
inline constexpr int kIdAttributesFirstLabel = 2063;  // row k: label 2063 + 3k, edit 2064 + 3k, date 2065 + 3k
inline constexpr int kIdAttributesPrevious = 2062;
inline constexpr int kIdAttributesNext = 1008;

class CDialInputAttributes : public CContextDialog {
 public:
  // attributes is borrowed for the dialog's life.
  CDialInputAttributes(const std::string& blockName, CVessaCurves& attributes, QWidget* parent = nullptr);

  const commands::AttributePages& Pages() const { return pages_; }
  QPushButton& PreviousButton() const { return *previous_; }
  QPushButton& NextButton() const { return *next_; }
  QLabel& RowLabel(int row) const { return *rows_[static_cast<std::size_t>(row)].label; }
  CEditCharFilter& RowEdit(int row) const { return *rows_[static_cast<std::size_t>(row)].edit; }
  QDateEdit& RowDate(int row) const { return *rows_[static_cast<std::size_t>(row)].date; }

  void accept() override;

 private:
  struct RowControls {
    QLabel* label = nullptr;
    CEditCharFilter* edit = nullptr;
    QDateEdit* date = nullptr;
    bool dateValid = false;  // the picker holds a date: the value read as one, or one the user picked
  };
  void ShowPage();
  void StorePage();
  void Turn(bool forward);

  commands::AttributePages pages_;
  std::array<RowControls, commands::kAttributeRowsPerPage> rows_;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
};

namespace commands {

// The block reference's question (installed at start-up): runs the dialog over the active window
// when an attribute needs input; Escape leaves every value as it was.
void AskAttributeValues(const std::string& blockName, CVessaCurves& attributes);

}  // namespace commands
