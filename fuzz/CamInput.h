// Shared by the CAM fuzz targets: CAM's services installed once, and the check that a record
// that was read writes bytes that read back to the same bytes.
#pragma once
#include <algorithm>

#include "FuzzSupport.h"
#include "cam/CamServices.h"
#include "drawing/document/records/MioMemFile.h"

namespace fuzzsupport {

inline void BeginCamInput() {
  BeginInput();
  static const bool installed = [] {
    cam::InstallCamServices(nullptr);
    return true;
  }();
  (void)installed;
}

// Writes record, reads the bytes into a fresh one of the same type, writes that again: both
// writes must agree. readBack takes the record and the file and says whether it was read.
template <typename Record, typename ReadBack>
void RequireStableRoundTrip(const Record& record, ReadBack readBack, const char* what) {
  CMioMemFile first;
  first.m_bDocumento = 1;
  record.Write(first);
  first.SeekToBegin();
  Record again;
  Require(readBack(again, first), what);
  CMioMemFile second;
  second.m_bDocumento = 1;
  again.Write(second);
  Require(first.GetLength() == second.GetLength() &&
              std::equal(first.Data(), first.Data() + first.GetLength(), second.Data()),
          what);
}

}  // namespace fuzzsupport
