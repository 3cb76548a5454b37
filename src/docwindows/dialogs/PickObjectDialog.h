// CDialSelezionaOggetto: the modal "Select single object :" dialog a view opens when a click hits
// more than one element. It lists the candidates (type and id, the last one on top), makes the
// selected one blink red and green in the view every 250 ms, and on OK gives the candidate's
// position in the caller's lists; Cancel gives -1.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <QBasicTimer>

#include "annotation/styles/palette/Palette.h"
#include "app/help/ContextHelp.h"

class CCadElement;
class QTreeWidget;

inline constexpr int kTemplatePickObject = 319;
inline constexpr int kIdPickList = 1000;
// The blink period, milliseconds.
inline constexpr int kPickBlinkMilliseconds = 250;

namespace docwindows {

// What the dialog needs of the view it picks in (the CAD or the CAM view).
class PickBlinkView {
 public:
  virtual ~PickBlinkView() = default;
  // Repaints the view at once (after the dialog moved over it, or when the candidate changes).
  virtual void RepaintNow() = 0;
  // The element of the view's drawing with this id; null when there is none.
  virtual const CCadElement* FindElementById(std::int32_t id) const = 0;
  // Shows element over the view's picture in colour, pen width in pixels; null removes it.
  virtual void ShowTemporaryHighlight(const CCadElement* element, annotation::ColourRef colour, int penWidth) = 0;
};

}  // namespace docwindows

class CDialSelezionaOggetto : public CContextDialog {
 public:
  explicit CDialSelezionaOggetto(QWidget* parent = nullptr);
  ~CDialSelezionaOggetto() override;

  // Filled by the caller in the same order before the dialog runs.
  std::vector<std::int32_t> ids_;
  std::vector<std::int32_t> types_;
  // The view the candidates blink in (borrowed); none: nothing blinks.
  docwindows::PickBlinkView* view_ = nullptr;
  // The chosen candidate's position in the lists; -1 until one is chosen.
  int chosen_ = -1;

  QTreeWidget& List() const { return *list_; }
  int BlinkCount() const { return blink_; }
  // One blink step (the timer's tick).
  void BlinkStep();
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void FillList();
  void RowChanged();

  QTreeWidget* list_ = nullptr;
  std::unique_ptr<CCadElement> blinking_;
  QBasicTimer timer_;
  int blink_ = 0;
  bool started_ = false;
};
