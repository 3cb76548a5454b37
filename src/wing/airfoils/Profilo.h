// CProfilo: one airfoil (name, note, derived values and the two surfaces in percent of chord),
// with its INI section, the binary airfoil files it reads, the coordinate text files it imports
// and exports, its checks, normalisation and measures, and its panel-geometry operations.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/values/PointList.h"

class CFileIni;
class CFoilGeometry;
namespace airfoilfiles {
class ImportRemarks;
}

class CProfilo {
 public:
  CProfilo() = default;
  ~CProfilo() = default;
  CProfilo(const CProfilo&) = default;
  CProfilo& operator=(const CProfilo&) = default;

  // ---- Record, in the order of the archive row.
  std::int32_t id_ = -1;  // the archive's [Id]; -1 when not from the archive
  std::string name_;
  std::string note_;
  double maxThickness_ = 0.0;    // percent of chord
  double maxThicknessAt_ = 0.0;  // percent of chord from the leading edge
  double maxCamber_ = 0.0;
  double maxCamberAt_ = 0.0;
  CPointList upper_;        // upper surface, leading edge to trailing edge
  CPointList lower_;        // lower surface, leading edge to trailing edge
  std::string fileHeader_;  // header of the binary file last read, else empty

  // ---- INI section (a project's Settings.ini); the Id and the file header are not stored.
  // False, surfaces empty, when a point list declares more points than a list may hold or
  // points whose keys the section does not hold; why (when given) then says which.
  bool LeggiDaIni(CFileIni& ini, const std::string& section, std::string* why = nullptr);
  void ScriviSuIni(CFileIni& ini, const std::string& section) const;

  // ---- Files. The binary readers return true when the file opened and its header matched (a
  // file damaged after the header is refused with the unknown-format message and leaves the
  // record as it was). The imports show their messages and return whether the airfoil was taken.
  bool LeggiFileV2(const std::filesystem::path& path, bool headerOnly, bool normalise);
  bool LeggiFileV1(const std::filesystem::path& path, bool headerOnly, bool normalise);
  bool EsportaDat(const std::filesystem::path& path, bool repanel);
  bool ImportaDat(const std::filesystem::path& path, bool checkEnds, bool normalise, bool addToArchive);
  bool ImportaKoo(const std::filesystem::path& path, bool announce, bool normalise, bool addToArchive);
  bool ImportaCor(const std::filesystem::path& path, bool normalise);

  // ---- Checks and measures.
  // Each fault found is shown in its own box, or, given a list, appended to it and not shown.
  bool Verifica(bool& fatal, bool checkEnds, std::vector<std::string>* faults = nullptr) const;
  // False, values at their start (0 at 30 %), when the lower surface has no x extent.
  bool CalcolaSpessoreECamber();
  bool IsNormalizzato() const;
  // False, surfaces unchanged, when the trailing edge lies at the leading edge's x.
  bool Normalizza();
  double RaggioBordoAttacco() const;
  double SpessoreBordoUscita() const;
  double SpessoreBordoUscitaRelativo() const;
  static bool IsRigaTitolo(std::string_view line);

  // ---- Panel geometry (object coordinates in fractions of chord).
  void Ripannella(int n, bool panelling);
  bool PreparaGeometria(CFoilGeometry& geometry);
  void CopiaInGeometria(CFoilGeometry& geometry, bool toBuffer);
  void CopiaDaGeometria(const CFoilGeometry& geometry, bool fromBuffer);
  void RipannellaPanGen(int nodes, float cvpar, float cterat, float ctrrat, float xsref1, float xsref2, float xpref1,
                        float xpref2);
  void CalcolaParametriGeometrici(double& thickness, double& thicknessX, double& camber, double& camberX,
                                  double& leRadius, double& teGap);
  // False, airfoil unchanged, when a requested change cannot be made (no thickness or camber to
  // scale, no leading-edge curvature, no chord).
  bool ModificaGeometria(double thickness, double thicknessX, double camber, double camberX, double leRadius,
                         double teGap);

 private:
  bool ReadBinary(const std::filesystem::path& path, std::string_view header, bool withDerived, bool headerOnly,
                  bool normalise);
  // The .DAT reading, its checks and the store, the messages gathered in remarks.
  bool ImportaDat(const std::filesystem::path& path, bool checkEnds, bool normalise, bool addToArchive,
                  airfoilfiles::ImportRemarks& remarks);
  bool FinishImport(bool checkEnds, bool addToArchive, bool announce, airfoilfiles::ImportRemarks& remarks);
  // False, surfaces emptied and the refusal shown, when the surfaces cross each other.
  bool RefuseCrossing();
  bool StoreAsUserAirfoil();
};

namespace wing {

// Stores an airfoil in the archive as a user airfoil (library code -1, id in library 0) and
// gives it its archive Id; the airfoil archive fills it in. Unset, nothing can be stored and the
// imports that are asked to store report failure.
using AirfoilArchiveStore = std::function<bool(CProfilo& airfoil, int libraryCode, long idInLibrary)>;
void SetAirfoilArchiveStore(AirfoilArchiveStore store);
bool HasAirfoilArchiveStore();

}  // namespace wing
