// CDialToolDatabase: the modal "Tool database" dialog over the current ".too" file, as the
// database manager or, with select mode, as the tool picker of the toolpath dialogs; and
// CDialGroupProperties, the "Group properties" dialog of a group's name and notes. The rules are
// cam::ToolDatabaseForm; OK writes the file only after the user confirms.
#pragma once
#include <QLineEdit>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/help/ContextHelp.h"
#include "cam/dialogs/ToolDatabaseForm.h"
#include "cam/tools/Tool.h"

class CLabelColore;
class CTreeCtrlEx;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

inline constexpr int kTemplateToolDatabase = 513;
inline constexpr int kTemplateGroupProperties = 514;
inline constexpr int kToolTreeRootData = 999;

class CDialGroupProperties : public CContextDialog {
 public:
  explicit CDialGroupProperties(QWidget* parent = nullptr);
  int DoModal();
  std::string groupName;
  std::string groupNotes;
  QLineEdit& NameEdit() const { return *name_; }
  QLineEdit& NotesEdit() const { return *notes_; }
  QPushButton& OkButton() const { return *ok_; }
  void accept() override;

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* notes_ = nullptr;
  QPushButton* ok_ = nullptr;
};

class CDialToolDatabase : public CContextDialog {
 public:
  // Loads the current database: the INI value "Cam" / "ActualFileNameToolsDB" (default
  // "Default.too" in the per-user data folder); databasePath replaces it when given.
  explicit CDialToolDatabase(QWidget* parent = nullptr, std::filesystem::path databasePath = {});
  ~CDialToolDatabase() override;

  int DoModal();
  // Nonzero: the dialog picks a tool; after OK the chosen tool holds a copy of it.
  int selectMode = 0;
  CTool chosenTool;

  cam::ToolDatabaseForm& Form() { return *form_; }
  CTreeCtrlEx& Tree() const { return *tree_; }
  QPushButton& Button(int id) const;
  QLabel& Value(int id) const;
  QLabel& FilePathLabel() const { return *filePath_; }

  void OnInitDialog();
  void OnAddGroup();
  void OnAddTool();
  void OnEdit();
  void OnCopy();
  void OnDelete();
  void OnImport();
  void OnSaveAs();
  void OnBrowse();
  void accept() override;
  // The selected entry's path; null with nothing or the root selected.
  std::unique_ptr<cam::ToolPath> SelectedPath() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildDetails(QHBoxLayout& layout);
  void ConnectSignals();
  void FillTree();
  void InsertEntries(QTreeWidgetItem& parent, CToolList& list);
  QTreeWidgetItem* ItemOf(const cam::ToolPath& path) const;
  void SelectPath(const cam::ToolPath& path);
  void UpdateButtons();
  void ShowDetails();

  std::unique_ptr<cam::ToolDatabaseForm> form_;
  bool initialised_ = false;
  CTreeCtrlEx* tree_ = nullptr;
  QLabel* filePath_ = nullptr;
  CLabelColore* name_ = nullptr;
  QLabel* notesTool_ = nullptr;
  QLabel* notesGroup_ = nullptr;
  CLabelColore* typeName_ = nullptr;
  CLabelColore* defaultsCaption_ = nullptr;
  CLabelColore* selectedCaption_ = nullptr;
  QFrame* preview_ = nullptr;
  std::map<int, QPushButton*> buttons_;
  std::map<int, QLabel*> values_;
  std::vector<QLabel*> captions_;
};
