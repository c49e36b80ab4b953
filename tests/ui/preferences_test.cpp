#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "ui/Preferences.h"

namespace vtl {
namespace {

QString StoreFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vantoli/vantoli.conf");
}

TEST(Preferences, AllOffAndNothingWrittenUntilTheUserChooses) {
  QFile::remove(StoreFile());
  const Preferences p = LoadPreferences();
  EXPECT_FALSE(p.legalMoves || p.lastMove || p.pause || p.english || p.coordinates ||
               p.followNewest || p.resumeGame || p.moveValues);
  EXPECT_FALSE(QFileInfo::exists(StoreFile()));
}

TEST(Preferences, EachOptionComesBackOnItsOwn) {
  for (bool Preferences::*field :
       {&Preferences::legalMoves, &Preferences::lastMove, &Preferences::pause,
        &Preferences::english, &Preferences::coordinates, &Preferences::followNewest,
        &Preferences::resumeGame, &Preferences::moveValues}) {
    Preferences chosen;
    chosen.*field = true;
    SavePreferences(chosen);
    const Preferences back = LoadPreferences();
    for (bool Preferences::*other :
         {&Preferences::legalMoves, &Preferences::lastMove, &Preferences::pause,
          &Preferences::english, &Preferences::coordinates, &Preferences::followNewest,
          &Preferences::resumeGame, &Preferences::moveValues})
      EXPECT_EQ(back.*other, other == field);
  }
  EXPECT_TRUE(QFileInfo::exists(StoreFile()));
  QFile::remove(StoreFile());
}

}  // namespace
}  // namespace vtl
