// The Command Aliases manager dialog (see DialCommandAliases.h).
#include "app/aliases/DialCommandAliases.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the dialog around one list whose contents follow the type filter. Each filter row carries
// a type number as its data, and FillList hands the chosen one to the list, which edits the
// borrowed maps directly. The maps and the catalogue must therefore outlive the dialog.
CDialCommandAliases::CDialCommandAliases(const aliases::CommandCatalogue& catalogue, aliases::AliasMaps& maps,
                                         const std::vector<std::string>& categories, QWidget* parent)
    : CContextDialog(kTemplateCommandAliases, parent), maps_(maps) {
  setWindowTitle(QStringLiteral("Command Aliases manager :"));
  filter_ = new QComboBox(this);
  // -1 stands for all types; the categories that follow carry their own position, 0, 1 and so on,
  // as type number.
  filter_->addItem(QStringLiteral("All"), -1);
  for (std::size_t i = 0; i < categories.size(); ++i)
    filter_->addItem(QString::fromStdString(categories[i]), static_cast<int>(i));
  list_ = new CListCtrlAlias(catalogue, maps, this);
  list_->SetupColumns();
  removeAll_ = new QPushButton(QStringLiteral("Remove All Aliases"), this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Filter commands by type :"), this));
  top->addWidget(filter_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(removeAll_);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  layout->addLayout(bottom);
  resize(700, 450);

  // Connected only after the filter was filled, so adding its first row started no fill; the call
  // at the end of the constructor makes the first one.
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] { FillList(); });
  connect(removeAll_, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialCommandAliases::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialCommandAliases::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  FillList();
}

void CDialCommandAliases::FillList() { list_->Fill(filter_->currentData().toInt()); }

void CDialCommandAliases::OnRemoveAll() {
  // An open edit is dropped before the maps are emptied. Otherwise FillList would reach the list's
  // Fill, which commits an open edit, and the typed alias would land in the cleared maps.
  list_->EndEdit(false);
  maps_.aliasToCommand.clear();
  maps_.commandToAlias.clear();
  FillList();
}

void CDialCommandAliases::accept() {
  // Commits before closing, so an alias still being typed is not lost when OK is pressed.
  list_->EndEdit(true);
  CContextDialog::accept();
}
