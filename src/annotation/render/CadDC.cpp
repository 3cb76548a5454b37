// The render context's pass, caches and transforms: Begin and End, the pen, the two brushes and
// the font that are handed to the canvas only when they change, and the pixel-space transforms for
// the view rotation, texts and placed objects.
#include "annotation/render/CadDC.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "annotation/styles/lines/Lineweights.h"
#include "drawing/text/TextData.h"
#include "kernel/Tolerance.h"
#include "platform/fonts/Fonts.h"

using namespace annotation;

namespace {

// GDI's cosmetic dash patterns, in device pixels.
const std::vector<double> kDashPattern{18, 6};
const std::vector<double> kDashDotPattern{9, 6, 3, 6};
const std::vector<double> kDashDotDotPattern{9, 3, 3, 3, 3, 3};
// Font weights of the text styles: heavy for the bold kinds, normal otherwise.
constexpr int kBoldWeight = 900;
constexpr int kNormalWeight = 400;

platform::CanvasTransform ToCanvas(const CMatrice2D& m) {
  // CMatrice2D maps column vectors (x' = m00 x + m01 y + m02); the canvas takes row vectors.
  return platform::CanvasTransform{m.m00, m.m10, m.m01, m.m11, m.m02, m.m12};
}

bool SameFace(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

CCadDC::CCadDC() = default;
CCadDC::~CCadDC() = default;

void CCadDC::UpdateContrastColours() {
  m_bSfondoScuro = IsDarkBackground(m_crSfondo) ? 1 : 0;
  m_crContrasto = m_bSfondoScuro ? kWhite : kBlack;
  m_crInverso = m_bSfondoScuro ? (~m_crSfondo & 0x00FFFFFFu) : m_crSfondo;
}

void CCadDC::Begin(platform::Canvas& canvas, const CScalaVideo& mapping, std::int32_t fixedColour) {
  m_pDC = &canvas;
  mapping_ = mapping;
  m_pScala = &mapping_;
  overrideColour = fixedColour;
  (void)Begin();
}

int CCadDC::Begin() {
  if (m_bIniziato || !m_pDC || !m_pScala) return 0;
  const CScalaVideo mapping = *m_pScala;
  RenderContext::Begin(*m_pDC, mapping, kNoColour);
  m_pScala = &mapping_;
  m_bIniziato = 1;
  printing = IsPrinting();  // the drawing model's own routines read the base context's flag
  UpdateContrastColours();
  passPalette_ = m_pPalette ? m_pPalette->Entries().data() : lentPalette_ ? lentPalette_ : GetCurrentPalette();
  if (m_pPalette) m_pPalette->SetBlackWhite(m_bSfondoScuro != 0);
  layers_ = nullptr;  // the container lends its table while it draws
  m_nStilePenna = m_nSpessorePenna = m_crPenna = -1;
  SetPen(kPenSolid, 0, kBlack);
  m_crLineaCostruzione = options.constructionLineColour;
  if (m_pSpessori && !m_pSpessori->applyOnScreen) m_nSpessoreForzato = 0;
  m_pTipoLineaCorrente = nullptr;
  m_nColoreCorrente = 0;
  m_pTratteggioCorrente = nullptr;
  blockAttributes = BlockAttributes{false, kColourBlackWhite, kLinetypeSolid, 0, nullptr};
  m_crPennello1 = m_crPennello2 = -1;
  currentBrush_ = 0;
  if (m_pRettClip) canvas_->SetClipRect(*m_pRettClip);
  ApplyWorldTransform();
  return 1;
}

void CCadDC::End() {
  if (canvas_) canvas_->SetWorldTransform(platform::CanvasTransform{});
  RenderContext::End();
  m_nStilePenna = m_nSpessorePenna = m_crPenna = -1;
  m_pTipoLineaCorrente = nullptr;
  m_nColoreCorrente = 0;
  m_crPennello1 = m_crPennello2 = -1;
  currentBrush_ = 0;
  fontMade_ = false;
  m_lf = platform::Font{};
  fontFace_.clear();
  m_bIniziato = 0;
}

platform::Pen CCadDC::MakeCanvasPen(int style, int widthPixels, ColourRef colour) {
  const platform::Rgba rgba = ColourRefToRgba(colour);
  switch (style) {
    case kPenNull:
      return platform::Pen::None();
    case kPenDot:
      return platform::Pen::Dotted(rgba);
    default:
      break;
  }
  platform::Pen pen = platform::Pen::Solid(rgba, widthPixels > 0 ? widthPixels : 0);
  if (style == kPenDash) pen.dashes = kDashPattern;
  if (style == kPenDashDot) pen.dashes = kDashDotPattern;
  if (style == kPenDashDotDot) pen.dashes = kDashDotDotPattern;
  return pen;
}

void CCadDC::SetPen(int style, int widthPixels, ColourRef colour) {
  if (m_bEvidenzia) {
    style = kPenDot;
    widthPixels = 0;
  } else if (m_nSpessoreForzato != -1) {
    widthPixels = m_nSpessoreForzato;
  }
  const std::int32_t key = static_cast<std::int32_t>(colour);
  if (style == m_nStilePenna && widthPixels == m_nSpessorePenna && key == m_crPenna) return;
  m_nStilePenna = style;
  m_nSpessorePenna = widthPixels;
  m_crPenna = key;
  if (canvas_) canvas_->SetPen(MakeCanvasPen(style, widthPixels, colour));
}

void CCadDC::SetPenForElement(const CCadElement& element) {
  const ColourRef colour = GetElementColour(element);  // first: the -5 lineweight reads its index
  SetPen(kPenSolid, GetElementLineweightPixels(element), colour);
}

// The canvas holds one brush; each cache remembers its colour so that a repeated request for the
// brush already in force costs nothing.
void CCadDC::SelectBrush(ColourRef colour) {
  if (canvas_ && !(m_crPennello1 == colour && currentBrush_ == 1))
    canvas_->SetBrush(platform::Brush::Solid(ColourRefToRgba(colour)));
  m_crPennello1 = colour;
  currentBrush_ = 1;
}

void CCadDC::SelectSecondBrush(ColourRef colour) {
  if (canvas_ && !(m_crPennello2 == colour && currentBrush_ == 2))
    canvas_->SetBrush(platform::Brush::Solid(ColourRefToRgba(colour)));
  m_crPennello2 = colour;
  currentBrush_ = 2;
}

int CCadDC::SelectTextFont(const CStileTesto& style) {
  const double ratio = GetFontHeightRatio(style.faceName);
  const int h = mapping_.WorldToScreenLength(style.height * ratio);
  if (std::abs(h) > kMaxFontPixels) return 0;
  const bool italic = style.IsItalic();
  const int weight = style.IsBold() ? kBoldWeight : kNormalWeight;
  // The canvas takes the character height as a positive em size (the -h of a font request).
  const double height = std::abs(h);
  if (fontMade_ && SameFace(fontFace_, style.faceName) && m_lf.weight == weight && m_lf.height == height &&
      m_lf.italic == italic)
    return 1;
  platform::Font font;
  // Faces this system lacks draw in their metric-compatible stand-ins, as measured texts do.
  const auto matched = platform::MatchFont(platform::FontKey{style.faceName, style.IsBold(), italic});
  font.family = matched ? matched->family : style.faceName;
  font.italic = italic;
  font.weight = weight;
  font.height = height;
  m_lf = font;
  fontFace_ = style.faceName;
  fontMade_ = true;
  if (canvas_) canvas_->SetFont(m_lf);
  return 1;
}

void CCadDC::SetFontUnderline(std::uint8_t underline) {
  m_lf.underline = underline != 0;
  fontMade_ = true;
  if (canvas_) canvas_->SetFont(m_lf);
}

void CCadDC::ApplyWorldTransform() {
  CMatrice2D m;
  if (m_bVistaRuotata) {
    m.Rotate(m_dAngoloVista);
    m.Translate(m_dCentroVistaX, m_dCentroVistaY);
  }
  if (canvas_) canvas_->SetWorldTransform(ToCanvas(m));
}

// Pixel rows grow downwards, so a turn that reads counter-clockwise on the screen is a negative
// rotation of pixel coordinates, and a slant that leans the glyph tops forward moves points of
// negative y (above the baseline) to the right.
void CCadDC::ApplyTextTransform(double x, double y, double angle) {
  if (!m_pStileTesto) return;
  CMatrice2D m;
  m.m00 = m_pStileTesto->backwards ? -m_pStileTesto->widthFactor : m_pStileTesto->widthFactor;
  m.m01 = -std::tan(m_pStileTesto->obliqueAngle);
  m.m11 = m_pStileTesto->upsideDown ? -1.0 : 1.0;
  if (m_bVistaRuotata || std::fabs(angle) > tolerance::kZeroAngle) m.Rotate(-angle);
  PlaceAt(m, ToDevice(x, y), !m_bVistaRuotata && std::fabs(angle) <= tolerance::kZeroAngle);
}

void CCadDC::ApplyObjectTransform(double x, double y, const CMatrice2D& objectTransform) {
  CMatrice2D m = objectTransform;
  PlaceAt(m, ToDevice(x, y), !m_bVistaRuotata);
}

// Moves what m has placed about the origin to the pixel point: in a rotated view the whole is
// turned with the view and lands where ApplyWorldTransform puts that pixel point.
void CCadDC::PlaceAt(CMatrice2D& m, platform::CanvasPoint p, bool translateOnly) {
  if (!translateOnly && m_bVistaRuotata) {
    m.Rotate(m_dAngoloVista);
    m.Translate(m_dCentroVistaX, m_dCentroVistaY);
    const double c = std::cos(m_dAngoloVista), s = std::sin(m_dAngoloVista);
    m.Translate(p.x * c - p.y * s, p.x * s + p.y * c);
  } else {
    m.Translate(p.x, p.y);
  }
  if (canvas_) canvas_->SetWorldTransform(ToCanvas(m));
}
