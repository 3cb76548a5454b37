// CImpostazioniStampaAvanzate: "Advanced settings for printing :", the tiling of raster printouts
// (horizontal and vertical overlap, fanfold) kept in the per-user INI section "TilingSetting".
// Every document holds one; printing itself takes its overlaps from the print area.
#pragma once
#include <QString>

#include <string>

#include "app/help/ContextHelp.h"

class CEditLength;
class CFileIni;
class QCheckBox;
class QLabel;

namespace print {

inline constexpr int kAdvancedPrintTemplate = 280;

// The section's three keys with their defaults.
struct TilingSettings {
  int continuousSheet = 0;              // "FoglioContinuo"
  double overlapX = 10, overlapY = 10;  // "SovrappX", "SovrappY", mm
  void Load(CFileIni& ini);
  void Save(CFileIni& ini) const;
};

}  // namespace print

class CImpostazioniStampaAvanzate : public CContextDialog {
 public:
  // Reads "TilingSetting" of the per-user settings file.
  explicit CImpostazioniStampaAvanzate(QWidget* parent = nullptr);
  const print::TilingSettings& Settings() const { return settings_; }
  // Shows the overlaps in the current unit with 3 decimals.
  void OnInitDialog();
  // Reads the controls back (millimetres) and writes the three keys.
  void accept() override;

 private:
  print::TilingSettings settings_;
  std::string unitName_;
  CEditLength* overlapX_ = nullptr;
  CEditLength* overlapY_ = nullptr;
  QCheckBox* fanfold_ = nullptr;
  QLabel* unitX_ = nullptr;
  QLabel* unitY_ = nullptr;
  QString shownX_, shownY_;  // the overlaps as shown
};
