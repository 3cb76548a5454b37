// CCadDC: the render context every view, print, viewer and thumbnail draws elements through. It
// is the one place where an element's colour index, lineweight code and linetype index become the
// colour, pen width and linetype the canvas draws with; it caches the pen, two brushes and a font,
// and carries the drawing's tables (lent, never owned) for one pass between Begin and End.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "annotation/render/ElementMarks.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/element/RenderContext.h"
#include "drawing/services/Services.h"
#include "drawing/text/StileTesto.h"
#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CDialSpessoriLinea;
class CPointList;
class CLibreriaSagome;
class CLibreriaTratteggi;
class CSagoma;
namespace annotation {
class HatchStyle;
}

// Pen styles of SetPen and of an element's pen-style override (the codes stored in drawings).
inline constexpr int kPenSolid = 0;
inline constexpr int kPenDash = 1;
inline constexpr int kPenDot = 2;
inline constexpr int kPenDashDot = 3;
inline constexpr int kPenDashDotDot = 4;
inline constexpr int kPenNull = 5;

namespace annotation {
// The view options the drawing reads (the program copies them from its global options; these
// are their defaults). Sizes in pixels, colours as COLORREF.
struct RenderOptions {
  ColourRef constructionLineColour = MakeColourRef(0, 0, 255);
  int gripSizePixels = 4;    // half side of grip squares
  int pointCrossPixels = 3;  // half size of point crosses
  bool numberGrips = false;
  ColourRef gripFill = MakeColourRef(0, 0, 255);      // element grips
  ColourRef ownGripFill = MakeColourRef(0, 255, 0);   // the element's own grip list
  ColourRef arcArrowFill = MakeColourRef(0, 0, 255);  // arc direction arrows
  int camMarkSize = 3;  // pixels on screen; half of it, truncated, in millimetres on paper
  ColourRef camVertex = MakeColourRef(0, 0, 255);
  ColourRef camStartPoint = MakeColourRef(0, 255, 0);
  ColourRef camDirection = MakeColourRef(0, 255, 0);
  ColourRef camBridge = MakeColourRef(255, 255, 0);
  ColourRef camSelectedBridge = MakeColourRef(255, 0, 0);
};

// The grips of an element as the editing code defines them, for the grip marks of selected
// elements and the CAM vertex squares. Unset, the element's key points stand in for them.
using ElementGripsHook = void (*)(CCadElement& element, CPointList& grips);
}  // namespace annotation
namespace annotation {
void SetElementGripsHook(ElementGripsHook hook);
ElementGripsHook GetElementGripsHook();
}  // namespace annotation

// The fields of the base context stand for these of the original design: the canvas and
// mapping for the device context and view scale, printing for the print flags, overrideColour
// for the override colour, the layer table for the lent layers, collector for the snap
// collector and blockAttributes for the block reference's colour, linetype, lineweight, layer
// and inside mark.
class CCadDC : public RenderContext {
 public:
  CCadDC();
  ~CCadDC() override;

  // ---- Set up by the caller before Begin.
  platform::Canvas* m_pDC = nullptr;
  const CScalaVideo* m_pScala = nullptr;
  const CRettangolo* m_pRettVisibile = nullptr;  // null: no culling, thumbnail-sized symbols
  std::int32_t m_bRetteInfinite = 1;             // 0: construction lines and rays not drawn
  annotation::ColourRef m_crSfondo = kWhite;
  std::int32_t m_bEvidenzia = 0;          // every pen a dotted hairline
  std::int32_t m_nSpessoreForzato = -1;   // pen width override in pixels; -1 none
  std::int16_t m_nTipoLineaForzato = -1;  // linetype override; -1 none
  std::int32_t m_bStampa = 0;             // a printer's device
  std::int32_t m_bAnteprimaStampa = 0;    // a print job or its preview; either flag is printing
  std::int32_t m_bRiempimenti = 1;        // 0: fill seeds of display lists left unfilled
  std::int32_t m_bIgnoraLayer = 0;        // layer on/print tests skipped
  std::int32_t m_bVistaRuotata = 0;
  double m_dAngoloVista = 0.0;                          // radians
  double m_dCentroVistaX = 0.0, m_dCentroVistaY = 0.0;  // pixels
  const platform::CanvasRect* m_pRettClip = nullptr;
  std::int32_t m_bMostraPuntiInizio = 0;  // CAM: start points and direction triangles
  std::int32_t m_bMostraVertici = 0;      // CAM: squares on every grip
  std::int32_t m_bMostraPonti = 0;        // CAM: squares on machining bridges
  std::int32_t m_bPuntiComeDischi = 0;    // plain points as discs of the override width
  std::int32_t m_bDisegnaPunti = 1;       // 0: point elements not drawn
  std::int32_t m_bSelezionaConGrip = 0;   // selected non-texts shown with grips
  annotation::ColourRef m_crGripTesto = annotation::MakeColourRef(0, 255, 0);
  annotation::RenderOptions options;

