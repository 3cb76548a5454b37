// The application's current printer: one printer block (the application's DEVMODE) that a print
// area's stored block is made current in before anything is printed, previewed or measured, the
// print setup dialog over it, and the printer defaults new print areas take. A block with an empty
// device name stands for the print system's PDF output (a machine without printers prints there).
#pragma once
#include <string>

#include "docwindows/print/PageGeometry.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

class QPrinter;
class QWidget;

namespace print {

class AppPrinter {
 public:
  // The printer defaults: the print system's default printer (else the PDF output on A4).
  void LoadDefaults();
  bool HasPrinter() const { return hasPrinter_; }
  const PrinterSettingsBlock& Block() const { return block_; }
  const PrintPageSettings& Page() const { return page_; }
  // The system default printer applies again (the selection is cleared).
  void ClearSelection() { LoadDefaults(); }

  // SetPrinterFromDevMode: the block's printer becomes the current one with the block's print
  // fields. Not installed: "Printer\n'%s'\nnot found." with messages on; false.
  bool SetPrinterFromDevMode(const PrinterSettingsBlock& block, bool showMessages);
  // A printer (or the PDF output when the device name is empty) set up from the current block.
  void ConfigurePrinter(QPrinter& printer) const;
  // The printable page of a configured printer: size in mm as it lies, landscape, resolution.
  static PrinterPage PageOf(const QPrinter& printer);
  // OnFilePrintSetup: the print dialog on the current printer; the choice becomes current. False
  // when cancelled.
  bool OnFilePrintSetup(QWidget* parent);
  // Reads the printer's settings back into the current block and page.
  void TakeFrom(const QPrinter& printer);

 private:
  bool hasPrinter_ = false;
  PrinterSettingsBlock block_{};
  PrintPageSettings page_;
};

AppPrinter& GetAppPrinter();

// Loads the defaults and fills the print areas' printer defaults hook; Uninstall clears it.
void InstallPrinterDefaults();
void UninstallPrinterDefaults();

}  // namespace print
