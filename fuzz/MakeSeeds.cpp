// The seed-corpus generator: `fuzz_make_seeds <tests/data/fuzz>` writes the seed-* files of every
// target (pictures and drawings in their own files; DXF, delimited records, ZIP and RTF here).
// Run by hand after a format changes; the replay tests read what it wrote.
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "MakeSeeds.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntities.h"
#include "platform/zip/Zip.h"
#include "render/RtfWriter.h"

namespace fs = std::filesystem;

namespace seeds {
namespace {

// Set by main from its one argument before the first seed is made. Write puts each seed in a
// folder below it, MakeZipSeeds reads a finished seed back from it, and the DXF fixtures and the
// source root are found by climbing from it with parent_path. It has to end in the folder's own
// name: after a trailing slash, parent_path would drop just the slash.
fs::path g_corpora;

// Binary mode keeps CRLF pairs and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, not an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A block "RIB" (line, circle, arc, closed path) and ENTITIES holding the same curves again.
std::string DxfOfCurves(int encoding) {
  // Each call reuses the one scratch name, so the bytes must be read back before the next call
  // writes its own file.
  const fs::path path = fuzzsupport::ScratchFolder() / "seed.dxf";
  VessaDxfFile* file = VessaDxfOpen(path.c_str(), kVessaDxfWrite | encoding);
  if (!file) throw std::runtime_error("cannot write a DXF seed");
  // Five vertices for four sides: the last repeats the first, which closes the path.
  const VessaPoint square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
  VessaCurve* curves[] = {VessaCurveNewLine({0, 0}, {10, 5}), VessaCurveNewCircle({5, 5}, 2.5),
                          VessaCurveNewArc3Points({10, 0}, {0, 10}, {-10, 0}),
                          VessaCurveNewPathFromVertices(square, 5)};
  // Once a call fails, ok short-circuits the remaining writes, but control still reaches the frees
  // and the close below.
  bool ok = VessaDxfBeginBlock(file, "RIB");
  for (VessaCurve* c : curves) ok = ok && VessaDxfWriteCurve(file, c, "WING");
  ok = ok && VessaDxfEndBlock(file);
  for (VessaCurve* c : curves) ok = ok && VessaDxfWriteCurve(file, c, nullptr);
  // The curves are written twice, in the block and after it, so they can be freed only after the
  // second pass.
  for (VessaCurve* c : curves) VessaCurveFree(c);
  // The close stands first in the condition so that it runs even when ok is already false. It also
  // has to come before ReadAll, which opens the same file again by its path.
  if (!VessaDxfClose(file) || !ok) throw std::runtime_error("cannot write a DXF seed");
  return ReadAll(path);
}

void MakeDxfSeeds() {
  // The fixtures lie beside the corpora folder: tests/data/fuzz gives tests/data/dxf.
  const fs::path fixtures = g_corpora.parent_path() / "dxf";
  for (const char* target : {"dxf_file", "dxf_entities", "dxf_reader", "dxf_import"}) {
    for (const char* name : {"r12_lf.dxf", "r12_crlf.dxf", "r12_binary.dxf"})
      Write(target, name, ReadAll(fixtures / name));
    Write(target, "curves-ascii.dxf", DxfOfCurves(kVessaDxfAscii));
    Write(target, "curves-binary.dxf", DxfOfCurves(kVessaDxfBinary));
  }
  // Dimensions inside a block placed by turned, scaled and array INSERTs; polylines with widths
  // (constant, per vertex, tapering, along an arc, closed) in a block and in the drawing.
  Write("dxf_import", "dimension_in_block.dxf", ReadAll(fixtures / "dimension_in_block_r2018.dxf"));
  // Pairs of group code and value. The LWPOLYLINE has constant width 2 (43) and a first segment of
  // bulge 1 (42), a half circle, since bulge is the tangent of a quarter of the arc's angle. The
  // closed POLYLINE defaults to widths 1 to 3 (40, 41), its second vertex overrides them with 0 to
  // 2, and its third starts an arc of bulge -0.5, about 106 degrees clockwise. The text starts
  // with a code and ends after a value, so it can be spliced in anywhere between pairs.
  const std::string wide =
      "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n43\n2\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n10\n10\n20\n10\n"
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n40\n1\n41\n3\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n5\n"
      "20\n0\n40\n0\n41\n2\n0\nVERTEX\n8\n0\n10\n5\n20\n5\n42\n-0.5\n0\nSEQEND\n8\n0\n";
  // The block's INSERT puts BAND at (20, 0), turned 30 degrees and scaled by 2 in X and Y.
  Write("dxf_import", "wide-polylines.dxf",
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nBAND\n70\n0\n10\n0\n20\n0\n" + wide +
            "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + wide +
            "0\nINSERT\n8\n0\n2\nBAND\n10\n20\n20\n0\n50\n30\n41\n2\n42\n2\n0\nENDSEC\n0\nEOF\n");
}

// The first byte picks separator and delimiter (see delimited_record.cpp); the fields go number,
// integer, text in turn.
void MakeDelimitedSeeds() {
  // The leading zero byte needs the counted constructor: a literal starting with a zero would
  // convert to an empty string.
  Write("delimited_record", "comma-quoted",
        std::string(1, '\0') + "1.5,42,\"text with \"\"quotes\"\"\",-2e-3,7,\"\",\n");
  Write("delimited_record", "semicolon-apostrophe", std::string(1, '\5') + "-325;-1;'it''s';0.125;9;'x';\r\n");
  // The escape is octal, so the first byte is 10. The integer field holds 2147483647, the largest
  // signed 32-bit value.
  Write("delimited_record", "tab-plain", std::string(1, '\12') + "0.5\t2147483647\tdash dot\t3\t-7\tend\n");
}

void MakeZipSeeds() {
  // Reads the file that MakeDrawingSeeds wrote, with the prefix Write adds to the name, so the
  // drawing seeds have to be made first.
  const std::string drawing = ReadAll(g_corpora / "kw1" / "seed-mixed-elements.kw1");
  Write("zip_memory", "one-entry.zip", *platform::ZipOneEntry(platform::kOneEntryName, drawing));
  platform::ZipWriter project;
  project.AddFolder("Parts");
  project.Add("Parts/rib.kw1", drawing);
  project.Add("notes.txt", "root rib at 0 mm\n");
  project.AddFolder("Empty/");
  const std::string archive = *project.Finish();
  Write("zip_memory", "project.zip", archive);
  Write("zip_unpack", "project.zip", archive);
  Write("zip_unpack", "one-entry.zip", *platform::ZipOneEntry(platform::kOneEntryName, "kw1V0.03"));
}

void MakeRtfSeeds() {
  Write("rtf", "hand.rtf",
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\pard\\qc\\f0\\fs24 Centred \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone\\par"
        "\\pard\\qr\\cf1\\f1\\fs36 Red \\'e9t\\'e9 \\u8364?\\tab tab\\line next\\cf0\\par}");
  // The final 0 keeps a platform the caller has already chosen. It must be set before the
  // QGuiApplication below, which picks its platform plugin while it is constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are locals
  // declared before it and outlive it.
  int argc = 1;
  char name[] = "fuzz_make_seeds";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  QTextDocument doc;
  QTextCursor cursor(&doc);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(0, 128, 0));
  cursor.insertText("Wing root ");
  cursor.insertText("NACA 2412", bold);
  cursor.insertBlock();
  // Mixes characters that code page 1252 has (U+00D8, U+00B0) with one it lacks (U+2264).
  cursor.insertText(QString::fromUtf8("chord \u00D8 180 mm, \u2264 2\u00B0"));
  Write("rtf", "written.rtf", render::WriteRtf(doc));
}

}  // namespace

