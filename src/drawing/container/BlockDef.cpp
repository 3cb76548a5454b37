// The block definition: construction on the owner's tables, the deep copy used by block import,
// and its record, which nests the geometry and the second container as container streams
// without table records (the tables are the owning drawing's).
#include "drawing/container/BlockDef.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"

CBlockDef::CBlockDef(const CVessaCurvesBase& owner)
    : geometry(std::make_unique<CVessaCurves>(CVessaCurves::ShareTables{}, owner)), second(owner) {}

CBlockDef::~CBlockDef() = default;

void CBlockDef::CopyFrom(const CBlockDef& src) {
  if (&src == this) return;
  geometry->RemoveAll();
  for (int i = 0; i < src.geometry->GetSize(); ++i) {
    const CCadElement* e = src.geometry->GetAt(i);
    if (e->IsErased()) continue;
    geometry->NewElement()->Copy(*e);
  }
  if (CVessaCurves* old = second.IfMade()) old->RemoveAll();
  if (const CVessaCurves* from = src.second.IfMade(); from && from->GetSize() > 0)
    second->AppendFrom(*from, false, nullptr, false);
  name = src.name;
  kindFlags = src.kindFlags;
  baseX = src.baseX;
  baseY = src.baseY;
  text1 = src.text1;
  text2 = src.text2;
  factorA = src.factorA;
  factorB = src.factorB;
  flagC = src.flagC;
  text3 = src.text3;
  text4 = src.text4;
  text5 = src.text5;
  valueD = src.valueD;
  flagE = src.flagE;
  flagF = src.flagF;
  erased = src.erased;
}

void CBlockDef::Write(CFile& f) const {
  ScriviStringaArchivio(f, kVersion);
  ScriviStringaArchivio(f, name);
  WriteInt16(f, kindFlags);
  if (CarriesEraseMarks(f)) WriteInt16(f, erased);
  geometry->WriteFile(f, false);
  WriteDouble(f, baseX);
  WriteDouble(f, baseY);
  if (CVessaCurves* list = second.IfMade())
    list->WriteFile(f, false);
  else
    CVessaCurves(CVessaCurves::ShareTables{}, second.Tables()).WriteFile(f, false);
  ScriviStringaArchivio(f, text1);
  ScriviStringaArchivio(f, text2);
  WriteDouble(f, factorA);
  WriteDouble(f, factorB);
  WriteUInt8(f, flagC);
  ScriviStringaArchivio(f, text3);
  ScriviStringaArchivio(f, text4);
  ScriviStringaArchivio(f, text5);
  WriteInt32(f, valueD);
  WriteUInt8(f, flagE);
  WriteUInt8(f, flagF);
}

bool CBlockDef::Read(CFile& f) {
  std::string stored;
  if (!ReadRecordVersion(f, kVersion, stored)) return false;
  if (!LeggiStringaArchivio(f, name) || !ReadInt16(f, kindFlags)) return false;
  if (CarriesEraseMarks(f) && !ReadInt16(f, erased)) return false;
  // A nested stream that fails leaves the file somewhere inside it: the fields after it would be
  // read from the wrong bytes, so its failure is the definition's.
  if (!geometry->ReadFile(f, nullptr, true, false, false)) return false;
  if (!ReadDouble(f, baseX) || !ReadDouble(f, baseY)) return false;
  if (!second->ReadFile(f, nullptr, true, false, false)) return false;
  return LeggiStringaArchivio(f, text1) && LeggiStringaArchivio(f, text2) && ReadDouble(f, factorA) &&
         ReadDouble(f, factorB) && ReadUInt8(f, flagC) && LeggiStringaArchivio(f, text3) &&
         LeggiStringaArchivio(f, text4) && LeggiStringaArchivio(f, text5) && ReadInt32(f, valueD) &&
         ReadUInt8(f, flagE) && ReadUInt8(f, flagF);
}
