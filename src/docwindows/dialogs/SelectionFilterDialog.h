// CDialFiltroSelezione: the modal "Selectable objects filtering :" dialog: one box per element
// kind (a box stands for all the types of its kind), Enable All and Disable All. On OK the result
// mask holds the checked kinds' bits, print areas always among them; Cancel leaves it as built.
#pragma once
#include <array>
#include <cstdint>

#include "annotation/dialogs/SelectionChoices.h"
#include "app/help/ContextHelp.h"

class QCheckBox;

inline constexpr int kTemplateSelectionFilter = 362;
inline constexpr int kIdFilterEnableAll = 1710;
inline constexpr int kIdFilterDisableAll = 1711;

class CDialFiltroSelezione : public CContextDialog {
 public:
  explicit CDialFiltroSelezione(std::uint32_t mask, QWidget* parent = nullptr);

  // The mask the dialog was built from; after OK, the result.
  std::uint32_t mask_;
  // The check flags, in the boxes' order (annotation::TypeFilterBoxes).
  std::array<int, annotation::kTypeFilterBoxes> checks_{};

  QCheckBox& Box(int index) const { return *boxes_[static_cast<std::size_t>(index)]; }
  void accept() override;

 private:
  void SetAll(bool on);

  std::array<QCheckBox*, annotation::kTypeFilterBoxes> boxes_{};
};
