// Raster planes without the picture reader: the cutting rule of the tiles, their corners in the
// plane, the stretch of a tile to its texture, the tiles' vertex data and the free file name.
#include "preview3d/scene/PianoRaster.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

// Grey level of the tile vertices is the brightness times this (0.8 gives 204).
constexpr double kMaxColourChannel = 255.0;
constexpr int kAlphaBits = 24;
constexpr std::uint32_t kChannelMask = 0xFF;
// The tile material: white diffuse and ambient, grey highlight, white glow.
constexpr float kTileSpecular = 0.7f;
constexpr float kTilePower = 25.0f;

// Also works when q is below p, which CaricaImmagineXY relies on because it negates y and so can
// reverse the span.
double Lerp(double p, double q, double f) { return p + (q - p) * f; }

// Rounds up for positive a and b: 1024 over 1024 gives 1, 1025 gives 2. CutPicture rejects sizes
// of zero or less before calling it.
int Ceil(int a, int b) { return (a + b - 1) / b; }

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & kChannelMask; }

// Bilinear sample of the picture at (x, y) in pixel-centre coordinates, clamped to the region
// [x0, x1) x [r0, r1) (rows top-down) so neighbouring tiles never bleed into each other.
std::uint32_t Sample(const preview3d::RasterImage& p, double x, double y, int x0, int x1, int r0, int r1) {
  // The clamp needs a region at least one pixel wide and high; StretchTile returns before sampling
  // when the cut is empty. Coordinates are never negative afterwards, so the cast to int below
  // rounds down.
  x = std::clamp(x, static_cast<double>(x0), static_cast<double>(x1 - 1));
  y = std::clamp(y, static_cast<double>(r0), static_cast<double>(r1 - 1));
  const int xa = static_cast<int>(x), ya = static_cast<int>(y);
  // At does no bounds check, so the second column and row stop at the last ones of the region;
  // there both samples are the same pixel.
  const int xb = std::min(xa + 1, x1 - 1), yb = std::min(ya + 1, r1 - 1);
  const double fx = x - xa, fy = y - ya;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= kAlphaBits; shift += 8) {
    const double top = Channel(p.At(xa, ya), shift) * (1 - fx) + Channel(p.At(xb, ya), shift) * fx;
    const double bottom = Channel(p.At(xa, yb), shift) * (1 - fx) + Channel(p.At(xb, yb), shift) * fx;
    // Each channel is blended by itself, alpha included. The weights add up to 1, so the rounded
    // result stays within 0..255 and cannot spill into the next channel.
    out |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
  }
  return out;
}

}  // namespace

std::vector<preview3d::TileCut> preview3d::CutPicture(int width, int height) {
  std::vector<preview3d::TileCut> cuts;
  if (width <= 0 || height <= 0) return cuts;
  const int nx = Ceil(width, preview3d::kTileSide), ny = Ceil(height, preview3d::kTileSide);
  // Sizes are spread evenly instead of leaving a narrow last tile: a width of 2500 gives 3 columns
  // of about 833.3 pixels, not 1024, 1024 and 452.
  const double tw = static_cast<double>(width) / nx, th = static_cast<double>(height) / ny;
  for (int t = 0; t < ny; ++t)
    for (int c = 0; c < nx; ++c) {
      preview3d::TileCut cut;
      cut.row = t, cut.column = c;
      // A tile's end and its neighbour's start come from the same product, so the cuts neither
      // overlap nor leave a gap. For a width of 2500 the first two are 0..833 and 833..1666.
      cut.x0 = static_cast<int>(c * tw), cut.x1 = static_cast<int>((c + 1) * tw);
      cut.y0 = static_cast<int>(t * th), cut.y1 = static_cast<int>((t + 1) * th);
      // The plane fractions are exact shares, not the truncated pixel edges: the first of 3
      // columns spans one third of the plane though it shows 833 of 2500 pixels. Neighbours
      // compute equal fractions, so their quads meet.
      cut.fx0 = static_cast<double>(c) / nx, cut.fx1 = static_cast<double>(c + 1) / nx;
      cut.fy0 = static_cast<double>(t) / ny, cut.fy1 = static_cast<double>(t + 1) / ny;
      cuts.push_back(cut);
    }
  return cuts;
}

