// One row of an up-down number: the edit, its up and down arrow buttons (sharing one control id,
// as the help texts know them) and the label after them, laid out without margins.
#pragma once
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "app/help/ContextHelp.h"

namespace wingui {

struct SpinRow {
  QWidget* row = nullptr;
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
};

inline SpinRow MakeSpinRow(QWidget* owner, QWidget* edit, int id, int spinId, QLabel* after) {
  SpinRow r;
  r.row = new QWidget(owner);
  auto* line = new QHBoxLayout(r.row);
  line->setContentsMargins(0, 0, 0, 0);
  r.up = new QToolButton(r.row);
  r.down = new QToolButton(r.row);
  r.up->setArrowType(Qt::UpArrow);
  r.down->setArrowType(Qt::DownArrow);
  app::SetControlId(*edit, id);
  app::SetControlId(*r.up, spinId);
  app::SetControlId(*r.down, spinId);
  line->addWidget(edit);
  line->addWidget(r.up);
  line->addWidget(r.down);
  line->addWidget(after);
  return r;
}

}  // namespace wingui