void Write(std::string_view target, std::string_view name, std::string_view bytes) {
  const fs::path folder = g_corpora / target;
  fs::create_directories(folder);
  std::ofstream out(folder / ("seed-" + std::string(name)), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write a seed into " + folder.string());
}

}  // namespace seeds

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpora folder, tests/data/fuzz>\n", argv[0]);
    return 2;
  }
  // Runs before any reader or writer is used, so that messages are answered silently and the
  // kernel starts from its start-up tolerances.
  fuzzsupport::BeginInput();
  seeds::g_corpora = argv[1];
  try {
    // Must stay ahead of MakeZipSeeds, which packs the mixed-elements drawing written here.
    seeds::MakeDrawingSeeds();
    seeds::MakePictureSeeds();
    seeds::MakeDxfSeeds();
    seeds::MakeDelimitedSeeds();
    seeds::MakeZipSeeds();
    seeds::MakeRtfSeeds();
    // Three steps up from the corpora folder: /src/tests/data/fuzz gives /src. A relative
    // tests/data/fuzz gives an empty path, so the fixtures are then looked up from the working
    // folder.
    seeds::MakeCamSeeds(seeds::g_corpora.parent_path().parent_path().parent_path());
  } catch (const std::exception& e) {
    // The first exception ends the run with status 1. Seeds written before it stay on disk.
    std::fprintf(stderr, "fuzz_make_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
