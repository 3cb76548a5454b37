// The picture page's actions on the project (see PicturePageLogic.h).
#include "wingui/picture/PicturePageLogic.h"

#include <system_error>

#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace wingui {

namespace {

// No selected panel when the plan is drawn under the picture.
constexpr int kNoPanel = -1;

// The two points must differ in x: their distance is the span's length in pixels.
bool HaScala(const wing::PuntoPixel& a, const wing::PuntoPixel& b) { return a.x != b.x; }

}  // namespace

PicturePageLogic::PicturePageLogic(CProgetto& project) : project_(project) {}

bool PicturePageLogic::HasPicture() const {
  return project_.EsisteImmagine != 0 && HaScala(project_.Punto1ImmaginePixel, project_.Punto2ImmaginePixel);
}

bool PicturePageLogic::ShowTransparency() const {
  return project_.Disegno && project_.Disegno->Content().raster.image != nullptr;
}

SetPictureOutcome PicturePageLogic::SetPicture(const fs::path& chosen, const PictureEditor& editor) {
  std::error_code ec;
  if (!fs::is_regular_file(chosen, ec)) {
    platform::ShowMessage(platform::LoadString(platform::kStrImpossibleToOpen) + " '" + chosen.string() + "'",
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return SetPictureOutcome::MissingFile;
  }
  const PictureEditorOutcome result = editor(kProjectEditorMode, chosen, project_.FileImmagine(1));
  if (!result.accepted) return SetPictureOutcome::Annullato;
  if (!HaScala(result.point1, result.point2)) {
    // The dialog has already replaced the working picture, so the old one cannot come back; the
    // new one goes too, or saving would copy a picture that the project says it has not.
    DeletePicture();
    platform::ShowMessage(platform::kStrPictureCalibrationSameX, platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    return SetPictureOutcome::WithoutScale;
  }
  project_.Punto1ImmaginePixel = result.point1;
  project_.Punto2ImmaginePixel = result.point2;
  project_.SizeImmaginePixel = result.sizes;
  project_.EsisteImmagine = 1;
  project_.AggiornaCalibrazione();
  project_.AggiornaSfondo();
  project_.DisegnaPianta(kNoPanel, nullptr);
  project_.Modificato = 1;
  return SetPictureOutcome::PictureSet;
}

void PicturePageLogic::DeletePicture() {
  std::error_code ignored;  // a working picture already gone is what Delete wants
  fs::remove(project_.FileImmagine(1), ignored);
  RemovePicture();
}

void PicturePageLogic::RemovePicture() {
  project_.EsisteImmagine = 0;
  project_.AggiornaCalibrazione();
  project_.AggiornaSfondo();
  project_.DisegnaPianta(kNoPanel, nullptr);
  project_.Modificato = 1;
}

}  // namespace wingui
