// CListCtrlLayerFile and CListCtrlLayer: the layers manager's layer list and the category
// dialog's filter list, report lists whose clicks and in-place edits follow LayerFileRows and
// LayerFilterRows; the lists only add their pictures and the choosers' windows.
#pragma once
#include "app/lists/ListCtrlColonne.h"
#include "docwindows/layers/LayerFileRows.h"
#include "docwindows/layers/LayerFilterRows.h"

class CDialSelezionaColore;

class CListCtrlLayerFile : public CListCtrlColonne {
 public:
  explicit CListCtrlLayerFile(QWidget* parent = nullptr);

  docwindows::layers::LayerFileRows& Rows() { return rows_; }
  // The palette the colour swatches are painted from (may be null).
  const CDialSelezionaColore* palette = nullptr;

  void SetupColumns();
  // The pictures rebuilt, then the rows.
  void Fill(bool keepSelection);
  // Deselects every row, then selects, focuses and shows row.
  void SelectOnly(int row);
  bool StartEdit(int row, int column) override;
  bool EndEdit(bool commit) override;

 private:
  docwindows::layers::LayerFileRows rows_;
};

class CListCtrlLayer : public CListCtrlColonne {
 public:
  explicit CListCtrlLayer(QWidget* parent = nullptr);

  docwindows::layers::LayerFilterRows& Rows() { return rows_; }
  const CDialSelezionaColore* palette = nullptr;

  void SetupColumns();
  void Fill();
  bool StartEdit(int row, int column) override;
  bool EndEdit(bool commit) override;

 private:
  docwindows::layers::LayerFilterRows rows_;
};
