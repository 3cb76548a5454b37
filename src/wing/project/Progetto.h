// CProgetto, the model of one wing project: the values its wing is built from and the panel
// chain. The wizard sheet, the project folder and the settings file build on this record.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "wing/panels/PanelChain.h"
#include "wing/stl/StlFile.h"

class CDisegno;
class CVessaCurves;
class CMatrice3D;
namespace platform {
class IProgress;
}

namespace wing {

// The six wizard pages, in the order they are shown.
inline constexpr int kGeneralPage = 0;
inline constexpr int kPicturePage = 1;
inline constexpr int kPlanformPage = 2;
inline constexpr int kPanelsPage = 3;
inline constexpr int kAngledTipsPage = 4;
inline constexpr int kLastPage = 5;
inline constexpr int kPageCount = 6;

// Chords below this (mm) at the wing root or at the end of the last ribbed panel leave no room
// for a rib.
inline constexpr double kMinWingChordMM = 20.0;

struct PuntoPixel {
  int x = 0, y = 0;
};
struct PointMM {
  double x = 0.0, y = 0.0;
};

// The panel-settings page's combo box of sections as the model fills it: the shown texts with
// their item data, and the selected row (-1 none).
struct SectionCombo {
  struct Entry {
    std::string text;
    long data = 0;
  };
  std::vector<Entry> entries;
  int selectedIndex = -1;
};
// Item data of the "Wing planform" row; a section row holds 1000 x panel + section.
inline constexpr long kPlanformData = -1;
inline constexpr long kSectionsPerPanel = 1000;

}  // namespace wing

// The panel and section of a combo row's data (unsigned data / 1000 and % 1000); false for a
// row that is not there.
bool LeggiComboSezione(const wing::SectionCombo& combo, int item, int& panel, int& section);

namespace wing {

// Cutting-line modes of the mold wizard's root and tip combo boxes (their indexes).
inline constexpr int kCutAutomatic = 0;
inline constexpr int kCutUpper = 1;   // follow upper surface
inline constexpr int kCutMean = 2;    // follow mean line
inline constexpr int kCutChord = 3;   // follow chord line (if possible)
inline constexpr int kCutLower = 4;   // follow lower surface
inline constexpr int kCutAccess = 5;  // keep access to interior: A lower, B upper

// A reference hole drilled through both mold halves (plan position and radius, mm).
struct ReferenceHoleSpot {
  double x = 0.0, y = 0.0, holeRadius = 0.0;
};

// The mold wizard's choices for the two halves.
struct MoldOptions {
  int fullWing = 0;
  int moldType = 0;  // 0 negative, 1 positive
  double extrusionA = 0.0, extrusionB = 0.0;
  double heightA = 0.0, heightB = 0.0;
  double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;  // box borders
  double offset = 0.0;                                      // shaped molds
  int keepTrailingEdgeBorder0 = 0;                          // removes the strip behind the trailing edge
  int applyToTipPanel = 0;
  int rootChamfer = 0, tipChamfer = 0;  // 0..4: 45 deg, parallel, perpendicular to x, tangent, normal
  double insideOffset = 0.0;
  std::vector<ReferenceHoleSpot> holes;
};

}  // namespace wing

class CProgetto {
 public:
  // A bare model: defaults, no panels, no drawing, nothing read or written on disk.
  CProgetto();
  // The wizard's project: an empty name starts a new project (working folder emptied, a new
  // project drawing); a name loads that project, the whole of it when fullLoad is 1, else only
  // what the projects list previews.
  CProgetto(const std::string& name, int fullLoad);
  virtual ~CProgetto();
  CProgetto(const CProgetto&) = delete;
  CProgetto& operator=(const CProgetto&) = delete;

  // ---- Identity and wizard state (ProjectWizard.cpp).
  int NuovoSenzaNome = 0;
  std::string NomeSalvato;  // folder name last loaded or saved under
  int Direzione = 0;        // +1 after a forward page change, -1 after a back one
  int Passo = 0;
  int ExpertMode = 0;
  std::string Nome;
  std::string Descrizione;  // may hold CR LF line breaks
  int PaginaAttiva = wing::kGeneralPage;
  std::array<int, wing::kPageCount> pageModified_{};  // set by a page when the user edits it
  std::array<int, wing::kPageCount> pageToRecompute_{1, 1, 1, 1, 1, 1};
  int UltimoMessaggio = 0;    // text id of the last refused page change, 0 for none
  std::string lastArgument_;  // its %s argument, when it has one
  int Salvato = 0;
  int Modificato = 0;
  int CaricamentoCompleto = 1;

