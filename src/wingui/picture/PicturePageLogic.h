// What the wizard's picture page does to the project, without a window: setting a picture through
// the picture edit dialog (a missing file is reported with its quoted path; a calibration without
// a scale is no picture), deleting it, and which of its controls show.
#pragma once
#include <filesystem>
#include <functional>

#include "wing/project/Progetto.h"

namespace wingui {

// Control ids of the picture page (its template's).
inline constexpr int kIdSetPicture = 1003;
inline constexpr int kIdDeletePicture = 1004;
inline constexpr int kIdTransparency = 1008;
inline constexpr int kIdTransparencyLabel = 1011;
inline constexpr int kIdCornice = 1010;
inline constexpr int kIdInformation = 1196;
// The transparency slider: its range, and its start (also its one tick).
inline constexpr int kMaxTransparency = 255;
inline constexpr int kInitialTransparency = 128;
// The picture edit dialog's mode when the project wizard runs it: the wing plan is seen from
// above, so the dialog is titled as a top picture (mode 0; any other mode is a side picture).
inline constexpr int kProjectEditorMode = 0;

// What the picture edit dialog hands back: picture pixels, y downwards.
struct PictureEditorOutcome {
  bool accepted = false;  // OK, and the target picture was written
  wing::PuntoPixel point1, point2;
  wing::PuntoPixel sizes;  // width and height of the written picture
};
// Runs the picture edit dialog modally on source, writing the edited picture to target on OK.
using PictureEditor = std::function<PictureEditorOutcome(int mode, const std::filesystem::path& source,
                                                         const std::filesystem::path& target)>;

enum class SetPictureOutcome {
  MissingFile,   // reported; nothing changed
  Annullato,     // the dialog was cancelled; nothing changed
  PictureSet,    // the project has the new picture, calibrated
  WithoutScale,  // the dialog gave points on one vertical line: reported, no picture now
};

class PicturePageLogic {
 public:
  explicit PicturePageLogic(CProgetto& project);

  // The page's picture flag: a picture whose calibration has a scale.
  bool HasPicture() const;
  // The transparency label and slider show only while the project drawing holds a raster picture.
  bool ShowTransparency() const;

  // Set image with the file the user chose: a file that is not there gives "Impossible to open
  // file  'path'"; else the editor runs from it onto the working "View.gif" and, on OK, the
  // project takes its points and size, recalibrates, rebuilds the raster and redraws the plan.
  SetPictureOutcome SetPicture(const std::filesystem::path& chosen, const PictureEditor& editor);
  // Delete image: the working picture goes, calibration and raster are reset; nothing is asked.
  void DeletePicture();

 private:
  void RemovePicture();

  CProgetto& project_;
};

}  // namespace wingui
