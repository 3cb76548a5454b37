// The Tool database and Group properties dialogs over cam::ToolDatabaseForm.
#include "docwindows/toolpaths/ToolDatabaseDialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/Labels.h"
#include "app/lists/TreeCtrlEx.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/toolpaths/EditToolDialog.h"
#include "docwindows/toolpaths/ToolPictures.h"
#include "drawing/container/VessaCurves.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"

namespace docwindows::toolpaths {

// Runs the tool database window and its small group dialog on top of cam::ToolDatabaseForm, which
// holds the entries and the rules. The tree mirrors the form's nested lists: an item's position
// among its siblings at each level gives the cam::ToolPath handed to the form. Adding, copying,
// deleting, importing and browsing therefore change the form first and then rebuild the tree from
// it. OnInitDialog has to run before the window is shown, as it fills the tree and lets the tree
// handlers act through initialised_. Details, button states and preview are derived again from the
// current tree item.
constexpr int kIdTree = 2160;
constexpr int kIdAddGroup = 2161;
constexpr int kIdAddTool = 2162;
constexpr int kIdEdit = 1021;
constexpr int kIdCopy = 2165;
constexpr int kIdDelete = 1106;
constexpr int kIdImport = 2175;
constexpr int kIdSaveAs = 2182;
constexpr int kIdBrowse = 1936;
constexpr int kIdOk = 1;
constexpr int kIdPreview = 1010;
// The value statics in the order of their captions.
constexpr int kValueIds[] = {1011, 1052, 1053, 1012, 1015, 1016, 1059};
// Paired by index with kValueIds, with kCaptionIds in BuildDetails and with the texts in
// ShowDetails; a new value needs an entry at the same place in all four.
constexpr const char* kValueCaptions[] = {
    "Tool Number :", "Diameter :", "StepDown :", "StepOver :", "Spindle Speed", "Feed Rate :", "Plunge Rate :"};
constexpr const char* kDatabaseFilter = "File Tool Database .too (*.too)|*.too||";

// Hands back the pointer it was given with its concrete type, so a widget can be created, tagged
// and stored in one expression.
template <typename Widget>
Widget* TaggedControl(Widget* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

// Only an explicit Yes gives true; callers treat any other outcome as a refusal.
bool Ask(const std::string& question) {
  return platform::ShowMessage(question, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                               platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

}  // namespace docwindows::toolpaths

using namespace docwindows::toolpaths;

// ---- CDialGroupProperties

CDialGroupProperties::CDialGroupProperties(QWidget* parent) : CContextDialog(kTemplateGroupProperties, parent) {
  setWindowTitle(QStringLiteral("Group properties"));
  auto* grid = new QGridLayout(this);
  name_ = TaggedControl(new QLineEdit(this), 1002);
  notes_ = TaggedControl(new QLineEdit(this), 1342);
  grid->addWidget(new QLabel(QStringLiteral("Group name :"), this), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Group notes :"), this), 1, 0);
  grid->addWidget(notes_, 1, 1);
  auto* buttons = new QHBoxLayout;
  ok_ = TaggedControl(new QPushButton(QStringLiteral("OK"), this), 1);
  auto* cancel = TaggedControl(new QPushButton(QStringLiteral("Cancel"), this), 2);
  auto* help = TaggedControl(new QPushButton(QStringLiteral("Help"), this), 9);
  ok_->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok_, cancel, help}) buttons->addWidget(b);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // OK follows the name on each change, so a group cannot be confirmed with an empty name; a name
  // of blanks still counts as filled.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
  connect(ok_, &QPushButton::clicked, this, &CDialGroupProperties::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialGroupProperties::reject);
}

// Callers set groupName and groupNotes beforehand; they are loaded into the fields here, not in
// the constructor.
int CDialGroupProperties::DoModal() {
  name_->setText(QString::fromStdString(groupName));
  notes_->setText(QString::fromStdString(groupNotes));
  // Needed besides the textChanged handler: setting an empty text on an already empty field emits
  // no signal, so OK would stay enabled for a new group.
  ok_->setEnabled(!groupName.empty());
  return exec();
}

// The strings are written back only here, so after Cancel they still hold what the caller put in.
void CDialGroupProperties::accept() {
  groupName = name_->text().toStdString();
  groupNotes = notes_->text().toStdString();
  CContextDialog::accept();
}

// ---- CDialToolDatabase

CDialToolDatabase::CDialToolDatabase(QWidget* parent, std::filesystem::path databasePath)
    : CContextDialog(kTemplateToolDatabase, parent) {
  // An explicit path skips the settings altogether; only an empty one is looked up as the current
  // database.
  if (databasePath.empty()) {
    CSettingsIni ini;
    databasePath = cam::CurrentToolDatabasePath(ini, g_strCartellaAppData);
  }
  form_ = std::make_unique<cam::ToolDatabaseForm>(databasePath);
  setWindowTitle(QStringLiteral("Tool database"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Tools and Groups :"), this));
  tree_ = TaggedControl(new CTreeCtrlEx(this), kIdTree);
  tree_->setHeaderHidden(true);
  tree_->setIconSize(QSize(20, 20));
  left->addWidget(tree_, 1);
  auto* treeButtons = new QGridLayout;
  const std::pair<int, const char*> kButtons[] = {
      {kIdAddGroup, "Add Group"}, {kIdAddTool, "Add Tool"},  {kIdEdit, "Edit..."},       {kIdCopy, "Copy"},
      {kIdDelete, "Delete"},      {kIdImport, "Import...."}, {kIdSaveAs, "Save as...."}, {kIdBrowse, "Browse...."}};
  int index = 0;
  for (const auto& [id, text] : kButtons) {
    auto* b = TaggedControl(new QPushButton(QString::fromUtf8(text), this), id);
    // Push buttons in a dialog are auto-default in Qt, so Enter would press whichever of these has
    // the focus; this leaves Enter to OK.
    b->setAutoDefault(false);
    buttons_[id] = b;
    // Fills two rows of four: Import has index 5 and lands in row 1, column 1.
    treeButtons->addWidget(b, index / 4, index % 4);
    ++index;
  }
  left->addLayout(treeButtons);
  auto* fileLine = new QHBoxLayout;
  fileLine->addWidget(new QLabel(QStringLiteral("Actual Tool database : "), this));
  filePath_ = TaggedControl(new QLabel(this), 2183);
  filePath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fileLine->addWidget(filePath_, 1);
  left->addLayout(fileLine);
  layout->addLayout(left, 1);

  // Connecting comes last because it needs the tree and the buttons to exist; a lookup of an
  // unregistered id in buttons_ would insert a null pointer.
  BuildDetails(*layout);
  ConnectSignals();
}

void CDialToolDatabase::BuildDetails(QHBoxLayout& layout) {
  auto* right = new QVBoxLayout;
  auto* box = new QGroupBox(QStringLiteral(" Tool / Group description : "), this);
  auto* boxLayout = new QGridLayout(box);
  name_ = TaggedControl(new CLabelColore(box), 1002);
  selectedCaption_ = TaggedControl(new CLabelColore(box), 2166);
  selectedCaption_->setText(QStringLiteral("Notes :"));
  notesTool_ = TaggedControl(new QLabel(box), 2167);
  notesGroup_ = TaggedControl(new QLabel(box), 2169);
  typeName_ = TaggedControl(new CLabelColore(box), 2168);
  defaultsCaption_ = TaggedControl(new CLabelColore(box), 2170);
  defaultsCaption_->setText(QStringLiteral("Machining Defaults"));
  for (QLabel* l : {static_cast<QLabel*>(notesTool_), notesGroup_}) l->setWordWrap(true);
  int row = 0;
  boxLayout->addWidget(name_, row++, 0, 1, 2);
  boxLayout->addWidget(selectedCaption_, row++, 0, 1, 2);
  // Both notes labels share one grid cell, so the row advances only after the second; ShowDetails
  // makes at most one of them visible.
  boxLayout->addWidget(notesTool_, row, 0, 1, 2);
  boxLayout->addWidget(notesGroup_, row++, 0, 1, 2);
  boxLayout->addWidget(typeName_, row++, 0, 1, 2);
  boxLayout->addWidget(defaultsCaption_, row++, 0, 1, 2);
  constexpr int kCaptionIds[] = {2174, 2176, 2177, 2178, 2179, 2180, 2181};
  // The caption is kept only for hiding it together with the others, while the value is stored
  // under its id so that ShowDetails and Value can find it.
  for (std::size_t i = 0; i < std::size(kValueIds); ++i) {
    auto* caption = TaggedControl(new QLabel(QString::fromUtf8(kValueCaptions[i]), box), kCaptionIds[i]);
    auto* value = TaggedControl(new QLabel(box), kValueIds[i]);
    captions_.push_back(caption);
    values_[kValueIds[i]] = value;
    boxLayout->addWidget(caption, row, 0);
    boxLayout->addWidget(value, row++, 1);
  }
  right->addWidget(box);
  preview_ = TaggedControl(new QFrame(this), kIdPreview);
  preview_->setFrameShape(QFrame::Box);
  preview_->setMinimumSize(220, 160);
  // The preview is a plain QFrame; its paint events are taken over in eventFilter instead of in a
  // subclass.
  preview_->installEventFilter(this);
  right->addWidget(preview_, 1);
  auto* buttons = new QHBoxLayout;
  auto* ok = TaggedControl(new QPushButton(QStringLiteral("OK"), this), kIdOk);
  auto* cancel = TaggedControl(new QPushButton(QStringLiteral("Cancel"), this), 2);
  auto* help = TaggedControl(new QPushButton(QStringLiteral("Help"), this), 9);
  // OK joins the map because UpdateButtons switches it; Cancel and Help stay enabled and need no
  // entry.
  buttons_[kIdOk] = ok;
  ok->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  right->addLayout(buttons);
  layout.addLayout(right, 1);
  connect(ok, &QPushButton::clicked, this, &CDialToolDatabase::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialToolDatabase::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

void CDialToolDatabase::ConnectSignals() {
  connect(buttons_[kIdAddGroup], &QPushButton::clicked, this, &CDialToolDatabase::OnAddGroup);
  connect(buttons_[kIdAddTool], &QPushButton::clicked, this, &CDialToolDatabase::OnAddTool);
  connect(buttons_[kIdEdit], &QPushButton::clicked, this, &CDialToolDatabase::OnEdit);
  connect(buttons_[kIdCopy], &QPushButton::clicked, this, &CDialToolDatabase::OnCopy);
  connect(buttons_[kIdDelete], &QPushButton::clicked, this, &CDialToolDatabase::OnDelete);
  connect(buttons_[kIdImport], &QPushButton::clicked, this, &CDialToolDatabase::OnImport);
  connect(buttons_[kIdSaveAs], &QPushButton::clicked, this, &CDialToolDatabase::OnSaveAs);
  connect(buttons_[kIdBrowse], &QPushButton::clicked, this, &CDialToolDatabase::OnBrowse);
  // Clearing and refilling the tree also changes the current item; the flag keeps those changes
  // from reading a half-built tree.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!initialised_) return;
    ShowDetails();
  });
  // Passes the open or closed state on to the form, so that InsertEntries can restore it when the
  // tree is next rebuilt.
  auto expandedChanged = [this](QTreeWidgetItem* item, bool expanded) {
    // The root is only a heading with no entry behind it, so its state is not stored; expansions
    // made while filling are ignored too.
    if (!initialised_ || item == nullptr || item->data(0, Qt::UserRole).toInt() == kToolTreeRootData) return;
    cam::ToolPath path;
    // Climbs from the item to the root, putting each position in front: the second entry of the
    // first group gives {1}, then {0, 1}.
    for (QTreeWidgetItem* it = item; it->parent() != nullptr; it = it->parent())
      path.insert(path.begin(), it->parent()->indexOfChild(it));
    form_->SetExpanded(path, expanded);
  };
  connect(tree_, &QTreeWidget::itemExpanded, this, [expandedChanged](QTreeWidgetItem* i) { expandedChanged(i, true); });
  connect(tree_, &QTreeWidget::itemCollapsed, this,
          [expandedChanged](QTreeWidgetItem* i) { expandedChanged(i, false); });
  // A double click in select mode takes the same route as OK, so accept can still refuse it or ask
  // its question.
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (selectMode != 0)
      accept();
    else
      OnEdit();
  });
}

CDialToolDatabase::~CDialToolDatabase() = default;

// Uses at(), which throws for an unknown id, whereas operator[] would add a null entry and is not
// available in a const method.
QPushButton& CDialToolDatabase::Button(int id) const { return *buttons_.at(id); }
QLabel& CDialToolDatabase::Value(int id) const { return *values_.at(id); }

int CDialToolDatabase::DoModal() {
  OnInitDialog();
  return exec();
}

// Reads selectMode, so the caller has to set it before DoModal.
void CDialToolDatabase::OnInitDialog() {
  if (selectMode != 0) buttons_[kIdOk]->setText(QStringLiteral("&Select"));
  const QColor blue(0, 0, 255);
  name_->SetFont(QStringLiteral("Arial"), 20, blue, 1);
  for (CLabelColore* l : {selectedCaption_, typeName_, defaultsCaption_})
    l->SetFont(QStringLiteral("Arial"), 16, blue, 1);
  filePath_->setText(QString::fromStdString(form_->Path().string()));
  FillTree();
  // Set only after the tree is filled; the explicit ShowDetails then does the work that the muted
  // selection handler skipped.
  initialised_ = true;
  ShowDetails();
}

// Appends one item per list entry in list order and recurses into groups, which makes child index
// and list index equal; every cam::ToolPath depends on that, so the tree must not be sorted or
// filtered.
void CDialToolDatabase::InsertEntries(QTreeWidgetItem& parent, CToolList& list) {
  // Kept static so that the pictures are painted once, not again for each nested list.
  static const std::vector<QPixmap> pictures = ToolTreePictures();
  for (int i = 0; i < list.GetSize(); ++i) {
    CTool& entry = *list.GetAt(i);
    auto* item = new QTreeWidgetItem(&parent, {QString::fromStdString(entry.name)});
    item->setIcon(0, pictures[static_cast<std::size_t>(cam::TreePicture(entry))]);
    item->setData(0, Qt::UserRole, 0);
    CTreeCtrlEx::SetItemBold(item, entry.IsGroup());
    if (entry.children) InsertEntries(*item, *entry.children);
    item->setExpanded(entry.expanded == 1);
    // Children are handled before this test, so if several entries carry the flag the last one
    // reached wins, and a flagged group overrides a flagged tool inside it.
    if (entry.selected == 1) tree_->setCurrentItem(item);
  }
}

// Rebuilds the whole tree from the form. Selection and expansion come from the entries' own flags,
// not from the old items.
void CDialToolDatabase::FillTree() {
  // Saved and restored rather than set to true at the end, because the first call comes from
  // OnInitDialog while the handlers must remain off.
  const bool wasInitialised = initialised_;
  initialised_ = false;
  // Destroys all items, so QTreeWidgetItem pointers taken earlier are invalid from here on;
  // callers carry a path across instead.
  tree_->DeleteAllItems();
  auto* root = new QTreeWidgetItem(tree_, {QStringLiteral("Tools and Groups")});
  root->setData(0, Qt::UserRole, kToolTreeRootData);
  root->setIcon(0, ToolTreePictures()[0]);
  CTreeCtrlEx::SetItemBold(root, true);
  InsertEntries(*root, form_->Database());
  root->setExpanded(true);
  // With no entry flagged as selected the root becomes current, so SelectedPath then gives an
  // empty path rather than null.
  if (tree_->currentItem() == nullptr) tree_->setCurrentItem(root);
  initialised_ = wasInitialised;
  // The selection handler was muted during the fill, so the buttons have to be brought up to date
  // here.
  UpdateButtons();
}

// Null means that no item is current. The root has no parent, so the loop does not run and the
// path is empty; the third entry at top level gives {2}.
std::unique_ptr<cam::ToolPath> CDialToolDatabase::SelectedPath() const {
  QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr) return nullptr;
  auto path = std::make_unique<cam::ToolPath>();
  for (; item->parent() != nullptr; item = item->parent())
    path->insert(path->begin(), item->parent()->indexOfChild(item));
  return path;
}

// The reverse of SelectedPath: an empty path leads to the root, {0, 1} to the second child of its
// first child. A position out of range makes child() return null, which ends the walk.
QTreeWidgetItem* CDialToolDatabase::ItemOf(const cam::ToolPath& path) const {
  QTreeWidgetItem* item = tree_->topLevelItem(0);
  for (const int position : path) {
    if (item == nullptr) return nullptr;
    item = item->child(position);
  }
  return item;
}

// Once the dialog is initialised, a real change of the current item also refreshes the details
// through the selection handler; an unknown path leaves the selection alone.
void CDialToolDatabase::SelectPath(const cam::ToolPath& path) {
  if (QTreeWidgetItem* item = ItemOf(path)) tree_->setCurrentItem(item);
}

// The form decides from the path and the mode what is allowed. Edit, Copy and Delete share one
// flag, so they are switched together.
void CDialToolDatabase::UpdateButtons() {
  const auto selected = SelectedPath();
  const cam::ToolDatabaseButtons b = form_->Buttons(selected.get(), selectMode != 0);
  buttons_[kIdAddGroup]->setEnabled(b.addGroup);
  buttons_[kIdAddTool]->setEnabled(b.addTool);
  for (int id : {kIdEdit, kIdCopy, kIdDelete}) buttons_[id]->setEnabled(b.edit);
  buttons_[kIdOk]->setEnabled(b.ok);
}

// Has three outcomes: no entry blanks the name and hides the rest, a group shows name and notes,
// and a tool also shows its type and machining values.
void CDialToolDatabase::ShowDetails() {
  UpdateButtons();
  const auto selected = SelectedPath();
  const CTool* entry = selected ? form_->EntryAt(*selected) : nullptr;
  const bool tool = entry != nullptr && !entry->IsGroup();
  selectedCaption_->setVisible(entry != nullptr);
  name_->setText(entry != nullptr ? QString::fromStdString(entry->name) : QString());
  notesTool_->setVisible(tool);
  notesGroup_->setVisible(entry != nullptr && !tool);
  notesTool_->setText(tool ? QString::fromStdString(entry->notes) : QString());
  notesGroup_->setText(entry != nullptr && !tool ? QString::fromStdString(entry->notes) : QString());
  typeName_->setVisible(tool);
  defaultsCaption_->setVisible(tool);
  for (QLabel* caption : captions_) caption->setVisible(tool);
  for (auto& [id, value] : values_) value->setVisible(tool);
  if (tool) {
    const cam::ToolDetails d = cam::DetailsOf(*entry);
    typeName_->setText(QString::fromStdString(d.typeName));
    // Must follow the order of kValueIds, since the loop below pairs the two by index.
    const std::string* texts[] = {&d.number,       &d.diameter, &d.stepdown,  &d.stepover,
                                  &d.spindleSpeed, &d.feedRate, &d.plungeRate};
    for (std::size_t i = 0; i < std::size(kValueIds); ++i)
      values_[kValueIds[i]]->setText(QString::fromStdString(*texts[i]));
  }
  // Only schedules a repaint; eventFilter looks up the selection again when the paint event
  // arrives.
  preview_->update();
}

bool CDialToolDatabase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == preview_ && event->type() == QEvent::Paint) {
    QPainter painter(preview_);
    CVessaCurves profile;
    const auto selected = SelectedPath();
    // Without an entry the profile stays empty, and PaintFittedDrawing then just clears the frame
    // to white.
    if (const CTool* entry = selected ? form_->EntryAt(*selected) : nullptr) entry->DrawShape(profile);
    PaintFittedDrawing(painter, preview_->rect(), profile);
    // Returning true ends the event here, so QFrame does not paint over the drawing.
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

// The new group is placed by the form relative to the selected path, and the returned path says
// where it ended up.
void CDialToolDatabase::OnAddGroup() {
  const auto selected = SelectedPath();
  if (!selected) return;
  CDialGroupProperties dialog(this);
  if (dialog.DoModal() != QDialog::Accepted) return;
  const cam::ToolPath added = form_->AddGroup(*selected, dialog.groupName, dialog.groupNotes);
  // The tree has to be rebuilt before selecting, because the returned path describes the list with
  // the new entry in it.
  FillTree();
  SelectPath(added);
}

void CDialToolDatabase::OnAddTool() {
  const auto selected = SelectedPath();
  if (!selected) return;
  CDialEditTool dialog(this);
  dialog.tool.type = kToolBallNose;
  if (dialog.DoModal() != QDialog::Accepted) return;
  const cam::ToolPath added = form_->AddTool(*selected, dialog.tool);
  FillTree();
  SelectPath(added);
  ShowDetails();
}

// Edits a copy of the entry in either dialog and passes it to the form only when accepted, so
// Cancel changes nothing.
void CDialToolDatabase::OnEdit() {
  const auto selected = SelectedPath();
  CTool* entry = selected ? form_->EntryAt(*selected) : nullptr;
  if (entry == nullptr) return;
  if (entry->IsGroup()) {
    CDialGroupProperties dialog(this);
    dialog.groupName = entry->name;
    dialog.groupNotes = entry->notes;
    if (dialog.DoModal() != QDialog::Accepted) return;
    form_->EditedGroup(*selected, dialog.groupName, dialog.groupNotes);
  } else {
    CDialEditTool dialog(this);
    dialog.tool.Copy(*entry);
    if (dialog.DoModal() != QDialog::Accepted) return;
    form_->EditedTool(*selected, dialog.tool);
  }
  // An edit leaves all positions as they were, so only this item's text and icon are renewed. The
  // entry pointer taken before the edit is read here, so the form must change that object, not
  // replace it.
  if (QTreeWidgetItem* item = ItemOf(*selected)) {
    item->setText(0, QString::fromStdString(entry->name));
    item->setIcon(0, ToolTreePictures()[static_cast<std::size_t>(cam::TreePicture(*entry))]);
  }
  ShowDetails();
}

void CDialToolDatabase::OnCopy() {
  const auto selected = SelectedPath();
  // An empty path is the root, which is no entry and cannot be copied.
  if (!selected || selected->empty()) return;
  const cam::ToolPath copied = form_->Copy(*selected);
  FillTree();
  SelectPath(copied);
  ShowDetails();
}

void CDialToolDatabase::OnDelete() {
  const auto selected = SelectedPath();
  if (!selected || selected->empty()) return;
  const std::string question = form_->DeleteQuestion(*selected);
  // An empty question means that the form wants no confirmation, and the deletion goes ahead at
  // once.
  if (!question.empty() && !Ask(question)) return;
  form_->Delete(*selected);
  // The deleted item's path is no longer usable, so the selection is left to FillTree: a flagged
  // entry, or else the root.
  FillTree();
  ShowDetails();
}

void CDialToolDatabase::OnImport() {
  const auto file = docwindows::GetDocumentPrompts().askOpenPath(kDatabaseFilter);
  if (!file) return;
  form_->Import(*file);
  FillTree();
  ShowDetails();
}

void CDialToolDatabase::OnSaveAs() {
  const auto file = docwindows::GetDocumentPrompts().askSavePath("*.too", ".too", kDatabaseFilter);
  if (file) form_->SaveAs(*file);
}

// Switches to another database file. Whether to save the present one is asked before the file is
// chosen, and the answer is handed to the form along with the new path.
void CDialToolDatabase::OnBrowse() {
  const std::string question = form_->BrowseQuestion();
  // True only if the form had something to ask and the user said Yes.
  const bool save = !question.empty() && Ask(question);
  const auto file = docwindows::GetDocumentPrompts().askOpenPath(kDatabaseFilter);
  if (!file) {
    if (save) form_->Browse(form_->Path(), true);  // the answer stands even without a new file
    return;
  }
  form_->Browse(*file, save);
  // Stores the new path as the current one, so a dialog later created without a path opens this
  // file.
  CSettingsIni ini;
  cam::SetCurrentToolDatabasePath(ini, *file);
  ini.Flush();
  FillTree();
  ShowDetails();
  filePath_->setText(QString::fromStdString(*file));
}

// Closes the dialog only if the form reports no error. Answering No to the question still closes
// it, but without Commit.
void CDialToolDatabase::accept() {
  const auto selected = SelectedPath();
  const cam::ToolDatabaseOk ok = form_->PrepareOk(selected.get());
  if (!ok.error.empty()) {
    platform::ShowMessage(ok.error, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
    return;
  }
  // Evaluated left to right: Commit runs only after a Yes, and the dialog stays open only if it
  // then fails.
  if (!ok.question.empty() && Ask(ok.question) && !form_->Commit()) return;
  if (selectMode != 0 && selected) {
    // Copied before closing so the caller can use the tool without the form; if the path leads to
    // no entry, chosenTool keeps its earlier content.
    if (const CTool* entry = form_->EntryAt(*selected)) chosenTool.Copy(*entry);
  }
  CContextDialog::accept();
}
