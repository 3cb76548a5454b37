// "Settings.ini" of a wing project: every project value, one section per panel (with its ribs and
// both airfoils) and the panel, angled-tip and preview settings, in a fixed order.
#pragma once
#include <string>

class CFileIni;
class CProgetto;

// The largest panel count a settings file may declare; more is a damaged file.
inline constexpr int kMaxPannelliFile = 1000;

// Writes every section; the curve files are not touched.
void ScriviImpostazioni(const CProgetto& project, CFileIni& ini);
// Reads every section into the project (missing keys take their defaults). The panels are made
// anew with no rib and without their curves. False when the panel count is out of range.
bool LeggiImpostazioni(CProgetto& project, CFileIni& ini);
// The projects list's preview: the gap, the first calibration x and each panel's tip flag.
bool LeggiImpostazioniRidotte(CProgetto& project, CFileIni& ini);
// CR LF (or a lone LF) as "<BR>" and back.
std::string DescrizioneInRiga(const std::string& text);
std::string DescrizioneDaRiga(const std::string& line);
