// CPropertyPanelEx: the property panel as the program uses it: category rows in the program's
// own colours, rows inserted with their label and description in one call, and each row found
// again from a key (a text or a number) and the key from the row.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/propertypanel/PropertyPanel.h"

inline constexpr app::PanelColour kPanelCategoryColour = app::PanelRgb(0, 90, 132);
inline constexpr app::PanelColour kPanelCategoryTextColour = app::PanelRgb(255, 255, 255);
// The program's flags for its panel (grey gutter and category colours) and its control id.
inline constexpr unsigned kPropertiesPanelFlags = PPF_GRAYGUTTER | PPF_CATEGORYCOLOR;
inline constexpr int kPropertiesPanelId = 1046;

class CPropertyPanelEx : public CPropertyPanel {
 public:
  CPropertyPanelEx() = default;
  ~CPropertyPanelEx() override;

  // The gutter follows the rows' colour whatever flags the window was created with.
  void OnCreated() override { SetGrayGutter(0); }

  // A category row in the panel's colours; null when it could not be inserted.
  CPropertyItem* AddRootItem(const std::string& label);
  CPropertyItem* AddRootItemById(int stringId);

  // The base insertion, then the label and description when given and the key when given.
  CPropertyItem* InsertItem(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent, const char* key,
                            const char* label, const char* info);
  CPropertyItem* InsertItemNumKey(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent, int key,
                                  const char* label, const char* info);
  // Texts from the string table; an id of 0 leaves that text empty.
  CPropertyItem* InsertItemById(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent, const char* key,
                                int labelId, int infoId);
  CPropertyItem* InsertItemByIdNumKey(std::unique_ptr<CPropertyItem> item, CPropertyItem* parent, int key, int labelId,
                                      int infoId);
  using CPropertyPanel::InsertItem;

  CPropertyItem* FindItem(const std::string& key) const;
  CPropertyItem* FindItemNumKey(int key) const;
  // A key naming the row, or "" when none does.
  std::string GetItemKey(const CPropertyItem* item) const;
  // The key read as a number (leading digits), -1 for a row without key.
  int GetItemNumKey(const CPropertyItem* item) const;

  void DeleteAllItems() override;
  // A row deleted alone loses its keys: no key may lead to a deleted row.
  void OnDeletingItem(CPropertyItem* item) override;

  void SetCategoryColours(app::PanelColour band, app::PanelColour text) {
    categoryColour_ = band;
    categoryTextColour_ = text;
  }

 private:
  static std::string NumKey(int key) { return std::to_string(key); }
  void Register(const char* key, CPropertyItem* item);

  std::map<std::string, CPropertyItem*> keys_;
  app::PanelColour categoryColour_ = kPanelCategoryColour;
  app::PanelColour categoryTextColour_ = kPanelCategoryTextColour;
};
