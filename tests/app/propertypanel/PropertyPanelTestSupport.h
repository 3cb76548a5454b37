// Helpers of the property panel tests: a stand-in for the panel's windows and a receiver that
// records every notification (code and row) and can veto chosen codes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/propertypanel/PropertyPanel.h"

namespace paneltest {

class FakeHost : public app::PropertyPanelHost {
 public:
  bool WindowExists() const override { return exists; }
  bool IsEnabled() const override { return enabled; }
  void Invalidate() override {}
  void FocusList() override { ++listFocusCount; }
  void ScrollChanged() override {}
  void SetMouseCapture(bool on) override { captured = on; }

  bool exists = true;
  bool enabled = true;
  bool captured = false;
  int listFocusCount = 0;
};

struct Notice {
  int code;
  CPropertyItem* item;
  bool operator==(const Notice&) const = default;
};

// A panel with a window stand-in of the given list size and a recording receiver.
struct Recorder {
  explicit Recorder(CPropertyPanel& panel, int width = 300, int height = 200) : panel_(panel) {
    panel.AttachHost(&host, kPanelId);
    panel.SetNotify(1, [this](const NMPROPERTYPANEL& n) {
      notices.push_back({n.code, n.item});
      auto veto = vetoes.find(n.code);
      return veto != vetoes.end() ? veto->second : 0L;
    });
    panel.ResizePanes(width, height);
  }
  // The panel may outlive the recorder: it must not reach the host or the receiver afterwards.
  ~Recorder() {
    panel_.AttachHost(nullptr, 0);
    panel_.SetNotify(0, nullptr);
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Notice& n : notices) codes.push_back(n.code);
    return codes;
  }
  int Count(int code) const {
    int count = 0;
    for (const Notice& n : notices) count += n.code == code ? 1 : 0;
    return count;
  }
  static constexpr int kPanelId = 1046;
  CPropertyPanel& panel_;
  FakeHost host;
  std::vector<Notice> notices;
  std::map<int, long> vetoes;
};

inline CPropertyItem* AddRow(CPropertyPanel& panel, const std::string& label, CPropertyItem* parent = nullptr) {
  auto item = std::make_unique<CPropertyItem>();
  item->SetLabel(label);
  return panel.InsertItem(std::move(item), parent);
}

}  // namespace paneltest