// Blends p1 and p2 along the two axes of the plane and takes the third coordinate from p1 alone;
// that of p2 is ignored. Fraction 0 of the second axis is the picture's bottom edge, so p1 is
// where its bottom left corner goes.
std::array<CPunto3D, 4> preview3d::TileCorners(const CPunto3D& p1, const CPunto3D& p2, int orientation,
                                               const preview3d::TileCut& cut) {
  std::array<CPunto3D, 4> corners{};
  // The quad's corners as (first-axis fraction, second-axis fraction): A, B, C, D.
  const double fa[4] = {cut.fx0, cut.fx1, cut.fx1, cut.fx0}, fb[4] = {cut.fy0, cut.fy0, cut.fy1, cut.fy1};
  for (int k = 0; k < 4; ++k) {
    switch (orientation) {
      case preview3d::kPlaneXY:
        corners[k] = {Lerp(p1.x, p2.x, fa[k]), Lerp(p1.y, p2.y, fb[k]), p1.z};
        break;
      case preview3d::kPlaneXZ:
        corners[k] = {Lerp(p1.x, p2.x, fa[k]), p1.y, Lerp(p1.z, p2.z, fb[k])};
        break;
      case preview3d::kPlaneYZ:
        corners[k] = {p1.x, Lerp(p1.y, p2.y, fa[k]), Lerp(p1.z, p2.z, fb[k])};
        break;
      default:
        break;
    }
  }
  return corners;
}

preview3d::RasterImage preview3d::StretchTile(const preview3d::RasterImage& picture, const preview3d::TileCut& cut) {
  preview3d::RasterImage tile;
  tile.width = tile.height = preview3d::kTileSide;
  tile.pixel.assign(static_cast<std::size_t>(preview3d::kTileSide) * preview3d::kTileSide, 0xFFFFFFFFu);  // white
  // An empty cut keeps the white fill, and Sample is never given an empty region.
  if (cut.x1 <= cut.x0 || cut.y1 <= cut.y0) return tile;
  // Rows of the cut counted from the bottom edge, as rows of the top-down picture.
  const int r0 = picture.height - cut.y1, r1 = picture.height - cut.y0;
  // Source pixels per texture pixel, at most 1 for cuts made by CutPicture, so a tile is enlarged
  // or copied, never shrunk.
  const double sx = static_cast<double>(cut.x1 - cut.x0) / preview3d::kTileSide;
  const double sy = static_cast<double>(r1 - r0) / preview3d::kTileSide;
  for (int y = 0; y < preview3d::kTileSide; ++y) {
    // The halves convert between pixel edges and pixel centres. With a scale of 1 they cancel and
    // pixels are copied unchanged. For a picture 1500 high, the bottom strip has r0 = 750 and a
    // scale of about 0.732, so y = 0 gives 749.87, which Sample clamps to 750.
    const double py = r0 + (y + 0.5) * sy - 0.5;
    for (int x = 0; x < preview3d::kTileSide; ++x)
      tile.pixel[static_cast<std::size_t>(y) * preview3d::kTileSide + x] =
          Sample(picture, cut.x0 + (x + 0.5) * sx - 0.5, py, cut.x0, cut.x1, r0, r1);
  }
  return tile;
}

// Only chooses a name and creates nothing, so a second call before the file is written returns the
// same path. The number goes before the last extension only: "a.tar.gz" becomes "a.tar1.gz".
std::filesystem::path NomeFileUnivoco(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return {};
  std::filesystem::path candidate = folder / name;
  if (!std::filesystem::exists(candidate, error)) return candidate;
  const std::filesystem::path named(name);
  const std::string base = named.stem().string(), extension = named.extension().string();
  for (long i = 1;; ++i) {
    candidate = folder / (base + std::to_string(i) + extension);
    if (!std::filesystem::exists(candidate, error)) return candidate;
  }
}

// Both triangles share the diagonal A-C and run round the quad in the same direction. Setting the
// count to 6 is what lets BuildVertices produce data.
void CTesseraRaster::ImpostaAngoli(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, const CPunto3D& d) {
  triangles_[0].v[0] = a, triangles_[0].v[1] = b, triangles_[0].v[2] = c;
  triangles_[1].v[0] = a, triangles_[1].v[1] = c, triangles_[1].v[2] = d;
  vertexCount_ = 6;
}

void CTesseraRaster::InizializzaMateriali() {
  material_ = preview3d::Material3D();
  material_.diffuse = material_.ambient = preview3d::ColourF{1.0f, 1.0f, 1.0f, 1.0f};
  material_.specular = preview3d::ColourF{kTileSpecular, kTileSpecular, kTileSpecular, 1.0f};
  material_.emissive = preview3d::ColourF{1.0f, 1.0f, 1.0f, 1.0f};
  material_.power = kTilePower;
}

