// Fuzz target of the RTF reader of rich-text boxes: any bytes read into a document, which is then
// written as RTF and read back; the text must survive that round trip unchanged, as the writer
// promises for everything the reader makes.
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "render/RtfReader.h"
#include "render/RtfWriter.h"

namespace {

// The one application object a process may have: documents need the font database behind it.
void EnsureGuiApp() {
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "fuzz_rtf";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until exit on purpose: Qt dislikes late teardown
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  EnsureGuiApp();
  QTextDocument read;
  render::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), read);
  const std::string written = render::WriteRtf(read);
  QTextDocument back;
  fuzzsupport::Require(render::ReadRtf(written, back), "the writer's RTF did not open as RTF");
  fuzzsupport::Require(back.toPlainText() == read.toPlainText(), "the text changed through a write and read");
  return 0;
}
