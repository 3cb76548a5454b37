// Stored record of the raster image payload, its picture (linked file or embedded bytes kept as
// read), the frame the element's curve is built from, and the list of missing linked pictures.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Transform.h"
#include "platform/files/RegularFile.h"

namespace {

constexpr double kZeroLength = 0.0000001;  // the drawing model's zero of lengths and angles

void SetAspectFromPicture(CRasterImageData& d) {
  if (d.HasPicture()) d.pixelAspect = double(d.image->width()) / double(d.image->height());
}

// Decodes the kept bytes in the type of the file name's extension (the content decides when the
// name is misleading). The bytes stay whatever happens: they are the picture the user gave.
void DecodeKeptBytes(CRasterImageData& d) {
  d.image.reset();
  if (d.pictureBytes.empty()) return;
  platform::ImageResult r = platform::DecodeImage(d.pictureBytes, platform::ImageFormatFromExtension(d.fileName));
  if (!r) {
    d.pictureError = r.error;
    return;
  }
  d.image = std::make_shared<const platform::Image>(std::move(*r.image));
}

// The bytes an embedded picture is written with: the kept ones, else the picture encoded in its
// name's type. A type that cannot be written (GIF, PCX, TGA, unknown) falls back to PNG, which the
// reader recognises by its signature: better than a picture that is lost on saving.
std::string EmbeddedBytes(const CRasterImageData& d) {
  if (!d.pictureBytes.empty()) return d.pictureBytes;
  if (!d.HasPicture()) return {};
  std::string bytes, error;
  if (platform::EncodeImage(*d.image, platform::ImageFormatFromExtension(d.fileName), &bytes, &error)) return bytes;
  if (platform::EncodeImage(*d.image, platform::ImageFormat::Png, &bytes, &error)) return bytes;
  return {};
}

}  // namespace

void CRasterImageData::Clear() {
  image.reset();
  pictureBytes.clear();
  pictureError.clear();
  pictureMissing = false;
  transform.SetIdentity();
}

void CRasterImageData::CopyFrom(const CRasterImageData& source) {
  Clear();
  insertion = source.insertion;
  width = source.width;
  height = source.height;
  angle = source.angle;
  fileName = source.fileName;
  embedded = source.embedded;
  reserved = source.reserved;
  image = source.image;
  pixelAspect = source.pixelAspect;
  transform = source.transform;
  pictureBytes = source.pictureBytes;
  pictureError = source.pictureError;
  pictureMissing = source.pictureMissing;
}

bool CRasterImageData::LoadPictureFile(const std::string& path) {
  fileName = path;
  image.reset();
  pictureBytes.clear();
  pictureError.clear();
  std::error_code ec;
  pictureMissing = path.empty() || !std::filesystem::exists(path, ec);
  if (pictureMissing) {
    pictureError = "Picture file not found: " + path;
    return false;
  }
  // A linked name may lead anywhere: only a regular file of bounded size is read (a device such
  // as /dev/zero or a pipe would read without end or wait for a writer).
  std::string reason;
  std::optional<std::string> bytes = platform::ReadRegularFile(path, platform::kMaxReadFileBytes, &reason);
  if (!bytes) {
    pictureError = "Cannot read the file '" + path + "': " + reason;
    return false;
  }
  pictureBytes = std::move(*bytes);
  DecodeKeptBytes(*this);
  SetAspectFromPicture(*this);
  return HasPicture();
}

void CRasterImageData::SetPicture(platform::Image picture) {
  pictureBytes.clear();
  pictureError.clear();
  pictureMissing = false;
  image = std::make_shared<const platform::Image>(std::move(picture));
  SetAspectFromPicture(*this);
}

int CRasterImageData::Write(CFile& f) const {
  WriteDouble(f, insertion.x);
  WriteDouble(f, insertion.y);
  WriteDouble(f, width);
  WriteDouble(f, height);
  WriteDouble(f, angle);
  ScriviStringaArchivio(f, fileName);
  WriteInt32(f, embedded);
  WriteInt32(f, reserved);
  if (embedded) WriteByteString(f, EmbeddedBytes(*this));
  transform.Write(f);
  return 1;
}