std::uint32_t CTesseraRaster::VertexColour(int alpha) const {
  // The product is truncated, then masked to one byte, so a brightness above 1 would wrap round
  // instead of saturating. At 0.8 and alpha 128 the colour is 0x80CCCCCC.
  const auto grey = static_cast<std::uint32_t>(brightness_ * kMaxColourChannel) & kChannelMask;
  return (static_cast<std::uint32_t>(alpha) & kChannelMask) << kAlphaBits | grey << 16 | grey << 8 | grey;
}

void CTesseraRaster::BuildVertices(int alpha) {
  // Clearing comes before the check, so a tile without corners or picture ends up with no vertices
  // rather than old ones.
  vertices_.clear();
  if (vertexCount_ != 6 || image_ == nullptr) return;
  const std::uint32_t colour = VertexColour(alpha);
  // Texture v runs down the picture: the quad's bottom edge A-B shows the tile's bottom row.
  const float uv[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
  // The order must match the uv table above entry by entry: A, B, C, then A, C, D.
  const CPunto3D* corners[6] = {&triangles_[0].v[0], &triangles_[0].v[1], &triangles_[0].v[2],
                                &triangles_[1].v[0], &triangles_[1].v[1], &triangles_[1].v[2]};
  for (int i = 0; i < 6; ++i)
    vertices_.push_back({static_cast<float>(corners[i]->x), static_cast<float>(corners[i]->y),
                         static_cast<float>(corners[i]->z), colour, uv[i][0], uv[i][1]});
}

// Changes only vertices already built; the tile does not store alpha, so a later BuildVertices
// must be given it again.
void CTesseraRaster::ImpostaTrasparenza(int alpha) {
  const std::uint32_t colour = VertexColour(alpha);
  for (preview3d::TileVertex3D& v : vertices_) v.diffuse = colour;
}

// Corners, vertex count, picture and material stay, so BuildVertices can make the vertices again,
// with the initial brightness.
void CTesseraRaster::RilasciaOggettiDevice() {
  vertices_ = {};
  brightness_ = kInitialBrightness;
}

// The plane keeps ownership; the pointer is valid until RemoveAll or the next Tile call.
CTesseraRaster* CPianoRaster::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? tiles_[static_cast<std::size_t>(i)].get() : nullptr;
}

void CPianoRaster::Tile(const preview3d::RasterImage& picture, const CPunto3D& p1, const CPunto3D& p2,
                        int orientation) {
  // Old tiles go first, so a picture without pixels leaves the plane empty.
  RemoveAll();
  for (const preview3d::TileCut& cut : preview3d::CutPicture(picture.width, picture.height)) {
    auto tile = std::make_unique<CTesseraRaster>(scene_);
    tile->imageName_ = preview3d::kTileImageName;
    // The tile gets its own stretched copy, so the picture need not outlive this call. Each copy
    // takes 4 MB (1024 x 1024 x 4 bytes), however small the picture.
    tile->image_ = std::make_shared<const preview3d::RasterImage>(StretchTile(picture, cut));
    const std::array<CPunto3D, 4> c = TileCorners(p1, p2, orientation, cut);
    // Only the corners are set here. Materials and vertex data need their own calls,
    // InizializzaMateriali and BuildVertices, afterwards.
    tile->ImpostaAngoli(c[0], c[1], c[2], c[3]);
    tiles_.push_back(std::move(tile));
  }
}

// With q1 = (0, 0) and q2 = (100, 50), the picture's bottom edge lies at y = 0 and its top edge at
// y = -50.
bool CPianoRaster::CaricaImmagineXY(const std::filesystem::path& picture, const CPunto3D& q1, const CPunto3D& q2,
                                    double z) {
  return CaricaImmagine(picture, CPunto3D(q1.x, -q1.y, z), CPunto3D(q2.x, -q2.y, z), preview3d::kPlaneXY);
}

void CPianoRaster::InizializzaMateriali() {
  for (auto& tile : tiles_) tile->InizializzaMateriali();
}

void CPianoRaster::ImpostaTrasparenza(int alpha) {
  // Kept even when there are no tiles, so GetAlpha still reports the last value set.
  alpha_ = alpha;
  for (auto& tile : tiles_) tile->ImpostaTrasparenza(alpha);
}

void CPianoRaster::RilasciaOggettiDevice() {
  for (auto& tile : tiles_) tile->RilasciaOggettiDevice();
}
