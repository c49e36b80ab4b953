// The Option menu, made from the rows of OptionTable.h: each item's check mark shows the stored
// choice, and a change stores it and runs the row's handler.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/language.h"
#include "platform/platform.h"
#include "ui/MainFormSrc.h"

namespace vtl {

struct TMainForm::OptionBinding {
  QAction* TMainForm::*item;
  void (TMainForm::*onChange)();
};

std::span<const TMainForm::OptionBinding> TMainForm::OptionBindings() {
  static constexpr OptionBinding bindings[] = {
#define VTL_OPTION_BINDING(field, key, byDefault, caption, item, onChange) \
  {&TMainForm::item, &TMainForm::onChange},
      VTL_OPTIONS(VTL_OPTION_BINDING)
#undef VTL_OPTION_BINDING
  };
  return bindings;
}

void TMainForm::BuildOptionMenu() {
  MenuOption = menuBar()->addMenu(tr("Option(&O)"));
  MenuOption->setObjectName(QStringLiteral("MenuOption"));
  for (std::size_t row = 0; row < OptionTable().size(); ++row) {
    const OptionRow& option = OptionTable()[row];
    QAction* item = MenuOption->addAction(tr(option.caption));
    this->*OptionBindings()[row].item = item;
    item->setObjectName(QString::fromLatin1(option.item));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, row] { Guarded([&] { ChangeOption(row); }); });
  }
  BuildBoardSizeMenu();
}

void TMainForm::LoadOptions() {
  prefs_ = LoadPreferences();
  for (std::size_t row = 0; row < OptionTable().size(); ++row) {
    const OptionBinding& b = OptionBindings()[row];
    (this->*b.onChange)();
    (this->*b.item)->setChecked(prefs_.*OptionTable()[row].field);
  }
  RestoreBoardScale();
}

void TMainForm::ChangeOption(std::size_t row) {
  bool& field = prefs_.*OptionTable()[row].field;
  const OptionBinding& b = OptionBindings()[row];
  // The item has toggled its own mark already; the stored choice decides.
  const bool on = !field;
  field = on;
  (this->*b.onChange)();
  (this->*b.item)->setChecked(field);
  if (field == on) SavePreferences(prefs_);
}

// The translation may fail to load: the texts then stay Japanese and the choice is refused.
void TMainForm::SwitchLanguage() {
  if (!SetEnglish(prefs_.english)) prefs_.english = false;
}

}  // namespace vtl
