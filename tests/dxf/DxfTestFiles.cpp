// Writing the reader tests' small DXF files from (code, value) lists.
#include "DxfTestFiles.h"

#include <cstdio>

#include "TestSupport.h"
#include "dxf/reader/DxfReader.h"

namespace dxftest {

// Builds DXF input from the inside out: Section and Table wrap a group list in its opening and
// closing groups, File joins the parts and ends them with EOF, DxfText turns the list into lines,
// and WriteDxf puts that text on disk for Read. Codes, values and nesting are not checked on the
// way, so a test can also build a malformed file.
std::string DxfText(const Groups& groups, const std::string& lineEnd, bool aligned) {
  std::string text;
  for (const Group& g : groups) {
    char code[16];
    // Padding only widens short codes: 0 becomes "  0", while 1001 stays four characters.
    std::snprintf(code, sizeof code, aligned ? "%3d" : "%d", g.code);
    text += code + lineEnd + g.value + lineEnd;
  }
  return text;
}

Groups Section(const std::string& name, const Groups& groups) {
  Groups out{{0, "SECTION"}, {2, name}};
  out.insert(out.end(), groups.begin(), groups.end());
  out.push_back({0, "ENDSEC"});
  return out;
}

Groups Table(const std::string& name, const Groups& groups) {
  Groups out{{0, "TABLE"}, {2, name}};
  out.insert(out.end(), groups.begin(), groups.end());
  out.push_back({0, "ENDTAB"});
  return out;
}

Groups File(const std::vector<Groups>& parts) {
  Groups out;
  for (const Groups& p : parts) out.insert(out.end(), p.begin(), p.end());
  out.push_back({0, "EOF"});
  return out;
}

std::filesystem::path WriteDxf(const std::string& text, const std::string& name) {
  const auto path = testsupport::FreshDir("dxf") / name;
  testsupport::WriteFileBytes(path, text);
  return path;
}

bool Read(dxf::DxfStore& store, const std::filesystem::path& path) { return dxf::DxfReadFile(store, 0, path.string()); }

std::vector<const dxf::DxfEntity*> OfKind(const dxf::DxfStore& store, dxf::DxfEntityKind k) {
  std::vector<const dxf::DxfEntity*> out;
  // The pointers refer to the store's own entities, so use them only while the store lives
  // unchanged.
  for (const auto& e : store.Entities().entities)
    if (e.header.kind == k) out.push_back(&e);
  return out;
}

}  // namespace dxftest