  // ---- Lent by the drawing for one pass (borrowed, never freed here).
  double m_dScalaTipiLinea = 1.0;
  double m_dMmPerUnita = 1.0;  // millimetres per drawing unit
  double m_dScalaSpessori = 1.0;
  const CLibreriaSagome* m_pSimboliDisegno = nullptr;
  const CTabellaTipiLinea* m_pTipiLinea = nullptr;
  const CLibreriaTratteggi* m_pTratteggi = nullptr;
  CDialSelezionaColore* m_pPalette = nullptr;  // null: the current palette at Begin
  const CDialSpessoriLinea* m_pSpessori = nullptr;

  // ---- Derived from the background by UpdateContrastColours.
  annotation::ColourRef m_crInverso = kWhite;
  annotation::ColourRef m_crContrasto = kBlack;
  std::int32_t m_bSfondoScuro = 0;
  annotation::ColourRef m_crLineaCostruzione = annotation::MakeColourRef(0, 0, 255);  // copied at Begin

  // ---- Set by the element drawing while it draws.
  std::int32_t m_bColoreFissoLayer = 0;       // by-layer colour becomes m_crColoreFisso
  annotation::ColourRef m_crColoreFisso = 0;  // colour of display-list primitives without their own
  const CStileTesto* m_pStileTesto = nullptr;

  // ---- The view's attributes for new elements (the format toolbar); no drawing rule reads them.
  struct NewAttributes {
    std::int16_t linetype = -1;
    std::int16_t lineweight = -1;
    float scale = 1.0f;
    std::int16_t colour = -1;
    std::int16_t fillColour = -1;
    std::uint8_t fillTransparency = 25;
    std::int16_t hatch = -1;
  };
  NewAttributes m_attributiNuovi;
  std::string m_strStileTestoNuovi = "Standard";
  std::string m_strStileQuotaNuovi = "Standard";

  // ---- The pass. Begin refuses (0) when a pass is open or there is no canvas or mapping.
  int Begin();
  // The base context's entry: takes the canvas, mapping and override colour, then Begin().
  void Begin(platform::Canvas& canvas, const CScalaVideo& mapping, std::int32_t fixedColour) override;
  void End() override;
  bool IsOpen() const { return m_bIniziato != 0; }
  bool IsPrinting() const { return m_bStampa != 0 || m_bAnteprimaStampa != 0; }

  // ---- Attribute resolution.
  // COLORREF of the element; leaves the palette index it resolved in m_nColoreCorrente.
  std::uint32_t GetElementColour(const CCadElement& element) const override;
  int GetColourIndexCache() const { return m_nColoreCorrente; }
  int GetElementLineweightPixels(const CCadElement& element) const;
  // Hundredths of a millimetre to pixels; capped at kMaxScreenPenPixels unless printing.
  int LineweightToPixels(std::int16_t lineweight) const;
  double MmToWorld(double millimetres) const;
  std::int16_t GetElementLinetypeIndex(const CCadElement& element) const;
  const CTipoLinea* GetElementLinetype(const CCadElement& element);
  // None for -3, a negative or out-of-range index or no table; kept as the linetype cache.
  const CTipoLinea* GetLinetype(std::int16_t index);
  const annotation::HatchStyle* GetHatch(std::int16_t index);
  // The drawing's own symbols first, then the program's.
  const CSagoma* FindSymbol(const std::string& name) const;

  // ---- Canvas state through the caches.
  void SetPen(int style, int widthPixels, annotation::ColourRef colour);
  void SetPenForElement(const CCadElement& element);
  int GetPenStyle() const { return m_nStilePenna; }
  int GetPenWidth() const { return m_nSpessorePenna; }
  annotation::ColourRef GetPenColour() const { return static_cast<annotation::ColourRef>(m_crPenna); }
  void SelectBrush(annotation::ColourRef colour);
  void SelectSecondBrush(annotation::ColourRef colour);
  // 0 (nothing changed) when the text would be more than kMaxFontPixels high; else 1.
  int SelectTextFont(const CStileTesto& style);
  void SetFontUnderline(std::uint8_t underline);
  const platform::Font& GetFont() const { return m_lf; }
  void UpdateContrastColours();

  // ---- Canvas transforms (pixel space).
  void ApplyWorldTransform();
  // Text drawn at the origin then shows at the world point, turned counter-clockwise on the
  // screen by angle (radians), with the width factor, forward slant and mirroring (backwards
  // negates x, upside-down y) of m_pStileTesto. Nothing without a style.
  void ApplyTextTransform(double x, double y, double angle);
  void ApplyObjectTransform(double x, double y, const CMatrice2D& objectTransform);

  static constexpr int kMaxScreenPenPixels = 20;
  static constexpr int kMaxFontPixels = 10000;

  // What a drawing's Draw (CDisegno::Draw) lends its tables to and draws its container through.
  IDocumentRenderContext& DocumentContext() { return document_; }

