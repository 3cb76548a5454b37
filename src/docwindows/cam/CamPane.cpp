// The CAM frame's command pane and its plain stand-in (see CamPane.h).
#include "docwindows/cam/CamPane.h"

#include <cctype>

#include "docwindows/frame/CommandPane.h"

namespace docwindows {

namespace {

constexpr int kMessageLengthLimit = 1000;

CamPaneFactory& Factory() {
  static CamPaneFactory factory;  // user-interface thread only
  return factory;
}

// The line editor of a frame without the command interpreter.
class PlainCamPane : public CamPane {
 public:
  explicit PlainCamPane(QWidget* parent) : edit_(new CViewCad_EditPanel(parent)) {
    edit_->setObjectName(QStringLiteral("CamCommandPane"));
  }
  QWidget* Widget() override { return edit_; }
  void ShowMessage(const std::string& text) override { edit_->ShowPrompt(text, 0, kMessageLengthLimit); }
  void TypeCharacter(char c) override {
    if (c == '\b') {
      std::string line = edit_->GetCurrentLine();
      if (!line.empty()) line.pop_back();
      edit_->ShowPrompt(edit_->GetPrompt());
      edit_->AppendInput(line);
    } else if (c >= '!' && c <= 'z') {
      edit_->AppendInput(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
    }
  }

 private:
  CViewCad_EditPanel* edit_;  // owned by its parent
};

}  // namespace

void SetCamPaneFactory(CamPaneFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<CamPane> MakeCamPane(CViewCam& view, QWidget* parent) {
  if (Factory())
    if (std::unique_ptr<CamPane> pane = Factory()(view, parent)) return pane;
  return std::make_unique<PlainCamPane>(parent);
}

}  // namespace docwindows
