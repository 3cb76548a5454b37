// The view's pictures of the shared DXF files against a second renderer: each file the view shows
// is drawn by the view at zoom extents and by ezdxf's drawing add-on (matplotlib back end) over the
// same world window, both without texts; after thickening both pictures' ink by 2 pixels, at least
// 90 % of each one's ink lies on the other's. Skipped when python3 with ezdxf and matplotlib is absent.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "DrawingViewTestSupport.h"
#include "TestSupport.h"
#include "platform/files/Spawn.h"

namespace ezdxf_comparison_test {

using namespace viewtest;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kThickenPixels = 2;
constexpr double kLeastShare = 0.90;

std::filesystem::path Script() {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "docwindows" / "peer" / "ezdxf_render.py";
}

// A python3 that has both ezdxf and matplotlib (the Debian one first); empty when none has.
std::string PeerPython() {
  for (const std::string candidate : {"/usr/bin/python3", "python3"}) {
    if (platform::FindExecutable(candidate).empty()) continue;
    if (platform::SpawnAndWait(candidate, {Script().string(), "--check"}).Succeeded()) return candidate;
  }
  return {};
}

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// Files whose pictures differ for reasons outside the view's painting, with the share each keeps
// at least (so that they do not get worse unnoticed) and why.
struct KnownDifference {
  const char* file;
  double leastShare;
  const char* why;
};
constexpr KnownDifference kKnownDifferences[] = {
    {"qcad/example00.dxf", 0.31,
     "its 18 HATCH entities are not imported: the peer's hatch lines and fills have no twin (without them the two "
     "pictures agree)"},
    {"ezdxf/hatches_2.dxf", 0.10,
     "solid HATCH entities come in as their boundary polylines, unfilled: the peer's fills (most of the picture at "
     "the drawing's extents) have no twin"},
};

const KnownDifference* Known(const std::string& file) {
  for (const KnownDifference& k : kKnownDifferences)
    if (file == k.file) return &k;
  return nullptr;
}

struct Outcome {
  std::string file;
  double viewOnPeer = 0, peerOnView = 0;
};

TEST(EzdxfComparison, TheViewDrawsTheLineWorkTheSecondRendererDraws) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  const std::string python = PeerPython();
  if (python.empty())
    GTEST_SKIP() << "python3 with ezdxf and matplotlib is not installed (python3-ezdxf, python3-matplotlib)";
  EnsureApplication();
  InstallDrawingServices();
  const auto out = testsupport::FreshDir("ezdxf-comparison");
  const char* keep = std::getenv("HALVANEMOLD_COMPARISON_PICTURES");
  std::vector<Outcome> outcomes;
  for (const auto& path : SharedDxfFiles()) {
    auto document = LoadDxf(path);
    if (!document) continue;  // not a file the view shows
    OpenView open = OpenAtExtents(*document, QSize(kWidth, kHeight));
    open.view->switches_.originShown = 0;
    const QImage ours = RenderWithoutTexts(open);
    const std::vector<double> w = ClientWorldWindow(open);
    const std::string name = path.parent_path().filename().string() + "/" + path.filename().string();
    const auto peerPng = out / (path.stem().string() + "_peer.png");
    const platform::SpawnResult run = platform::SpawnAndWait(
        python, {Script().string(), path.string(), peerPng.string(), std::to_string(kWidth), std::to_string(kHeight),
                 Number(w[0]), Number(w[1]), Number(w[2]), Number(w[3])});
    if (!run.Succeeded()) {
      std::printf("%-40s second renderer cannot draw it (exit %d)\n", name.c_str(), run.exitCode);
      continue;
    }
    const QImage peer(QString::fromStdString(peerPng.string()));
    ASSERT_EQ(peer.size(), ours.size()) << name;
    if (keep != nullptr) {
      std::filesystem::create_directories(keep);
      ours.save(QString::fromStdString((std::filesystem::path(keep) / (path.stem().string() + "_view.png")).string()));
      peer.save(QString::fromStdString((std::filesystem::path(keep) / (path.stem().string() + "_peer.png")).string()));
    }
    // Each picture's own ink against the other's thickened ink: a line one pixel off still lies on
    // its twin, a line the other renderer lacks does not.
    const auto a = InkMask(ours), b = InkMask(peer);
    const auto thickA = Thicken(a, kWidth, kHeight, kThickenPixels),
               thickB = Thicken(b, kWidth, kHeight, kThickenPixels);
    outcomes.push_back({name, InkOn(a, thickB), InkOn(b, thickA)});
  }
  ASSERT_FALSE(outcomes.empty()) << "no shared DXF file was shown";
  std::sort(outcomes.begin(), outcomes.end(), [](const Outcome& x, const Outcome& y) {
    return std::min(x.viewOnPeer, x.peerOnView) < std::min(y.viewOnPeer, y.peerOnView);
  });
  std::printf("%-40s %10s %10s\n", "file (worst first)", "view/peer", "peer/view");
  for (const Outcome& o : outcomes) {
    const KnownDifference* known = Known(o.file);
    std::printf("%-40s %9.1f%% %9.1f%%  %s\n", o.file.c_str(), 100 * o.viewOnPeer, 100 * o.peerOnView,
                known != nullptr ? known->why : "");
    const double least = known != nullptr ? known->leastShare : kLeastShare;
    EXPECT_GE(o.viewOnPeer, least) << o.file << ": the view's ink off the second renderer's";
    EXPECT_GE(o.peerOnView, least) << o.file << ": the second renderer's ink off the view's";
  }
}

}  // namespace ezdxf_comparison_test
