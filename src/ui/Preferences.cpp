#include "ui/Preferences.h"

#include <QSettings>

namespace vtl {

namespace {

QSettings Store() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vantoli"),
                   QStringLiteral("vantoli"));
}

constexpr OptionRow kOptions[] = {
#define VTL_OPTION_ROW(field, key, byDefault, caption, item, onChange) \
  {&Preferences::field, key, byDefault, caption, #item},
    VTL_OPTIONS(VTL_OPTION_ROW)
#undef VTL_OPTION_ROW
};

}  // namespace

std::span<const OptionRow> OptionTable() {
  return kOptions;
}

Preferences LoadPreferences() {
  const QSettings store = Store();
  Preferences p;
  for (const OptionRow& o : kOptions)
    p.*o.field = store.value(QString::fromLatin1(o.key), o.byDefault).toBool();
  return p;
}

void SavePreferences(const Preferences& preferences) {
  QSettings store = Store();
  for (const OptionRow& o : kOptions)
    store.setValue(QString::fromLatin1(o.key), preferences.*o.field);
}

}  // namespace vtl
