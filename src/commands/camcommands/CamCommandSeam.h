// What the CAM view's toolpath and bridge commands ask of the CAM view: its CAM drawing, the
// add-bridges and toolpath dialogs it keeps for its life, and its toolpath tree; with the view's
// values these commands keep from one entry to the next. The CAM view's host gives it; tests fake it.
#pragma once
#include <cstdint>

#include "cam/dialogs/BridgeForms.h"

class CDisegnoCam;
class CToolpathParam;

namespace commands::camcommands {

// The selection type filters (bit t-1 for element type t) of these commands.
inline constexpr std::uint32_t kRegionsFilter = 0x800;
inline constexpr std::uint32_t kVectorsFilter = 0x829;  // regions, lines, arcs and polylines
inline constexpr std::uint32_t kEveryTypeFilter = 0xFFFFFFFFu;
// The end of a dialog with its Select button.
inline constexpr int kDialogSelect = 2030;
// The ends of a dialog besides kDialogSelect.
inline constexpr int kDialogCancel = 0;
inline constexpr int kDialogOk = 1;

class CamCommandSeam {
 public:
  virtual ~CamCommandSeam() = default;

  // The view's CAM drawing; null when it has none.
  virtual CDisegnoCam* Drawing() = 0;

  // ---- The add-bridges dialog: its values (lengths in drawing units) and one run of it over the
  // drawing's container; kDialogOk, kDialogCancel or kDialogSelect.
  virtual cam::AddBridgesValues& AddBridgesValues() = 0;
  virtual int RunAddBridgesDialog() = 0;

  // ---- The toolpath dialog of the kind (kToolpathProfiling or kToolpathAlongVector): its
  // toolpath record, the defaults of a new toolpath and one run of it (kDialogOk, kDialogCancel
  // or kDialogSelect; OK leaves the selected elements in the record).
  virtual CToolpathParam& DialogToolpath(int kind) = 0;
  virtual void SetDialogDefaults(int kind) = 0;
  virtual int RunToolpathDialog(int kind) = 0;

  // ---- The toolpath tree: the index of the selected toolpath (-1 for none) and its refill with
  // the toolpath of index select selected (-1 for none).
  virtual int SelectedToolpath() = 0;
  virtual void FillTree(int select) = 0;

  // ---- The view's values of these commands
  std::uint32_t bridgesFilter = kEveryTypeFilter;  // in force when ADD_BRIDGES began
  std::int32_t modifiedToolpathId = -1;            // the toolpath MOD_TP edits
};

}  // namespace commands::camcommands
