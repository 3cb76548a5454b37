// The application's current printer (see AppPrinter.h) over the print system's printers.
#include "docwindows/printer/AppPrinter.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>

#include "docwindows/printer/PrinterBlock.h"
#include "docwindows/printer/PrinterList.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace print {

namespace {

// Holds the current printer as a settings block and a page description that have to agree, and
// converts between them and QPrinter objects. TakeFrom fills both from a QPrinter, and
// ConfigurePrinter sets a QPrinter up from them. SetPrinterFromDevMode changes the device only if
// the stored name differs, then lays the stored print fields over it. The state lives in one
// instance behind GetAppPrinter, which DefaultsHook also reads once InstallPrinterDefaults has
// registered it.
std::string Formatted(int id, const char* fallback, const std::string& name) {
  const std::string& s = platform::LoadString(id);
  const std::string format = s.empty() ? fallback : s;
  std::string out;
  // Walks the format, not the result, so a printer whose own name contains "%s" is inserted as it
  // is. A lone '%' is copied through.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += name;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

void Warn(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

PrintPageSettings PageSettingsOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  // pageSize() ignores orientation, so A4 in landscape gives 210 x 297 with landscape set to 1.
  // ConfigurePrinter relies on this when it sets the size and the orientation separately.
  const QSizeF full = layout.pageSize().size(QPageSize::Millimeter);
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  PrintPageSettings page;
  page.paperWidth = full.width();
  page.paperHeight = full.height();
  page.landscape = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
  page.marginLeft = m.left();
  page.marginTop = m.top();
  page.marginRight = m.right();
  page.marginBottom = m.bottom();
  return page;
}

// Returns false and leaves both arguments untouched while no printer has been loaded.
bool DefaultsHook(PrinterSettingsBlock& block, PrintPageSettings& page) {
  const AppPrinter& app = GetAppPrinter();
  if (!app.HasPrinter()) return false;
  block = app.Block();
  page = app.Page();
  return true;
}

}  // namespace

AppPrinter& GetAppPrinter() {
  static AppPrinter printer;  // user-interface thread only
  return printer;
}

void AppPrinter::LoadDefaults() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  QPrinter printer(QPrinter::HighResolution);
  // With no default printer, PDF output needs an explicit paper size; otherwise the named printer
  // brings its own page layout.
  if (info.isNull()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
  } else {
    printer.setPrinterName(info.printerName());
  }
  TakeFrom(printer);
}

void AppPrinter::TakeFrom(const QPrinter& printer) {
  page_ = PageSettingsOf(printer);
  // PDF output is recorded as an empty device name, which SetPrinterFromDevMode and
  // ConfigurePrinter both turn back into PDF.
  const std::string device =
      printer.outputFormat() == QPrinter::PdfFormat ? std::string() : printer.printerName().toStdString();
  PrinterSettingsBlock b = MakePrinterBlock(device, page_.paperWidth, page_.paperHeight, page_.landscape != 0,
                                            printer.pageLayout().pageSize().name().toStdString());
  // MakePrinterBlock has put in one copy and colour; these lines replace them with the printer's
  // real settings, keeping the copies at 1 or more.
  SetBlockShort(b, kCopiesAt, static_cast<std::int16_t>(std::max(1, printer.copyCount())));
  SetBlockShort(b, kColourAt, printer.colorMode() == QPrinter::GrayScale ? kColourMonochrome : kColourColour);
  // A positive quality value is a resolution: 600 stored here reads as "600 dpi" in QualityText.
  SetBlockShort(b, kQualityAt, static_cast<std::int16_t>(printer.resolution()));
  block_ = b;
  hasPrinter_ = true;
}

// Both failure returns come before TakeFrom, so a printer that is missing or invalid leaves the
// current one selected.
bool AppPrinter::SetPrinterFromDevMode(const PrinterSettingsBlock& block, bool showMessages) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor restores the cursor on each way out, early returns and exceptions included.
  struct Restore {
    ~Restore() { QGuiApplication::restoreOverrideCursor(); }
  } restore;
  const std::string device = BlockDeviceName(block);
  // Must come before the comparison: a block never filled has an empty name, which would match a
  // stored PDF block and skip reading any printer.
  if (!hasPrinter_) LoadDefaults();
  const std::string current = BlockDeviceName(block_);
  if (!EqualNoCase(current, device)) {
    const CElencoStampanti printers;
    // An empty name must not reach FindByName, whose prefix pass would compare zero characters and
    // match the first printer listed.
    const int at = device.empty() ? -1 : printers.FindByName(device);
    if (at < 0 && !device.empty()) {
      if (showMessages) Warn(Formatted(platform::kStrPrinterNotFound, "Printer\n'%s'\nnot found.", device));
      return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Uses the list's full name, because the stored one may have been cut to 31 characters.
    if (at >= 0)
      printer.setPrinterName(QString::fromStdString(printers.GetName(at)));
    else
      printer.setOutputFormat(QPrinter::PdfFormat);
    if (!printer.isValid()) {
      if (showMessages)
        Warn(Formatted(platform::kStrCannotSelectPrinter, "Impossible to select printer\n'%s'", device));
      return false;
    }
    TakeFrom(printer);
  }
  // Done even when the device is unchanged, since two areas can share a printer but differ in
  // paper or orientation. It has to follow TakeFrom, which rebuilds the whole block and would wipe
  // these fields.
  CopyPrintFields(block, block_);
  // Keeps page_ in step with the block: ConfigurePrinter takes the paper size from page_ but
  // orientation, copies and colour from block_.
  PageSettingsFromPrinterBlock(block_, page_);
  return true;
}

void AppPrinter::ConfigurePrinter(QPrinter& printer) const {
  const std::string device = BlockDeviceName(block_);
  if (device.empty())
    printer.setOutputFormat(QPrinter::PdfFormat);
  else
    printer.setPrinterName(QString::fromStdString(device));
  const bool land = BlockShort(block_, kOrientationAt) == kOrientLandscape;
  // A missing size leaves the printer's own paper in place.
  if (page_.paperWidth > 0 && page_.paperHeight > 0)
    printer.setPageSize(QPageSize(QSizeF(page_.paperWidth, page_.paperHeight), QPageSize::Millimeter));
  printer.setPageOrientation(land ? QPageLayout::Landscape : QPageLayout::Portrait);
  const std::int16_t copies = BlockShort(block_, kCopiesAt);
  if (copies > 0) printer.setCopyCount(copies);
  printer.setColorMode(BlockShort(block_, kColourAt) == kColourMonochrome ? QPrinter::GrayScale : QPrinter::Color);
}

PrinterPage AppPrinter::PageOf(const QPrinter& printer) {
  PrinterPage p;
  // The paint rectangle leaves out the margins and follows the orientation: A4 landscape with 5 mm
  // margins all round gives 287 x 200.
  const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  p.width = paint.width();
  p.height = paint.height();
  p.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
  p.dpiX = printer.logicalDpiX();
  p.dpiY = printer.logicalDpiY();
  return p;
}

bool AppPrinter::OnFilePrintSetup(QWidget* parent) {
  // The dialog edits a temporary printer, so cancelling leaves the current block and page as they
  // were.
  QPrinter printer(QPrinter::HighResolution);
  ConfigurePrinter(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return false;
  TakeFrom(printer);
  return true;
}

void InstallPrinterDefaults() {
  // Loaded first so that the hook has a printer to offer from its first call.
  GetAppPrinter().LoadDefaults();
  SetPrinterDefaultsHook(&DefaultsHook);
}

void UninstallPrinterDefaults() { SetPrinterDefaultsHook(nullptr); }

}  // namespace print
