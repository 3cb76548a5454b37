// Small DXF files for the reader's tests, written from (code, value) lists: sections, tables and
// entities put together in the test, with the line end and code alignment under test.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "dxf/store/DxfStore.h"

namespace dxftest {

struct Group {
  int code;
  std::string value;
};
using Groups = std::vector<Group>;

// Groups joined into ASCII DXF text; codes right-aligned in three places when aligned is set.
std::string DxfText(const Groups& groups, const std::string& lineEnd = "\n", bool aligned = false);
// (0 SECTION)(2 name) groups (0 ENDSEC).
Groups Section(const std::string& name, const Groups& groups);
// (0 TABLE)(2 name) groups (0 ENDTAB).
Groups Table(const std::string& name, const Groups& groups);
// Concatenation, then (0 EOF).
Groups File(const std::vector<Groups>& parts);
// Writes text to a fresh file and returns its path.
std::filesystem::path WriteDxf(const std::string& text, const std::string& name = "t.dxf");
// Reads path into store with the default answers of the message sink (tests install a
// recording sink); true when the read succeeded.
bool Read(dxf::DxfStore& store, const std::filesystem::path& path);
// The entities of the drawing's own list of kind k.
std::vector<const dxf::DxfEntity*> OfKind(const dxf::DxfStore& store, dxf::DxfEntityKind k);

}  // namespace dxftest
