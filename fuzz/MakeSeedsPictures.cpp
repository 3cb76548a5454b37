// Seeds of the picture readers: one small picture with every colour and some alpha, encoded by
// the program for the formats it writes, and written byte by byte (GIF through giflib) for the
// read-only ones, in their common layouts.
#include <gif_lib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "MakeSeeds.h"
#include "platform/images/Image.h"

namespace seeds {
namespace {

constexpr int kWidth = 5;
constexpr int kHeight = 3;

// PCX header: 128 bytes; the fields this file sets, by offset.
constexpr std::size_t kPcxHeaderBytes = 128;
constexpr std::size_t kPcxWindowAt = 4;  // xmin, ymin, xmax, ymax, then dpi x and y (16-bit each)
constexpr std::size_t kPcxPlanesAt = 65;
constexpr std::size_t kPcxLineBytesAt = 66;  // then the palette kind (16-bit each)
constexpr char kPcxManufacturer = 10;
constexpr char kPcxVersionWithPalette = 5;
constexpr char kPcxPaletteMarker = 12;  // before the 256 RGB entries that follow the rows
constexpr std::uint8_t kPcxRunFlag = 0xC0;

// TGA header: 18 bytes.
constexpr std::size_t kTgaHeaderBytes = 18;
constexpr std::size_t kTgaKindAt = 2;
constexpr std::size_t kTgaSizeAt = 12;
constexpr std::size_t kTgaBitsAt = 16;
constexpr std::size_t kTgaDescriptorAt = 17;
constexpr char kTgaTrueColour = 2;
constexpr char kTgaTrueColourRle = 10;
constexpr char kTgaTopLeft = 0x20;
constexpr std::uint8_t kTgaRunPacket = 0x80;

platform::Rgba SampleColour(int x, int y) {
  return {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 120),
          static_cast<std::uint8_t>(255 - x * 50), static_cast<std::uint8_t>(x == 0 ? 128 : 255)};
}

platform::Image SamplePicture() {
  platform::Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, SampleColour(x, y));
  image.setDpi(96, 96);
  return image;
}

void PutLE16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Encoded(const char* target, const char* name, platform::ImageFormat format) {
  std::string bytes, error;
  if (!platform::EncodeImage(SamplePicture(), format, &bytes, &error)) throw std::runtime_error(error);
  Write(target, name, bytes);
}

int AppendGif(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
  return n;
}

// Four palette entries, index 3 transparent, interlaced or not.
std::string GifPicture(bool interlaced) {
  std::string out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &err);
  if (!gif) throw std::runtime_error("giflib cannot open a writer");
  EGifSetGifVersion(gif, true);
  GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  bool ok = EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK;
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 3};
  GifByteType extension[4];
  const std::size_t n = EGifGCBToExtension(&control, extension);
  ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, interlaced, nullptr) == GIF_OK;
  for (int y = 0; y < kHeight; ++y) {
    GifPixelType row[kWidth];
    for (int x = 0; x < kWidth; ++x) row[x] = static_cast<GifPixelType>((x + y) % 4);
    ok = ok && EGifPutLine(gif, row, kWidth) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok) throw std::runtime_error("giflib could not write the seed");
  return out;
}

// A 128-byte header; line length rounded up to an even count as the format asks.
std::string PcxHeader(int bits, int planes, bool coded) {
  std::string h(kPcxHeaderBytes, '\0');
  h[0] = kPcxManufacturer;
  h[1] = kPcxVersionWithPalette;
  h[2] = coded ? 1 : 0;
  h[3] = static_cast<char>(bits);
  std::string box;
  for (unsigned v : {0u, 0u, unsigned(kWidth - 1), unsigned(kHeight - 1), 96u, 96u}) PutLE16(box, v);
  h.replace(kPcxWindowAt, box.size(), box);
  h[kPcxPlanesAt] = static_cast<char>(planes);
  const int lineBytes = ((kWidth * bits + 7) / 8 + 1) & ~1;
  std::string line;
  PutLE16(line, static_cast<unsigned>(lineBytes));
  PutLE16(line, 1);  // palette information: colour
  h.replace(kPcxLineBytesAt, line.size(), line);
  return h;
}