  double LunghezzaMM = 1000.0;        // half-wing span = sum of the panel lengths
  double DistanzaFraSemialiMM = 0.0;  // gap between the half wings at the root
  double CordaRootMM = 250.0;
  int NumPannelli = 1;  // real panels of the default generation
  int HaWingTip = 1;
  double LunghezzaWingTipMM = 50.0;
  CArrayPannelli Pannelli;
  int RibsInterpolationType = 0;
  int TEThicknessType = 0;  // 1 applies each rib's interpolated trailing-edge thickness
  double WashoutApplicationPerc = 0.25;
  int NumPuntiProfilo = 100;       // points per surface of a rib section (made even)
  int PuntiProfiloTriplicati = 1;  // sections use three times as many points
  int PannelliCreati = 0;
  // Calibration of the planform picture.
  wing::PuntoPixel Punto1ImmaginePixel, Punto2ImmaginePixel;
  wing::PointMM Punto1ImmagineMM, Punto2ImmagineMM;
  wing::PuntoPixel SizeImmaginePixel;
  int EsisteImmagine = 0;
  // Angled cuts of the root and tip sections (radians).
  int ApplyRootVert = 0;
  double RootVertAngle = 0.0;
  int ApplyRootHoriz = 0;
  double RootHorizAngle = 0.0;
  int ApplyTipVert = 0;
  double TipVertAngle = 0.0;
  int ApplyTipHoriz = 0;
  double TipHorizAngle = 0.0;
  CCadElement RootCutOutline{0}, TipCutOutline{0};
  std::unique_ptr<CDisegno> Disegno;  // "MainDraw.kw1", the wing-plan layers on it
  int StlShowPianiRaster = 1, StlShowFullWing = 1, StlDrawSpigoli = 1, StlApplySmoothing = 0;
  // ---- Mold lines (MoldLines.cpp), in wing-plan coordinates once computed: x along the span,
  // ---- y across the chord (leading edge at larger y), z up.
  CArrayPunti3D RootUpperLine, RootMeanLine, RootChordLine, RootLowerLine;
  CArrayPunti3D TipUpperLine, TipMeanLine, TipChordLine, TipLowerLine;
  CCadElement MoldOutline{0};  // plan outline of the cavity
  CCadElement MoldBoxRegion{0}, TrailingEdgeStripRegion{0}, MoldPlanRegion{0};
  int RootCuttingMode = 0, TipCuttingMode = 0;
  CArrayPunti3D RootCuttingLineA, TipCuttingLineA, RootCuttingLineB, TipCuttingLineB;
  CArrayPunti3D LeadingEdgeLine, TrailingEdgeLine;
  // Border lines of the flanges (MoldHalves.cpp).
  CArrayPunti3D RootBorderLineA, TipBorderLineA, RootBorderLineB, TipBorderLineB;
  CArrayPunti3D LeadingEdgeBorderLine, TrailingEdgeBorderLine;
  // The wing's triangle surfaces, right half, in wing coordinates (mm; x chordwise from the
  // root's leading edge, y along the span, z up). Skins and caps are rebuilt by CreaSuperfici,
  // which empties the mean surface: only the mold lines at an angled cut read it, and
  // StitchMeanSurface builds it for them. The mold copies and flanges belong to the mold wizard.
  CStlFile UpperSkinStl, LowerSkinStl, UpperSkinMoldStl, LowerSkinMoldStl, MeanSurfaceStl;
  CStlFile RootCapStl, TipCapStl, MoldFlangeAStl, MoldFlangeBStl;

  // ---- Wizard (ProjectWizard.cpp). Refusals return the page and the text id instead of showing
  // ---- a box; the sheet shows UltimoMessaggio.
  void InizializzaProgetto();
  int CambiaPagina(int target);
  int PaginaSuccessiva();
  int PaginaPrecedente();
  // Validates and recomputes pages from..to; 1 when all passed, else 0 with the page that
  // stopped in lastPage and its text id in messageId (0 when the user refused a question).
  int VerificaERicalcola(int from, int to, int& lastPage, int& messageId);
  // 1 when the wizard may close (asks to save when data changed).
  int ConfermaUscita();
  // The Finish button's save: sanitises the name, asks before overwriting another project.
  int Salva();
  // 1 when the user refused to overwrite another project's folder.
  int ConfermaSovrascrittura();
  // 1 when the folder of Nome is another existing project's (exact path comparison).
  int EsisteAltroProgetto() const;

  // ---- Project folder (ProjectSave.cpp). The folder of a file function: 1 the working folder,
  // ---- 0 the project folder of Nome.
  std::filesystem::path CartellaFile(int working) const;
  std::filesystem::path FileDisegno(int working) const;
  std::filesystem::path FileImmagine(int working) const;
  // Copies the project folder into the working folder, reads the drawing and "Settings.ini".
  int CaricaProgetto();
  // Writes the project folder anew from the working folder and the model, atomically: 1 when
  // saved; 0 with the old folder untouched and the cause in saveError_.
  int SalvaProgetto();
  std::string saveError_;

