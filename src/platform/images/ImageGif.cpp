// GIF reading over giflib: the first frame, composed on the logical screen, with the
// transparent colour of its graphic control block. Records are read one by one (not slurped)
// so a forged frame size is refused before anything is allocated for it.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

// The densest LZW coding: a code is at least one bit wide and stands for at most as many pixels
// as the 4096-entry table allows, so a byte describes at most 8 x 4096 pixels.
constexpr MaxExpansion kLzwMostPixels{8 * 4096, 1};

struct GifSource {
  Bytes in;
  std::size_t pos = 0;
};

int OnGifRead(GifFileType* gif, GifByteType* buf, int size) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  if (size <= 0) return 0;
  const std::size_t n = std::min(std::size_t(size), src->in.size() - src->pos);
  std::memcpy(buf, src->in.data() + src->pos, n);
  src->pos += n;
  return int(n);
}

struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    int ignored = 0;
    if (gif) DGifCloseFile(gif, &ignored);
  }
};

bool Fail(std::string* error, const char* why) {
  *error = std::string("GIF: ") + why;
  return false;
}

bool FailCode(std::string* error, int code) {
  const char* text = GifErrorString(code);
  return Fail(error, text ? text : "corrupt file");
}

// Decodes the first frame a row at a time (de-interlaced) and paints each row straight onto the
// canvas: only one row of indices is ever held besides the picture.
bool PaintFrame(GifFileType* gif, const ColorMapObject& map, int transparent, Image* image, std::string* error) {
  const GifImageDesc& d = gif->Image;
  std::vector<GifPixelType> row(std::size_t(d.Width));
  auto paint_row = [&](int y) {
    if (DGifGetLine(gif, row.data(), d.Width) != GIF_OK) return false;
    for (int x = 0; x < d.Width; ++x) {
      const int index = row[std::size_t(x)];
      if (index == transparent) continue;
      // Indices past the table are a corrupt file's; show them black rather than read past it.
      const GifColorType c = index < map.ColorCount ? map.Colors[index] : GifColorType{0, 0, 0};
      image->setPixel(d.Left + x, d.Top + y, {c.Red, c.Green, c.Blue, 255});
    }
    return true;
  };
  if (d.Interlace) {
    // The four passes of an interlaced GIF: rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3...
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
        if (!paint_row(y)) return FailCode(error, gif->Error);
  } else {
    for (int y = 0; y < d.Height; ++y)
      if (!paint_row(y)) return FailCode(error, gif->Error);
  }
  return true;
}

}  // namespace

bool DecodeGif(Bytes in, Image* out, std::string* error) {
  GifSource source{in, 0};
  int code = 0;
  GifCloser file{DGifOpen(&source, OnGifRead, &code)};
  if (!file.gif) return FailCode(error, code);
  GifFileType* gif = file.gif;
  int transparent = NO_TRANSPARENT_COLOR;
  while (true) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return FailCode(error, gif->Error);
    if (type == TERMINATE_RECORD_TYPE) return Fail(error, "the file holds no picture");
    if (type == EXTENSION_RECORD_TYPE) {
      int ext_code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &ext_code, &block) != GIF_OK) return FailCode(error, gif->Error);
      if (ext_code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
      }
      while (block)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return FailCode(error, gif->Error);
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) != GIF_OK) return FailCode(error, gif->Error);
    break;
  }
  const GifImageDesc& d = gif->Image;
  if (d.Left < 0 || d.Top < 0 || d.Width <= 0 || d.Height <= 0) return Fail(error, "bad frame size");
  // The frame may overhang a too-small logical screen; grow the canvas to hold it.
  const std::uint64_t width =
      std::max<std::uint64_t>(std::uint64_t(std::max(gif->SWidth, 0)), std::uint64_t(d.Left) + std::uint64_t(d.Width));
  const std::uint64_t height =
      std::max<std::uint64_t>(std::uint64_t(std::max(gif->SHeight, 0)), std::uint64_t(d.Top) + std::uint64_t(d.Height));
  if (!CheckImageSize(width, height, "GIF", error)) return false;
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || map->ColorCount <= 0) return Fail(error, "no colour table");
  // The screen around the frame carries no data: the canvas must still be coverable by what is
  // left of the file, or a few bytes could make the reader clear a gigabyte.
  if (!CheckDataCovers(in.size() - source.pos, kLzwMostPixels, width * height, "GIF", error)) return false;
  // Uncovered screen stays transparent, as browsers show it (the background colour is ignored).
  Image image{int(width), int(height)};
  if (!PaintFrame(gif, *map, transparent, &image, error)) return false;
  *out = std::move(image);
  return true;
}

}  // namespace platform::image_codec