// A data byte of a coded PCX row: values from 0xC0 up need a run of one to stand for themselves.
void PcxByte(std::string& s, std::uint8_t v, bool coded) {
  if (coded && v >= kPcxRunFlag) s.push_back(static_cast<char>(kPcxRunFlag | 1));
  s.push_back(static_cast<char>(v));
}

std::string PcxPicture(int planes, bool coded) {
  const int lineBytes = (kWidth + 1) & ~1;
  std::string s = PcxHeader(8, planes, coded);
  for (int y = 0; y < kHeight; ++y)
    for (int p = 0; p < planes; ++p)
      for (int x = 0; x < lineBytes; ++x) {
        const platform::Rgba c = SampleColour(x < kWidth ? x : 0, y);
        const std::uint8_t parts[4] = {c.r, c.g, c.b, c.a};
        PcxByte(s, planes == 1 ? static_cast<std::uint8_t>(x + y * kWidth) : parts[p], coded);
      }
  if (planes == 1) {
    s.push_back(kPcxPaletteMarker);
    for (int i = 0; i < 256; ++i) s += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
  }
  return s;
}

// True colour, raw (type 2, 24 bits, top-left origin) or run-length coded (type 10, 32 bits,
// bottom-left origin, with the footer of the newer form).
std::string TgaPicture(bool coded) {
  std::string s(kTgaHeaderBytes, '\0');
  s[kTgaKindAt] = coded ? kTgaTrueColourRle : kTgaTrueColour;
  std::string size;
  PutLE16(size, kWidth);
  PutLE16(size, kHeight);
  s.replace(kTgaSizeAt, size.size(), size);
  s[kTgaBitsAt] = coded ? 32 : 24;
  s[kTgaDescriptorAt] = coded ? 8 : kTgaTopLeft;  // alpha bits of the 32-bit form
  for (int y = 0; y < kHeight; ++y) {
    if (coded) {
      // One run of the row's first pixel, then a raw packet of the rest.
      const platform::Rgba c = SampleColour(0, y);
      s += {static_cast<char>(kTgaRunPacket | 1), static_cast<char>(c.b), static_cast<char>(c.g),
            static_cast<char>(c.r), static_cast<char>(c.a)};
      s.push_back(static_cast<char>(kWidth - 3));
      for (int x = 2; x < kWidth; ++x) {
        const platform::Rgba d = SampleColour(x, y);
        s += {static_cast<char>(d.b), static_cast<char>(d.g), static_cast<char>(d.r), static_cast<char>(d.a)};
      }
    } else {
      for (int x = 0; x < kWidth; ++x) {
        const platform::Rgba d = SampleColour(x, y);
        s += {static_cast<char>(d.b), static_cast<char>(d.g), static_cast<char>(d.r)};
      }
    }
  }
  if (coded) s += std::string(8, '\0') + std::string("TRUEVISION-XFILE.", 18);
  return s;
}

}  // namespace

void MakePictureSeeds() {
  Encoded("image_png", "rgba.png", platform::ImageFormat::Png);
  Encoded("image_jpeg", "rgb.jpg", platform::ImageFormat::Jpeg);
  Encoded("image_tiff", "rgba.tif", platform::ImageFormat::Tiff);
  Encoded("image_bmp", "rgba.bmp", platform::ImageFormat::Bmp);
  Encoded("image_jp2", "rgba.jp2", platform::ImageFormat::Jp2);
  Write("image_gif", "palette.gif", GifPicture(false));
  Write("image_gif", "interlaced.gif", GifPicture(true));
  Write("image_pcx", "palette-rle.pcx", PcxPicture(1, true));
  Write("image_pcx", "rgb-raw.pcx", PcxPicture(3, false));
  Write("image_pcx", "rgba-rle.pcx", PcxPicture(4, true));
  Write("image_tga", "rgb-raw.tga", TgaPicture(false));
  Write("image_tga", "rgba-rle.tga", TgaPicture(true));
}

}  // namespace seeds