  // ---- Planform picture (ProjectPicture.cpp). Point 1 is marked at the root, point 2 at the tip
  // ---- end of the span; pixels count from the top-left corner y down, millimetres from the
  // ---- bottom-left corner y up.
  // Recomputes the millimetre points from the pixel points and the span; without a picture the
  // points span (0, 0)-(LunghezzaMM, 0) and the pixel values become 0. 0, nothing changed, when
  // the two pixel points share their x (no finite scale).
  int AggiornaCalibrazione();
  // Millimetres per pixel of the picture; 1 without one.
  double ScalaImmagine() const;
  // The drawing's raster background: removed, then (with a picture) the working folder's
  // "View.gif" at ScalaImmagine mm per pixel from (0, 0). 0 without a drawing or when the picture
  // cannot be loaded.
  int AggiornaSfondo();
  // Shows the picture under the surface's first part in the 3-D preview; 0 when not shown.
  int MostraAnteprima3D(const CStlFile& surface);

  // ---- Project drawing (WingPlanDrawing.cpp).
  int NuovoDisegno();
  int CaricaDisegno(int working);
  int SalvaDisegno(int working);
  int SvuotaLayerPianta();
  // Redraws the planform on "WING_PLAN"; selection (sorted panel indexes) wins over selected.
  int DisegnaPianta(int selected, const std::vector<int>* selection);
  int DisegnaDiedro(CVessaCurves* container, int selected, const std::vector<int>* selection);
  int DisegnaTipAngolati();
  // A reference line on "TEMP_REF_LINES" (the layer added when missing) when |dx| + |dy| exceeds
  // 1 mm, then a square end mark at each point (side 2 % of the container's extents height). With
  // move, a line added shifts the whole layer by Punto1ImmagineMM (a guide added unshifted before
  // goes with it) and each mark is shifted alone. 0 without container.
  int DisegnaLineeRiferimento(CVessaCurves* container, const CPunto2D& from, const CPunto2D& to, int move);
  // A dotted guide line on "TEMP_REF_LINES" when that layer exists and |dx| + |dy| is at least
  // 1 mm; with move the whole layer is then shifted by Punto1ImmagineMM. 0 when nothing was added.
  int AggiungiLineaGuida(CVessaCurves* container, const CPunto2D& from, const CPunto2D& to, int move);
  // Label height (mm) of the wing-plan texts.
  double TextHeight() const;

  // Default panels from the span, count, root chord and tip (only when there is none); 1.
  int CreaPannelliDefault();
  // 0 without panels; 1 with nothing done for a change below 0.1 mm; else sets the root chord.
  int ImpostaCordaRoot(double chordMM);
  // A final wing tip without airfoils takes the end airfoil of the panel before it.
  void CompletaProfiliTip();
  // Every panel gets two ribs of thickness 0, at its start and at its end.
  void ReimpostaCentine();

  // ---- Surfaces (WingSurfaces.cpp).
  // Rebuilds the skins and both caps from the panels' rib sections and empties the mean surface.
  // 1 when all was built; 0 otherwise, and then all five surfaces are left empty: a failed run
  // never leaves a partial wing that the exports would take for a whole one.
  int CreaSuperfici(platform::IProgress* progress = nullptr);
  // The mean surface stitched from the same rib sections as the skins, when they are built and it
  // is not yet (a third as many triangles again as the skins, which the exports never read).
  // 1 when it is there; 0, left empty, without skins or when the sections do not stitch.
  int StitchMeanSurface();
  // Appends the triangles of the strip between two point lists of equal length (a: the nearer
  // rib); flip swaps V1 and V2. 0, nothing added, when the lengths differ.
  static int CuciStriscia(CStlParte& part, const CArrayPunti3D& a, const CArrayPunti3D& b, bool flip);
  // Replaces the part's triangles by the triangulation of the section outline closed by the upper
  // and lower lists. 1 also for an outline with no chord or no thickness (nothing added).
  static int ChiudiSezione(CStlParte& part, const CArrayPunti3D& upper, const CArrayPunti3D& lower, bool flip);
  // Empties the combo; with planform first "Wing planform", then the root and the tip section
  // row of every panel; selects the first row.
  void RiempiComboSezioni(wing::SectionCombo& combo, bool planform) const;

