// Windows sized to what they show: a dialog opens at least as wide as its caption needs beside
// the title bar's icon and buttons, so a short dialog with a long title shows it whole, and list
// columns widen to their titles and cells.
#pragma once
#include <functional>

class QLineEdit;
class QString;
class QTreeView;
class QWidget;

namespace dialogfit {

// Room the title bar takes besides the caption text: the window icon and the help, minimise,
// maximise and close buttons with their spacing.
inline constexpr int kCaptionDecorationWidth = 160;
// Window managers draw the caption in a title font of their own, commonly a size or two above the
// dialog's text (11 against 9 points): the caption is measured that much larger.
inline constexpr double kTitleFontScale = 1.25;

// The width a window needs to show its caption whole (its text in the bold title font).
int CaptionWidth(const QWidget& window);

// From now on, every time the window is shown it is first widened to CaptionWidth when narrower
// (up to the screen's available width); the user may still make it narrower afterwards.
void WidenToCaptionOnShow(QWidget& window);
// The same for a width the window's contents want (a long path, a list's columns), asked anew at
// every showing.
void WidenOnShow(QWidget& window, std::function<int()> width);

// The width a line edit needs to show text whole: the text, its margins and frame.
int LineEditWidthFor(const QLineEdit& edit, const QString& text);

// Widens every column of the list that is narrower than its title or than a cell in view needs;
// no column is made narrower (a width the user or the window chose stays when it is enough).
void WidenColumnsToContents(QTreeView& list);

}  // namespace dialogfit
