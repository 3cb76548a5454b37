// The rich-text payload record: copying, freeing and the stored form. The text is kept as the
// RTF bytes it was given; the picture cache is rebuilt on demand and never leaves memory.
#include "drawing/text/RichTextData.h"

#include "drawing/document/records/MioMemFile.h"

void CRichTextData::CopyFrom(const CRichTextData& other) {
  if (this == &other) return;
  Free();
  text = other.text;
  insertion = other.insertion;
  width = other.width;
  height = other.height;
  angle = other.angle;
  scale = other.scale;
  margin = other.margin;
  whiteBackground = other.whiteBackground;
  transform = other.transform;
}

void CRichTextData::Free() {
  text.clear();
  text.shrink_to_fit();
  FreeMetafile();
  transform.SetIdentity();
}

void CRichTextData::FreeMetafile() {
  metafile.reset();
  metafileWidth = 0;
  metafileHeight = 0;
}

void CRichTextData::Write(CFile& f) const {
  WriteUInt32(f, static_cast<std::uint32_t>(text.size()));
  if (!text.empty()) f.Write(text.data(), text.size());
  for (double v : {insertion.x, insertion.y, width, height, angle, scale, margin}) WriteDouble(f, v);
  WriteInt32(f, whiteBackground);
  transform.Write(f);
}

bool CRichTextData::Read(CFile& f) {
  std::uint32_t n = 0;
  // The size is checked against what the file still holds before anything is allocated.
  if (!ReadUInt32(f, n) || n > f.BytesLeft()) return false;
  std::string bytes(n, '\0');
  if (n > 0 && f.Read(bytes.data(), n) != n) return false;
  double x, y, w, h, a, s, m;
  std::int32_t white;
  for (double* v : {&x, &y, &w, &h, &a, &s, &m})
    if (!ReadDouble(f, *v)) return false;
  if (!ReadInt32(f, white)) return false;
  CMatrice2D matrix;
  if (!matrix.Read(f)) return false;
  Free();
  text = std::move(bytes);
  insertion.x = x;
  insertion.y = y;
  insertion.flag = 1;
  width = w;
  height = h;
  angle = a;
  scale = s;
  margin = m;
  whiteBackground = white;
  transform = matrix;
  return true;
}