bool CRasterImageData::Read(CFile& f) {
  Clear();
  if (!ReadDouble(f, insertion.x) || !ReadDouble(f, insertion.y) || !ReadDouble(f, width) || !ReadDouble(f, height) ||
      !ReadDouble(f, angle) || !LeggiStringaArchivio(f, fileName) || !ReadInt32(f, embedded) || !ReadInt32(f, reserved))
    return false;
  insertion.flag = 1;
  if (embedded) {
    // The count is checked against the bytes left, never trusted for an allocation.
    if (!ReadByteString(f, pictureBytes, 0xFFFFFFFFu)) return false;
    DecodeKeptBytes(*this);
  } else if (!fileName.empty()) {
    // A linked file that is missing keeps the element (drawn as its frame) and its name, which
    // is written back as it was; the loader lists it for the user.
    // Its bytes are kept too: embedding it later then stores the file as it is.
    LoadPictureFile(fileName);
  }
  if (!transform.Read(f)) return false;
  SetAspectFromPicture(*this);
  return true;
}

int WriteRasterImageRecord(const CCadElement& element, CFile& f) {
  element.WritePath(f);
  const CRasterImageData* d = element.GetRasterImageData();
  if (!d) return CRasterImageData{}.Write(f);  // keeps the stream readable
  return d->Write(f);
}

int ReadRasterImageRecord(CCadElement& element, CFile& f) {
  VessaCurvePtr frame = CCadElement::ReadPath(f);
  // Without the frame path the reader cannot know where the payload starts.
  if (!frame) return CCadElement::kRecordBroken;
  CRasterImageData data;
  if (!data.Read(f)) return CCadElement::kRecordBroken;
  // The stored frame is the element's curve as it was saved; one that is not a usable path is
  // rebuilt from the placement.
  const bool usable = frame->kind == kVessaPath && VessaCurvePath(frame.get())->main.count >= 2;
  if (!element.SetGeometry(kTypeRasterImage, std::move(frame), PayloadBox<CRasterImageData>(std::move(data))))
    return CCadElement::kRecordBroken;
  if (!usable) element.UpdateImageFrame();
  return 1;
}

VessaPoint RasterImageWorldPoint(const CRasterImageData& d, double u, double v) {
  double x = (u - 0.5) * d.width, y = (0.5 - v) * d.height;
  if (std::fabs(d.angle) > kZeroLength) {
    const double c = std::cos(d.angle), s = std::sin(d.angle);
    const double rx = x * c - y * s;
    y = x * s + y * c;
    x = rx;
  }
  d.transform.TransformXY(x, y);
  return VessaPoint{x + d.insertion.x, y + d.insertion.y};
}

int CCadElement::UpdateImageFrame() {
  CRasterImageData* d = GetRasterImageData();
  if (!d) return 0;
  FreeGeometry();
  // A picture of no size still needs a frame that can be seen and picked.
  if (std::fabs(d->width) < kZeroLength) d->width = 10.0 * GetModelTolerance();
  if (std::fabs(d->height) < kZeroLength) d->height = 10.0 * GetModelTolerance();
  const double w = d->width / 2, h = d->height / 2;
  AddVertexXY(-w, h);
  AddVertexXY(w, h);
  AddVertexXY(w, -h);
  AddVertexXY(-w, -h);
  AddVertexXY(-w, h);
  if (std::fabs(d->angle) > kZeroLength) VessaCurveRotate(curve.get(), VessaPoint{0, 0}, d->angle);
  CMatrice2D placement = d->transform;
  placement.Translate(d->insertion.x, d->insertion.y);
  placement.TransformCurve(curve.get());
  SetModifiedFlag(true);
  InvalidateCaches();
  return 1;
}

std::vector<std::string> MissingRasterImageFiles(const CVessaCurves& container) {
  std::vector<std::string> missing;
  for (int i = 0; i < container.GetSize(); ++i) {
    const CCadElement* e = container.GetAt(i);
    const CRasterImageData* d = e && !e->IsErased() ? e->GetRasterImageData() : nullptr;
    if (!d || !d->pictureMissing || d->embedded) continue;
    if (std::find(missing.begin(), missing.end(), d->fileName) == missing.end()) missing.push_back(d->fileName);
  }
  return missing;
}
