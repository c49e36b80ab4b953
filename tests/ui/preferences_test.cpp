#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>

#include "ui/Preferences.h"
#include "ui/ui_support.h"

namespace vtl {
namespace {

TEST(Preferences, AllOffAndNothingWrittenUntilTheUserChooses) {
  QFile::remove(test::OptionsFile());
  const Preferences p = LoadPreferences();
  EXPECT_FALSE(p.legalMoves || p.lastMove || p.pause || p.english || p.coordinates ||
               p.followNewest || p.resumeGame || p.moveValues);
  EXPECT_FALSE(QFileInfo::exists(test::OptionsFile()));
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
  EXPECT_TRUE(QFileInfo::exists(test::OptionsFile()));
  QFile::remove(test::OptionsFile());
}

}  // namespace
}  // namespace vtl
