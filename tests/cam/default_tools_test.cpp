// The install folder's default tool database: it reads whole, holds end mills, ball nose
// cutters, V-bits and drills in millimetres, and every tool has a shape to cut with.
#include <cstdlib>

#include "CamTestSupport.h"
#include "cam/tools/Tool.h"

namespace default_tools_test {

class DefaultTools : public camtest::CamTest {};

TEST_F(DefaultTools, InstalledDatabaseHoldsUsableMetricTools) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is not set (run through ctest)";
  CToolList db;
  ASSERT_TRUE(db.LoadFromFile(std::filesystem::path(source) / "resources" / "install" / "Default.too"));
  std::vector<std::string> groups;
  int tools = 0;
  for (int g = 0; g < db.GetSize(); ++g) {
    const CTool& group = *db.GetAt(g);
    ASSERT_TRUE(group.IsGroup());
    groups.push_back(group.name);
    for (int i = 0; i < group.children->GetSize(); ++i) {
      const CTool& t = *group.children->GetAt(i);
      EXPECT_TRUE(t.HasValidShape()) << t.name;
      EXPECT_EQ(t.toolUnits, kToolUnitsMm) << t.name;
      EXPECT_GT(t.feedRate, 0) << t.name;
      EXPECT_NEAR(t.GetCuttingWidth(t.diameter, false), t.diameter, 1e-9) << t.name;
      ++tools;
    }
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"End mills", "Ball nose", "V-bits", "Drills"}));
  EXPECT_GE(tools, 16);
}

}  // namespace default_tools_test
