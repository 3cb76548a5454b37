// CDialCategoriaLayer: the "Category definition" dialog of the layers manager: the category's
// name, its auto-select switch, its filter lines in the filter list and a preview of the layers
// they select. It edits a copy of the category and hands it over only on OK.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "annotation/styles/layers/LayerCategories.h"
#include "app/help/ContextHelp.h"
#include "drawing/container/Layer.h"

class CDialSelezionaColore;
class CDialSpessoriLinea;
class CListCtrlLayer;
class CListCtrlLayerFile;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr int kTemplateCategoryDefinition = 475;
inline constexpr int kIdCategoryName = 1002;
inline constexpr int kIdCategoryAutoSelect = 1141;
inline constexpr int kIdFilterList = 1849;
inline constexpr int kIdAddFilter = 2081;
inline constexpr int kIdRemoveFilter = 2082;
inline constexpr int kIdFilterPreview = 1848;
inline constexpr int kIdFilteredCount = 1021;

namespace docwindows::layers {
// What the layers manager lends the category dialog.
struct CategorySources {
  CDialSelezionaColore* palette = nullptr;
  CDialSpessoriLinea* lineweights = nullptr;
  std::vector<std::string> fileNames;
  std::vector<std::string> linetypeNames;
  // Fills the preview list's table with the layers the category accepts (and readies the list).
  std::function<void(CListCtrlLayerFile& preview, const CLayerCategory& category)> fillPreview;
  int totalLayers = 0;
};
}  // namespace docwindows::layers

class CDialCategoriaLayer : public CContextDialog {
 public:
  // category is the caller's: it takes the edited copy only on OK. A new category starts with
  // one default filter line.
  CDialCategoriaLayer(CLayerCategory& category, bool newCategory, docwindows::layers::CategorySources sources,
                      QWidget* parent = nullptr);
  ~CDialCategoriaLayer() override;

  const CLayerCategory& Working() const { return working_; }
  CListCtrlLayer& Filters() const { return *filters_; }
  CListCtrlLayerFile& Preview() const { return *preview_; }
  QLabel& Count() const { return *count_; }
  QLineEdit& Name() const { return *name_; }
  QPushButton& RemoveButton() const { return *remove_; }
  QPushButton& AddButton() const { return *add_; }

  void accept() override;

 private:
  void RefreshButtons();
  void RefreshPreview();

  CLayerCategory& category_;
  CLayerCategory working_;
  docwindows::layers::CategorySources sources_;
  QLineEdit* name_ = nullptr;
  QCheckBox* autoSelect_ = nullptr;
  CListCtrlLayer* filters_ = nullptr;
  CListCtrlLayerFile* preview_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
};
