// Helpers of the document-window tests: a private home with the annotation and DXF services of a
// running program, a recording message sink, the file dialogs answered by the test, and a small
// stand-in for the drawing view that counts what the document and frame ask of it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "../app/AppTestSupport.h"
#include "annotation/AnnotationServices.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentPrompts.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "dxf/import/DxfImport.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "settings/options/UnitaMisura.h"

namespace docwintest {

namespace fs = std::filesystem;

// The view a test frame shows: it joins its document at the initial update and leaves it when
// it goes, and counts redraws and zooms.
class StandInView : public QWidget, public ICadDocumentView {
 public:
  StandInView(CDocCad& document, QWidget* parent) : QWidget(parent), document_(document) {}
  ~StandInView() override {
    if (joined_) document_.AddViewCount(-1);
    document_.RemoveView(this);
  }
  QWidget* ViewWidget() override { return this; }
  void OnInitialUpdate() override {
    document_.AddViewCount(1);
    joined_ = true;
    document_.AddView(this);
  }
  void Ridisegna(bool) override { ++redraws; }
  void SetViewActive(bool a) override { active = a; }
  void SetRedrawPending() override { ++pendingRedraws; }
  void ImpostaCursoreClasse(int resource) override { cursor = resource; }
  void ZoomExtents() override { zooms.push_back("extents"); }
  void ZoomIn() override { zooms.push_back("in"); }
  void ZoomOut() override { zooms.push_back("out"); }
  void RefillCombos() override { ++comboRefills; }
  void SetWorkRect(const CRettangolo&) override {}

  int redraws = 0, pendingRedraws = 0, comboRefills = 0, cursor = 0;
  bool active = false;
  std::vector<std::string> zooms;

 private:
  CDocCad& document_;
  bool joined_ = false;
};

inline ICadDocumentView* MakeStandInView(CDocCad& document, QWidget* parent) {
  return new StandInView(document, parent);
}

// A private home, the services a started program has, a recording sink and the save dialog
// answered with savePath (nullopt: Cancel), remembering the name it proposed.
class DocumentFixture : public ::testing::Test {
 protected:
  DocumentFixture() : home_("docwindows") {}
  void SetUp() override {
    apptest::EnsureApplication();
    fs::create_directories(platform::AppDataProgramFolder());
    annotation::InstallAnnotationServices();
    dxf::InstallDxfServices();
    savedUnits_ = std::move(g_pUnitaMisura);
    g_pUnitaMisura = std::make_unique<CUnitaMisura>();
    docwindows::GetDocumentPrompts().askSavePath = [this](const std::string& proposed, const std::string&,
                                                          const std::string& filter) {
      proposedNames.push_back(proposed);
      lastFilter = filter;
      return savePath;
    };
    docwindows::GetDocumentPrompts().askOpenPath = [this](const std::string&) { return openPath; };
  }
  void TearDown() override {
    docwindows::ResetDocumentPrompts();
    dxf::UninstallDxfServices();
    g_pUnitaMisura = std::move(savedUnits_);
  }

  void SetInches(bool inches) { g_pUnitaMisura->SetCode(inches ? kUnitInches : kUnitMillimetres); }

  // A new document with one line, modified.
  static std::unique_ptr<CDocCad> NewDrawingWithLine() {
    auto doc = std::make_unique<CDocCad>();
    EXPECT_TRUE(doc->OnNewDocument());
    doc->GetDisegno()->GetContainer()->NewElement()->SetLineCurve(VessaPoint{0.0, 0.0}, VessaPoint{100.0, 50.0});
    doc->GetDisegno()->SetModified();
    return doc;
  }

  // The texts the sink showed.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& m : const_cast<platform::ScopedRecordingSink&>(sink_)->Messages()) out.push_back(m.text);
    return out;
  }

  apptest::ScopedHome home_;
  platform::ScopedRecordingSink sink_;
  std::optional<std::string> savePath;
  std::optional<std::string> openPath;
  std::vector<std::string> proposedNames;
  std::string lastFilter;

 private:
  std::unique_ptr<CUnitaMisura> savedUnits_;
};

}  // namespace docwintest
