// The program's own help window: manual pages shown in one CDialHtml, kept for later pages, when
// the desktop cannot open them in a browser (no launcher installed, a bare X session).
#pragma once
#include <filesystem>

class CDialHtml;

namespace help {

// Shows page in the help window, made at the first use, over the window the user works in: the
// modal dialog that is up, else the active window, else the main window (a window below a modal
// dialog could not be reached). Returns the window.
CDialHtml& ShowInHelpViewer(const std::filesystem::path& page);
// The help window while it exists; null before the first page and after its owner closed.
CDialHtml* HelpViewer();

}  // namespace help
