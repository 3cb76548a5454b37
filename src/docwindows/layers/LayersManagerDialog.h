// CDialGestoreLayer: the modal "Layers manager" dialog over a drawing's layers and the layers of
// the drawings it references: the layer list (rename in the name cell, switches, current layer,
// colour, linetype and lineweight cells), the tree of layer groups and categories with its search
// box and category buttons, New Layer, Remove selected, the six switch pairs, the sort order and
// ".lay" files. Its rules are annotation's LayersManager; OK keeps every change, Cancel puts the
// layer table, the referenced drawings' layers, the categories, the palette and the lineweight
// and linetype tables back.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "annotation/dialogs/LayerReferenceCache.h"
#include "annotation/dialogs/LayersManager.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "app/help/ContextHelp.h"
#include "docwindows/layers/LayerFileRows.h"
#include "drawing/container/Layer.h"
#include "drawing/document/records/MioMemFile.h"

class CListCtrlLayerFile;
class CVessaCurves;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int kTemplateLayersManager = 330;
inline constexpr int kIdLayerList = 1848;
inline constexpr int kIdSortByName = 1487;
inline constexpr int kIdSortById = 1488;
inline constexpr int kIdNewLayer = 1001;
inline constexpr int kIdRemoveLayers = 1004;
inline constexpr int kIdSelectAllLayers = 1611;
inline constexpr int kIdUnselectAllLayers = 1610;
inline constexpr int kIdFirstSwitchButton = 1851;  // six pairs On / Off up to 1862
inline constexpr int kIdMakeCurrent = 1863;
inline constexpr int kIdCurrentLayerName = 1864;
inline constexpr int kIdLayerStatus = 1865;
inline constexpr int kIdSaveLayers = 1208;
inline constexpr int kIdLoadLayers = 1613;
inline constexpr int kIdLayerTree = 2077;
inline constexpr int kIdLayerSearch = 2080;
inline constexpr int kIdNewCategory = 1866;
inline constexpr int kIdEditCategory = 1867;
inline constexpr int kIdDeleteCategory = 1868;
inline constexpr int kIdSaveCategories = 1869;
inline constexpr int kIdLoadCategories = 1870;

// The tree nodes' data: the groups, and 100 + index for the categories.
inline constexpr int kNodeAllLayers = 1;
inline constexpr int kNodeCurrentDrawing = 2;
inline constexpr int kNodeXRef = 3;
inline constexpr int kNodeMultiFile = 4;
inline constexpr int kNodeFirstCategory = 100;

namespace docwindows::layers {
// What the opening window hands over besides the drawing; every part may stay empty.
struct LayersManagerInputs {
  CDialSpessoriLinea* lineweights = nullptr;
  CElencoCategorieLayer* categories = nullptr;
  // The drawings root references directly; references lists the references of any of them.
  const void* root = nullptr;
  annotation::ListReferencedDrawings references;
  // The additional drawings opened with the document.
  std::vector<annotation::ReferencedDrawing> multiFiles;
  // Opened from a CAM window: the linetype and lineweight cells cannot be changed.
  bool cam = false;
};
}  // namespace docwindows::layers

class CDialGestoreLayer : public CContextDialog {
 public:
  // drawing is borrowed for the dialog's life; palette (may be null) is the drawing's, which the
  // Select Color dialog runs on; linetypesFolder is the program-wide linetypes' folder.
  CDialGestoreLayer(CVessaCurves& drawing, CDialSelezionaColore* palette, const std::filesystem::path& linetypesFolder,
                    docwindows::layers::LayersManagerInputs inputs = {}, QWidget* parent = nullptr);
  ~CDialGestoreLayer() override;

  CListCtrlLayerFile& List() const { return *list_; }
  QTreeWidget& Tree() const { return *tree_; }
  QLineEdit& Search() const { return *search_; }
  QPushButton* Button(int id) const;
  QLabel& Status() const { return *status_; }
  const annotation::LayersManager& Manager() const { return *manager_; }
  const CLayerTable& Shown() const { return shown_; }
  // The drawing's layer index of a list row; -1 for an external row.
  int LayerOfRow(int row) const;
  // The list row of a layer name, or -1.
  int RowOf(const std::string& name) const;
  // Selects the row alone and acts on its cell as a click on it does.
  void OnCellClicked(int row, int column);
  // Runs the file dialogs' work on a chosen path.
  void SaveTo(const std::filesystem::path& path);
  void LoadFrom(const std::filesystem::path& path);
  // Opens the category definition dialog on a new category, or on the category at index.
  void NewCategory();
  void EditCategory(int index);
  void accept() override;
  void reject() override;

 private:
  // True when the category definition dialog ended with OK.
  bool RunCategoryDialog(int index, bool isNew);
  void CollectExternalLayers();
  void KeepExternalTable(CLayerTable& table);
  // The layers a node, a category and a search text select, copied into target.
  void BuildShown(CLayerTable& target, const CLayerCategory* category, const std::string& search) const;
  void PrepareList(CListCtrlLayerFile& list, CLayerTable& table);
  void Refresh();
  void BuildTree(int selectData);
  void UpdateStatus();
  // The timer's step: the current layer's name when the current index moved.
  void ShowCurrentName();
  std::vector<int> SelectedLayers() const;
  void ApplySwitch(int which, bool on);
  void ConnectButtons();
  QWidget* SwitchButtons();
  QWidget* CategoryButtons();
  const CLayerCategory* NodeCategory() const;

  CVessaCurves& drawing_;
  CDialSelezionaColore* palette_;
  std::filesystem::path linetypesFolder_;
  docwindows::layers::LayersManagerInputs inputs_;
  std::unique_ptr<annotation::LayersManager> manager_;
  // What Cancel puts back besides the layer table.
  std::unique_ptr<CElencoCategorieLayer> categoriesBefore_;
  std::unique_ptr<CDialSpessoriLinea> lineweightsBefore_;
  std::unique_ptr<CDialSelezionaColore> paletteBefore_;
  CMioMemFile linetypesBefore_;
  // The referenced and additional drawings' layer tables as they were: their switches change at
  // once, and Cancel puts them back too.
  std::vector<std::pair<CLayerTable*, std::unique_ptr<CMioMemFile>>> externalBefore_;
  CCacheRiferimenti xrefs_;
  CCacheRiferimenti multiFiles_;
  std::vector<std::string> fileNames_;
  std::vector<std::string> linetypeNames_;
  CLayerTable shown_;
  CLayerTable preview_;
  std::map<const QTreeWidgetItem*, std::string> nodeFiles_;
  CListCtrlLayerFile* list_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* current_ = nullptr;
  QRadioButton* byName_ = nullptr;
  int lastCurrent_ = -1;
};
