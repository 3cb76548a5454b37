// The remembering splitter over QSplitter: pane sizes and the hidden pane go to and come from
// the registry file; a hidden pane keeps its place (Qt hides the widget, the sizes stay known).
#include "app/frame/SplitterWndEx.h"

#include <QWidget>
#include <system_error>

#include "settings/files/SettingsIni.h"

using namespace app;

CSplitterWndEx::CSplitterWndEx(int number, QWidget* parent) : QSplitter(parent), number_(number) {
  setChildrenCollapsible(false);
}

CSplitterWndEx::~CSplitterWndEx() { SaveState(); }

void CSplitterWndEx::SetPane(int pane, QWidget* widget) {
  if (widget == nullptr) widget = new QWidget;  // an empty pane still takes its place
  if (pane < count()) {
    QWidget* old = replaceWidget(pane, widget);
    if (old != nullptr) old->deleteLater();
  } else {
    insertWidget(pane, widget);
  }
}

void CSplitterWndEx::Create(QWidget* first, QWidget* second, bool sideBySide) {
  sideBySide_ = sideBySide;
  setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
  SetPane(0, first);
  SetPane(1, second);
  size_ = {kFirstPaneSize, kFirstPaneSize};
  ApplySizes();
}

CSplitterWndEx* CSplitterWndEx::CreateNested(int pane, QWidget* first, QWidget* second, bool sideBySide) {
  if (pane < 0 || pane >= kSplitterPaneCount) return nullptr;
  auto* nested = new CSplitterWndEx(number_ + 1);
  nested->Create(first, second, sideBySide);
  while (count() < pane) SetPane(count(), nullptr);
  SetPane(pane, nested);
  nested_[pane] = nested;
  return nested;
}

bool CSplitterWndEx::HasSavedState() const {
  CSettingsIni registry(ProgramRegistryPath());
  return !registry.GetString(kSplitterSection, SplitterValueName(number_), "").empty();
}

void CSplitterWndEx::ApplySizes() {
  for (int i = 0; i < count() && i < kSplitterPaneCount; ++i) {
    if (sideBySide_)
      widget(i)->setMinimumWidth(minSize_[i]);
    else
      widget(i)->setMinimumHeight(minSize_[i]);
  }
  setSizes({size_[0], size_[1]});
}

void CSplitterWndEx::RememberSizes() {
  // A splitter that is not on screen has no laid-out sizes: what it remembers stands.
  if (!isVisible() || count() < kSplitterPaneCount) return;
  const QList<int> now = sizes();
  size_ = {now[0], now[1]};
}

void CSplitterWndEx::LoadState() {
  CSettingsIni registry(ProgramRegistryPath());
  const SplitterPaneState state =
      ParseSplitterState(registry.GetString(kSplitterSection, SplitterValueName(number_), "-1 150 -1 150"));
  if (HiddenPane() != kSplitterNothingHidden) TogglePane(HiddenPane());  // start from both shown
  size_ = {state.size1, state.size2};
  ApplySizes();
  const int hidden = sideBySide_ ? state.hiddenColumn : state.hiddenRow;
  if (hidden >= 0) TogglePane(hidden);
  for (const QPointer<CSplitterWndEx>& nested : nested_) {
    if (nested != nullptr) nested->LoadState();
  }
}

void CSplitterWndEx::SaveState() {
  for (const QPointer<CSplitterWndEx>& nested : nested_) {
    if (nested != nullptr) nested->SaveState();
  }
  if (HiddenPane() == kSplitterNothingHidden) RememberSizes();
  const SplitterPaneState state{hiddenColumn_, size_[0], hiddenRow_, size_[1]};
  std::error_code ec;
  std::filesystem::create_directories(ProgramRegistryPath().parent_path(),
                                      ec);  // made at start-up; tests come earlier
  CSettingsIni registry(ProgramRegistryPath());
  registry.WriteString(kSplitterSection, SplitterValueName(number_), FormatSplitterState(state));
  registry.Flush();
}

void CSplitterWndEx::TogglePane(int index) {
  if (index < 0 || index >= count() || index >= kSplitterPaneCount) return;
  int& hidden = sideBySide_ ? hiddenColumn_ : hiddenRow_;
  if (hidden == kSplitterNothingHidden) {
    RememberSizes();
    hidden = index;
    QWidget* pane = widget(index);
    // The focus moves to the pane that stays, as the active pane of a hidden column does.
    if (pane->isAncestorOf(QWidget::focusWidget()) || pane->hasFocus()) widget(1 - index)->setFocus();
    pane->hide();
  } else if (hidden == index) {
    hidden = kSplitterNothingHidden;
    widget(index)->show();
    setSizes({size_[0], size_[1]});
  }
}