  // ---- Angled cuts (AngledCuts.cpp). Angles in radians; a switch counts when on with an angle
  // ---- beyond 1e-7.
  bool ApplicaAngoloRootVert() const;
  bool ApplicaAngoloRootOrizz() const;
  bool ApplicaAngoloTipVert() const;
  bool ApplicaAngoloTipOrizz() const;
  double AngoloDiedroRoot() const;
  double AngoloDiedroTip() const;
  // The cutting frame of the root or tip: the pivot P, the transform M into the frame (the cut
  // plane is y = P.y there) and its inverse. 0 without a panel, with fewer than 2 ribs at that end
  // or fewer than 2 points on the end rib's upper surface, and when the pivot search does not
  // settle within its step limit.
  int CalcolaTaglioRoot(CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const;
  int CalcolaTaglioTip(CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const;
  void MatriciTaglioRoot(const CCentina& rib, const CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const;
  void MatriciTaglioTip(const CCentina& rib, const CPunto3D& pivot, CMatrice3D& m, CMatrice3D& inverse) const;

  // ---- Wing STL (WingStl.cpp). Types: 0 right half, 1 left half, 2 full wing.
  // Appends one part with the wing without angled cuts. 0, nothing appended, for a full wing with
  // a gap between the halves or when a skin or cap does not hold exactly one part.
  int AggiungiSuperficiStl(CStlFile& target, int type) const;
  // The wing with its angled cuts, checked closed and outward before it is handed back. 0 when
  // refused or failed (target then unchanged); why (when given) then holds the cause.
  int CreaStlAla(CStlFile& target, int type, std::string* why = nullptr) const;
  // The failure message of a wing STL build with its cause on a line of its own.
  static std::string StlFailureText(const std::string& why);
  // The wing STL export: the wing of the type with its angled cuts written to path, in inches
  // (coordinates scaled by 1 / 25.4) when the user's unit is the inch, else in mm. A refused
  // full wing and a failed build show their message and write nothing; 1 when written.
  int SaveWingStl(const std::filesystem::path& path, int type, bool inches) const;
  // Why the wing of the type cannot be one piece, in the order the user is told: the text id for
  // half wings that are apart, else for an angled root; 0 when nothing refuses it (half wings).
  int FullWingRefusal(int type) const;
  // Rebuilds RootCutOutline and TipCutOutline; 1 when each asked-for outline got its section.
  int CalcolaContorniTagli();
  // The skins cut at the angled root and tip, for the mold wizard.
  int PreparaSuperficiStampo();
  // The section of the surface's first part at the root or tip cut, in wing coordinates; 1 when
  // it is exactly one polyline.
  int SezioneTaglioRoot(CStlFile& surface, CArrayPunti3D& points) const;
  int SezioneTaglioTip(CStlFile& surface, CArrayPunti3D& points) const;

  // ---- Mold cutting lines (MoldLines.cpp). Modes: the kTaglio* values.
  // The candidate, cutting and edge lines and MoldOutline from the end ribs; an automatic mode is
  // replaced by the one it resolves to. 1 on success; 0 after a warning, or silently when an
  // angled section fails or the end rib's surfaces differ in length.
  int CalcolaLineeDiTaglio(int fullWing, int rootMode, int tipMode);
  // Reverses a list of two or more points whose first x is larger than its last.
  static void OrdinaLinea(CArrayPunti3D& points);
  // Wing (x, y, z) to wing plan (y, CordaRootMM - x, z).
  void MatricePianta(CMatrice3D& m) const;
  // Of the A and B lines, the one reaching further out at the root (smaller x) or the tip
  // (larger x); B on a tie.
  const CArrayPunti3D& LineaRootEsterna() const;
  const CArrayPunti3D& LineaTipEsterna() const;

  // ---- Mold halves (MoldHalves.cpp). Each target ends with one closed, outward part, or the
  // ---- build answers 0 (a half that is not a closed solid is never handed out).
  int CreaFlangiaStampi(double left, double right, double bottom, double top, int fullWing);
  // A reference hole that misses a half (drills out next to nothing) fails the build; why (when
  // given) then names the hole and the half. The molds of a full wing whose half wings are apart
  // are refused before anything is built (the mirrored halves would leave the root open); why
  // then names the distance.
  int CreaStampiScatola(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& options, std::string* why = nullptr);
  int CreaStampiSagomati(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& options,
                         std::string* why = nullptr);

 private:
  std::vector<CArrayPunti3D*> MoldCuttingLines();
  int CandidateLines(const CCentina& rib, double chord, bool tip);
  int ComputeEdgeLines();
  void BuildMoldOutline(bool fullWing);
  int BuildBoxes(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& options);
  // Cuts the strip behind the trailing edge out of both molds (d: the border size); 1 at once
  // when the option is off.
  int RemoveTrailingEdgeStrip(CStlFile& moldA, CStlFile& moldB, const wing::MoldOptions& options, double d);
};
