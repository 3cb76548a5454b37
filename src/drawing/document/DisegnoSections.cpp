// The sections a CAD and a CAM document stream share: the raster background (a TIFF file inside
// the stream, kept per drawing in a private temporary file when read) and the tail of symbols,
// work rectangle, named views, palette, lineweights, layer categories and view limits.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>

#include "drawing/document/Disegno.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/files/Folders.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRasterPiece = 100000;  // bytes copied at a time

// Writes bytes into a new file of a name no other drawing or program can predict or already
// hold (mkstemps creates it exclusively); "" when it cannot be made.
std::string WritePrivateTempFile(const std::string& bytes) {
  const fs::path folder = platform::DataFolderPath() / "Temp";
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string name = (folder / "rasterXXXXXX.tif").string();
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0) return {};
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, std::min(kRasterPiece, bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    fs::remove(name, ec);
    return {};
  }
  return name;
}

}  // namespace

DocumentRaster::DocumentRaster(DocumentRaster&& other) noexcept { *this = std::move(other); }

DocumentRaster& DocumentRaster::operator=(DocumentRaster&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  fileName = std::move(other.fileName);
  image = std::move(other.image);
  rect = other.rect;
  copyRect = other.copyRect;
  mapping = other.mapping;
  tint = other.tint;
  lastGrey = other.lastGrey;
  ownsFile = other.ownsFile;
  view = std::move(other.view);
  other.fileName.clear();
  other.ownsFile = false;
  return *this;
}

DocumentRaster::~DocumentRaster() { Clear(); }

void DocumentRaster::Clear() {
  if (ownsFile && !fileName.empty()) {
    std::error_code ec;
    fs::remove(fileName, ec);
  }
  ownsFile = false;
  fileName.clear();
  image.reset();
  rect.SetEmpty();
  copyRect.SetEmpty();
  tint = 0;
  lastGrey = -1;
  view = RasterBackgroundState{};
}

bool DocumentRaster::LoadPicture() {
  image.reset();
  view.faded.reset();  // a fade belongs to the picture it was made from
  view.isFaded = false;
  if (fileName.empty()) return false;
  auto loaded = platform::LoadImage(fileName);
  if (!loaded) return false;
  image = std::make_unique<platform::Image>(std::move(*loaded.image));
  copyRect = rect;
  return true;
}

void DocumentContent::ZoomExtents(CVessaCurves* container, CRettangolo& r) const {
  if (viewLimitsOn) {
    r = viewLimits;
    return;
  }
  const bool hasRaster = !raster.fileName.empty();
  if (container) {
    container->RecomputeExtents(false);
    const CRettangolo e = container->GetShownExtents();
    if (e.Width() > 1.0 && e.Height() > 1.0) {
      r = e;
      if (hasRaster) r.SetUnion(e, raster.rect);
      return;
    }
  }
  if (hasRaster) r = raster.rect;
}

void DocumentContent::WriteRaster(CFile& f) const {
  const bool has = !raster.fileName.empty() && raster.image && !raster.image->empty();
  WriteInt32(f, has ? 1 : 0);
  if (!has) return;
  CRettangolo r = raster.rect;
  r.Write(f);
  WriteUInt32(f, raster.tint);
  // Encoded in memory: no shared "raster.tif" that two drawings (or a backup and a save) could
  // overwrite under each other.
  std::string tiff, error;
  if (!platform::EncodeImage(*raster.image, platform::ImageFormat::Tiff, &tiff, &error)) tiff.clear();
  // A picture that cannot be encoded is stored with no bytes, never with a missing count that
  // would make the reader take the next section for the picture's length.
  WriteUInt32(f, static_cast<std::uint32_t>(tiff.size()));
  if (!tiff.empty()) f.Write(tiff.data(), tiff.size());
}

bool DocumentContent::ReadRaster(CFile& f) {
  raster.Clear();
  std::int32_t flag = 0;
  if (!ReadInt32(f, flag) || flag == 0) return true;
  CRettangolo r;
  std::uint32_t tint = 0, n = 0;
  if (!r.Read(f) || !ReadUInt32(f, tint) || !ReadUInt32(f, n)) return true;
  raster.rect = r;
  raster.copyRect = r;
  raster.tint = tint;
  // The picture ends where the data ends when the count claims more.
  const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, f.BytesLeft()));
  std::string bytes(take, '\0');
  const std::size_t got = take ? f.Read(bytes.data(), take) : 0;
  bytes.resize(got);
  if (bytes.empty()) return true;
  raster.fileName = WritePrivateTempFile(bytes);
  raster.ownsFile = !raster.fileName.empty();
  return true;
}

void DocumentContent::WriteTail(CFile& f) const {
  symbols->Write(f);
  CRettangolo work = workRect;
  work.Write(f);
  namedViews->Write(f);
  for (const std::uint32_t c : palette) WriteUInt32(f, c);
  lineweights->Write(f);
  layerCategories->Write(f);
  docio::WriteViewLimits(f, viewLimits, viewLimitsOn);
}

bool DocumentContent::ReadTail(CFile& f) {
  const auto readPalette = [&] {
    std::uint32_t read[256];
    for (auto& c : read)
      if (!ReadUInt32(f, c)) return false;
    std::copy(std::begin(read), std::end(read), palette);
    return true;
  };
  const std::function<bool()> sections[] = {
      [&] { return symbols->Read(f); },
      [&] { return workRect.Read(f) != 0; },
      [&] { return namedViews->Read(f); },
      readPalette,
      [&] { return lineweights->Read(f); },
      [&] { return layerCategories->Read(f); },
      [&] { return docio::ReadViewLimits(f, viewLimits, viewLimitsOn); },
  };
  for (const auto& read : sections) {
    // A stream may end before a section (the rest keep their values); a section that begins
    // must be read whole, for one that fails leaves the position inside its record and every
    // section after it would be read from the wrong bytes.
    if (f.BytesLeft() == 0) return true;
    if (!read()) return false;
  }
  return true;
}
