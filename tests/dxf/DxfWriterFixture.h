// Shared pieces of the DXF writer tests: a store with one of everything, the written file as a
// list of groups, and the external audit of a written file when a checker is installed.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dxf/store/DxfStore.h"

namespace dxfwritertest {

using Groups = std::vector<std::pair<int, std::string>>;

// The (code, value) pairs of an ASCII DXF text with CR LF line ends.
Groups ParseGroups(const std::string& text);

// Writes store into a fresh folder and returns the file's bytes (empty when the write failed).
std::string WriteToText(const dxf::DxfStore& store, std::filesystem::path* writtenPath = nullptr);

// The groups of the ENTITIES section (without its SECTION, name and ENDSEC groups).
Groups EntitiesSection(const Groups& groups);

// The ENTITIES groups of the file written from store.
Groups WrittenEntities(const dxf::DxfStore& store);

// Whether groups hold (code, value), or any group of code.
bool Has(const Groups& groups, int code, const std::string& value);
bool HasCode(const Groups& groups, int code);

struct StoreHandles {
  dxf::DxfHandle continuous = 0, dashed = 0, layer = 0, textStyle = 0, dimStyle = 0, block = 0;
};

// Linetypes, layers, a text style, a dimension style, a block with entities, and every entity
// kind in the drawing's list; release12Only leaves out the kinds release 12 has no entity for
// (spline, ellipse, paragraph text, leader).
StoreHandles FillEverything(dxf::DxfStore& store, bool release12Only = false);

dxf::DxfEntityHeader Header(dxf::DxfEntityKind kind, dxf::DxfHandle layer);

// Runs the installed DXF checker's read and audit on every path in one run: "" when it found no
// error, else one line per error naming its file. *available is false when no checker is
// installed (the test then skips).
std::string AuditWithChecker(const std::vector<std::filesystem::path>& paths, bool* available);

}  // namespace dxfwritertest
