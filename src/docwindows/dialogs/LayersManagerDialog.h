// CDialGestoreLayer: the modal "Layers manager" dialog over a drawing's layers: the layer list
// (rename in the name cell, switches, current layer, colour and linetype cells), New Layer,
// Remove selected, the six switch pairs, the sort order and ".lay" files. Its rules are
// annotation's LayersManager; OK keeps the table, Cancel puts it back as it was.
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "annotation/dialogs/LayersManager.h"
#include "app/help/ContextHelp.h"

class CDialSelezionaColore;
class CVessaCurves;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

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

// The list's columns.
enum LayerColumn { kColId, kColName, kColOn, kColAdd, kColLock, kColSelect, kColSnap, kColPrint, kColColour,
                   kColLinetype, kColLineweight, kColCount, kColFile, kLayerColumns };

class CDialGestoreLayer : public CContextDialog {
 public:
  // drawing is borrowed for the dialog's life; palette (may be null) is the drawing's, which the
  // Select Color dialog runs on; linetypesFolder is the program-wide linetypes' folder.
  CDialGestoreLayer(CVessaCurves& drawing, CDialSelezionaColore* palette, const std::filesystem::path& linetypesFolder,
                    QWidget* parent = nullptr);
  ~CDialGestoreLayer() override;

  QTableWidget& List() const { return *list_; }
  QPushButton* Button(int id) const;
  QLabel& Status() const { return *status_; }
  const annotation::LayersManager& Manager() const { return *manager_; }
  // The layer index of a list row.
  int LayerOfRow(int row) const;
  // Acts on a cell of a selected row as a click on it does.
  void OnCellClicked(int row, int column);
  // Runs the file dialogs' work on a chosen path.
  void SaveTo(const std::filesystem::path& path);
  void LoadFrom(const std::filesystem::path& path);
  void reject() override;

 private:
  void Fill();
  void UpdateStatus();
  void OnRenamed(int row);
  std::vector<int> SelectedLayers() const;
  void ConnectButtons();
  QWidget* SwitchButtons();

  CVessaCurves& drawing_;
  CDialSelezionaColore* palette_;
  std::filesystem::path linetypesFolder_;
  std::unique_ptr<annotation::LayersManager> manager_;
  std::vector<int> rows_;  // layer index of each list row
  QTableWidget* list_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* current_ = nullptr;
  QRadioButton* byName_ = nullptr;
  bool filling_ = false;
};
