#include "ui/Preferences.h"

#include <QSettings>

namespace vtl {

namespace {

QSettings Store() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vantoli"),
                   QStringLiteral("vantoli"));
}

constexpr struct {
  const char* key;
  bool Preferences::*field;
} kKeys[] = {
    {"Board/ShowLegalMoves", &Preferences::legalMoves},
    {"Board/ShowLastMove", &Preferences::lastMove},
    {"Game/PauseBeforeComputer", &Preferences::pause},
    {"Language/English", &Preferences::english},
    {"Board/ShowCoordinates", &Preferences::coordinates},
    {"Record/FollowNewestMove", &Preferences::followNewest},
    {"Game/ResumeUnfinished", &Preferences::resumeGame},
    {"Board/ShowMoveValues", &Preferences::moveValues},
};

}  // namespace

Preferences LoadPreferences() {
  const QSettings store = Store();
  Preferences p;
  for (const auto& [key, field] : kKeys)
    p.*field = store.value(QString::fromLatin1(key), false).toBool();
  return p;
}

void SavePreferences(const Preferences& preferences) {
  QSettings store = Store();
  for (const auto& [key, field] : kKeys)
    store.setValue(QString::fromLatin1(key), preferences.*field);
}

}  // namespace vtl
