// A test driver for the editing and clipboard commands: the fake host of the command core over a
// real CAD or CAM drawing with its dragged copies, whose typed points run the editing commands'
// click steps, and helpers that build a small fixture drawing and read its elements back.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../interpreter/CommandDriver.h"
#include "TestSupport.h"
#include "commands/editing/EditingClicks.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/construction/Construct.h"

namespace editing_driver {

class DrawingHost : public command_driver::FakeHost {
 public:
  DrawingHost() {
    editing::InstallElementTransforms();
    drawing.Initialize("", nullptr);
  }

  CVessaCurves& Container() const { return *drawing.GetContainer(); }

  int CountSelected() const override { return Container().CountSelected(); }
  void DeselectAll() override { ::SelectAll(Container(), false, kSelectPlain); }
  bool CanUndo() const override { return drawing.GetUndoStack().CanUndo(); }
  std::string UndoName() const override { return drawing.GetUndoStack().GetUndoName(); }
  void Undo() override { drawing.Undo(); }
  void ClearTemporaryElements() override { dragged.RemoveAll(); }
  void ClickAt(const CPunto2D& point) override {
    FakeHost::ClickAt(point);
    if (session != nullptr) commands::edits::EditingClick(*session, point);
  }
  CDisegnoCore* EditedDrawing() override { return &drawing; }
  CVessaCurves* DraggedCopies() override { return &dragged; }
  bool AskYesNo(const std::string& question) override {
    questions.push_back(question);
    return answerYes;
  }

  mutable CDisegno drawing;
  CVessaCurves dragged;
  commands::CommandSession* session = nullptr;
  std::vector<std::string> questions;
  bool answerYes = false;
};

struct EditDriver {
  explicit EditDriver(commands::ViewKind kind = commands::ViewKind::Cad)
      : session(kind, pane, host), interpreter(session, nullptr) {
    host.session = &session;
  }

  // Each line typed and Enter pressed, in turn; an empty line is a bare Enter.
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      for (char c : line) pane.OnEnUpdate(pane.GetText() + c, false);
      interpreter.EseguiRigaComando();
    }
  }
  CVessaCurves& Container() { return host.Container(); }
  bool PaneShows(const std::string& text) const { return pane.GetText().find(text) != std::string::npos; }

  commands::PaneText pane;
  DrawingHost host;
  commands::CommandSession session;
  commands::CommandInterpreter interpreter;
};

inline CCadElement* AddLine(CVessaCurves& c, double x0, double y0, double x1, double y1) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(VessaPoint{x0, y0}, VessaPoint{x1, y1})), std::monostate{});
  return e;
}

// Three selected lines from the origin, each 10 long, at 0, 90 and 180 degrees, recorded as the
// drawing's first step.
inline void AddSelectedFan(CDisegno& drawing) {
  CVessaCurves& c = *drawing.GetContainer();
  AddLine(c, 0, 0, 10, 0);
  AddLine(c, 0, 0, 0, 10);
  AddLine(c, 0, 0, -10, 0);
  drawing.PushUndo();
  ::SelectAll(c, true, kSelectPlain);
}

// The live elements' end points as "x0,y0 x1,y1" rounded to 1e-6.
inline std::string Ends(CCadElement& e) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  e.GetEndPointXY(0, x0, y0);
  e.GetEndPointXY(1, x1, y1);
  char text[128];
  auto r = [](double v) { return std::abs(v) < 5e-7 ? 0.0 : v; };
  std::snprintf(text, sizeof text, "%.6f,%.6f %.6f,%.6f", r(x0), r(y0), r(x1), r(y1));
  return text;
}

inline std::vector<std::string> LiveEnds(CVessaCurves& c) {
  std::vector<std::string> ends;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement* e = c.GetAt(i);
    if (e != nullptr && !e->IsErased()) ends.push_back(Ends(*e));
  }
  return ends;
}

// The drawing saved to a file and read back into a fresh drawing: what the user would find on disk.
inline std::vector<std::string> SavedEnds(CDisegno& drawing, const std::string& name) {
  const std::string path = (testsupport::FreshDir("saved") / name).string();
  EXPECT_TRUE(drawing.Save(path, false));
  CDisegno reread;
  reread.Initialize("", nullptr);
  EXPECT_EQ(reread.Load(path, true, false), 1);
  return LiveEnds(*reread.GetContainer());
}

}  // namespace editing_driver
