// The properties dialog opened on a CAD document: its edits make one undo step that undo takes
// back, and a run without changes leaves the history and the modified state as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "../DocWindowsTestSupport.h"
#include "app/propertypanel/PropertyEditors.h"
#include "docwindows/opening/DocumentDialogs.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/messages/Message.h"

namespace document_dialogs_test {

using namespace docwindows::properties;

// Opens the properties dialog on a document with two selected circles and follows the effect on
// geometry, undo history and modified flag. OpenPropertiesDialog blocks, so InNext is armed
// beforehand and tries again on each turn of the event loop until a dialog of type T is active.
// The steps must close the dialog themselves, since InNext does not.
template <typename T>
void InNext(const std::function<void(T&)>& steps) {
  QTimer::singleShot(0, [steps] {
    auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
    if (!dialog) return InNext<T>(steps);
    steps(*dialog);
  });
}

double Radius(CCadElement& e) {
  VessaPoint c{};
  double r = 0, s = 0, w = 0;
  e.GetCircleDefinition(c, r, s, w);
  return r;
}

class DocumentDialogs : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    doc_ = std::make_unique<CDocCad>();
    ASSERT_TRUE(doc_->OnNewDocument());
    // Two different radii let the test tell a shared edit from a correct undo: both become 15,
    // then return to 10 and 20. The centres lie at x = 50 and 100, so the circles do not touch.
    for (double r : {10.0, 20.0}) {
      CVessaCurves& c = *doc_->GetDisegno()->GetContainer();
      CCadElement* e = c.NewElement();
      e->SetCircleCurve({r * 5, 0}, r);
      // Both circles are selected because the dialog edits the selection.
      e->Select(true, 0);
      // The new element is the last in the container, so its index is the size less one.
      circles_.push_back(c.GetSize() - 1);
    }
    // Building the circles must not count as a change in the checks that follow.
    doc_->SetModifiedFlag(false);
  }
  CCadElement& Element(int i) { return *doc_->GetDisegno()->GetContainer()->GetAt(circles_.at(i)); }
  CPilaUndo& History() { return doc_->GetDisegno()->GetUndoStack(); }

  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CDocCad> doc_;
  std::vector<int> circles_;  // container indexes of the two circles
};

TEST_F(DocumentDialogs, PropertiesEditsMakeOneUndoStepAndAnUnchangedRunNone) {
  const int steps = History().GetUndoCount();
  InNext<CDialProperties>([](CDialProperties& d) { d.reject(); });
  EXPECT_EQ(docwindows::OpenPropertiesDialog(*doc_, nullptr), QDialog::Rejected);
  EXPECT_EQ(History().GetUndoCount(), steps);
  EXPECT_FALSE(doc_->IsModified());

  InNext<CDialProperties>([this](CDialProperties& d) {
    dynamic_cast<CPropertyItemEdit*>(d.Row(kRowRadius))->SetText("15");
    // Queued before accept(), so that the answer is ready when a question comes up during that
    // call.
    sink_->QueueAnswer(platform::MessageAnswer::Yes);
    d.accept();
  });
  EXPECT_EQ(docwindows::OpenPropertiesDialog(*doc_, nullptr), QDialog::Accepted);
  EXPECT_NEAR(Radius(Element(0)), 15, 1e-9);
  EXPECT_NEAR(Radius(Element(1)), 15, 1e-9);
  // Two circles changed, yet the count grows by one, so the single Undo below restores both.
  EXPECT_EQ(History().GetUndoCount(), steps + 1);
  EXPECT_EQ(History().GetUndoName(), "Modified 2 objects");
  EXPECT_TRUE(doc_->IsModified());
  ASSERT_EQ(doc_->GetDisegno()->Undo(), UndoOutcome::kDone);
  EXPECT_NEAR(Radius(Element(0)), 10, 1e-9);
  EXPECT_NEAR(Radius(Element(1)), 20, 1e-9);
}

}  // namespace document_dialogs_test
