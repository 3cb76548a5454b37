// The Command Aliases manager dialog: the type filter lists "All" and the categories and fills
// the list by type (the user commands under "All" and the first category), and "Remove All
// Aliases" empties both maps, which OK and Cancel leave as they are.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "../AppTestSupport.h"
#include "app/aliases/DialCommandAliases.h"

namespace command_aliases_dialog_test {

aliases::CommandCatalogue Catalogue() {
  aliases::CommandCatalogue catalogue;
  catalogue.commands = {{"LINE", "Draw a line", 1}, {"ZOOM", "Zoom the view", 6}, {"MOVE", "Move", 2}};
  catalogue.userCommands = {{"M_HOLES", "Drill the holes", 0}};
  return catalogue;
}

aliases::AliasMaps Maps() {
  aliases::AliasMaps maps;
  maps.aliasToCommand = {{"L", "LINE"}, {"Z", "ZOOM"}};
  maps.commandToAlias = {{"LINE", "L"}, {"ZOOM", "Z"}};
  return maps;
}

struct Dialog {
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const auto& model = dialog.List().Model();
    for (int r = 0; r < model.RowCount(); ++r)
      rows.push_back(model.ItemText(r, aliases::kColumnCommand) + "=" + model.ItemText(r, aliases::kColumnAlias));
    return rows;
  }
  bool application = (apptest::EnsureApplication(), true);
  aliases::CommandCatalogue catalogue = Catalogue();
  aliases::AliasMaps maps = Maps();
  const std::vector<std::string> categories = {"Macro", "Draw", "Modify"};
  CDialCommandAliases dialog{catalogue, maps, categories};
};

TEST(CommandAliasesDialog, TheFilterChoosesTheRows) {
  Dialog d;
  ASSERT_EQ(d.dialog.Filter().count(), 4);
  EXPECT_EQ(d.dialog.Filter().itemText(0).toStdString(), "All");
  EXPECT_EQ(d.dialog.Filter().itemData(3).toInt(), 2);
  struct Case {
    int index;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0, {"LINE=L", "MOVE=", "M_HOLES=", "ZOOM=Z"}}, {1, {"M_HOLES="}}, {2, {"LINE=L"}}, {3, {"MOVE="}}};
  for (const Case& c : cases) {
    d.dialog.Filter().setCurrentIndex(c.index);
    EXPECT_EQ(d.Rows(), c.rows) << c.index;
  }
}

TEST(CommandAliasesDialog, RemoveAllEmptiesBothMapsAndCancelKeepsThat) {
  Dialog d;
  d.dialog.RemoveAllButton().click();
  EXPECT_TRUE(d.maps.aliasToCommand.empty());
  EXPECT_TRUE(d.maps.commandToAlias.empty());
  EXPECT_EQ(d.Rows(), (std::vector<std::string>{"LINE=", "MOVE=", "M_HOLES=", "ZOOM="}));
  d.dialog.reject();
  EXPECT_TRUE(d.maps.aliasToCommand.empty());
}

}  // namespace command_aliases_dialog_test