  // ---- Element drawing (the drawing model's element routines call these).
  void DrawElement(CCadElement& element) override;
  void DrawElementRotated(CCadElement& element, double cosine, double sine) override;
  // A path curve segment by segment (a curve of another kind as its flattening).
  void DrawPath(const VessaCurve* curve);
  // An arc as chords within half a pixel, at most 0.3925 radians and at least a thousandth of the
  // sweep each; orientation +1 or -1; move starts a new line at the arc. Returns the chords drawn.
  int DrawArc(double cx, double cy, double radius, double startAngle, double sweep, int orientation, bool move);
  // Fills an empty list with the direction marks of a line (one per 40 mm) or a path (one per
  // segment, or every eighth of a path of six or more segments, at most seven).
  void ComputeDirectionMarks(const VessaCurve* curve, std::vector<annotation::DirectionMark>& out) const;
  void DrawPointMarker(CCadElement& element);
  void DrawPointWithDisplayList(CCadElement& element);

 protected:
  // The colour a pen of this style, width and COLORREF puts on the canvas.
  static platform::Pen MakeCanvasPen(int style, int widthPixels, annotation::ColourRef colour);
  const annotation::ColourRef* PaletteColours() const;
  void PlaceAt(CMatrice2D& m, platform::CanvasPoint p, bool translateOnly);

  // ---- Element drawing steps (ElementDraw.cpp, ElementGeometry.cpp, ElementPoints.cpp,
  // ---- ElementOverlays.cpp).
  bool LayerAllows(const CCadElement& element) const;
  void SetPixel(platform::CanvasPoint at, annotation::ColourRef colour);
  void SelectElementPen(const CCadElement& element);
  // After drawing that set the canvas's pen or brush directly: the next request sends them again.
  void ForgetCanvasPenAndBrush();
  static bool DrawsWithoutCurve(std::int16_t type);
  bool DrawThroughLinetype(CCadElement& element, const CTipoLinea* linetype);
  void DrawByType(CCadElement& element, const CTipoLinea* linetype, annotation::ElementMarks& marks);
  void DrawDisplayCurve(CCadElement& element);
  void DrawCircle(CCadElement& element, annotation::ElementMarks& marks);
  void DrawRegion(CCadElement& element, const CTipoLinea* linetype, annotation::ElementMarks& marks);
  void DrawPoint(CCadElement& element);
  void DrawInfiniteLine(CCadElement& element);
  void DrawCurveRotated(const VessaCurve* curve, double cosine, double sine);
  void RecordPathStart(const VessaCurve* curve, annotation::ElementMarks& marks) const;
  struct PathPiece {
    VessaPoint from{}, to{}, centre{};
    bool isArc = false;
    double radius = 0, startAngle = 0, sweep = 0, length = 0;
    annotation::DirectionMark At(double distance) const;
  };
  static std::vector<PathPiece> PathPieces(const VessaCurve* curve);
  static void ElementGrips(CCadElement& element, CPointList& grips);
  void DrawOverlays(CCadElement& element, const annotation::ElementMarks& marks);
  void DrawGrips(CCadElement& element);
  void DrawCamMarks(CCadElement& element, const annotation::ElementMarks& marks);
  void DrawGripSquare(platform::CanvasPoint p, annotation::ColourRef fill);
  void DrawMarkSquare(platform::CanvasPoint p, double size, annotation::ColourRef fill);
  void DrawDoubleArrow(platform::CanvasPoint p, double angle, annotation::ColourRef fill);
  void DrawDirectionTriangle(platform::CanvasPoint p, double angle, double size, annotation::ColourRef fill);
  // The layer record an element's by-layer codes read: the default record for a negative index,
  // the table's layer inside it, none past it or without a table.
  const CLayer* ElementLayer(const CCadElement& element) const;

  std::int32_t m_bIniziato = 0;
  std::int32_t m_nStilePenna = -1, m_nSpessorePenna = -1, m_crPenna = -1;  // the pen cache key
  std::int64_t m_crPennello1 = -1, m_crPennello2 = -1;                     // the two brush caches
  int currentBrush_ = 0;  // which cache's brush the canvas holds (0: neither)
  bool fontMade_ = false;
  platform::Font m_lf;    // the font cache key
  std::string fontFace_;  // the face the font was asked for (before the stand-in)
  const CTipoLinea* m_pTipoLineaCorrente = nullptr;
  mutable int m_nColoreCorrente = 0;
  const annotation::HatchStyle* m_pTratteggioCorrente = nullptr;
  const annotation::ColourRef* passPalette_ = nullptr;
  const annotation::ColourRef* lentPalette_ = nullptr;  // a drawing's own 256 colours, lent with its tables

 private:
  class DocumentPass : public IDocumentRenderContext {
   public:
    explicit DocumentPass(CCadDC& owner) : owner_(owner) {}
    bool GetClipRect(CRettangolo& clip) const override;
    void Lend(const DocumentDrawResources& resources) override;
    void Begin() override;
    void DrawAll(CVessaCurves& container) override;
    int End() override;
    RenderContext* GetRenderContext() override;

   private:
    CCadDC& owner_;
  };
  DocumentPass document_{*this};
};
