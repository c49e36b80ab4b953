#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>

#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "ui/Preferences.h"
#include "ui/ui_support.h"

namespace vtl {
namespace VTL_TEST_FILE {

TEST(Preferences, AllOffAndNothingWrittenUntilTheUserChooses) {
  QFile::remove(test::OptionsFile());
  const Preferences p = LoadPreferences();
  for (const OptionRow& o : OptionTable()) {
    EXPECT_FALSE(o.byDefault) << o.key;
    EXPECT_FALSE(p.*o.field) << o.key;
  }
  EXPECT_FALSE(QFileInfo::exists(test::OptionsFile()));
}

TEST(Preferences, EachOptionComesBackOnItsOwn) {
  for (const OptionRow& chosen : OptionTable()) {
    Preferences p;
    p.*chosen.field = true;
    SavePreferences(p);
    const Preferences back = LoadPreferences();
    for (const OptionRow& other : OptionTable())
      EXPECT_EQ(back.*other.field, other.field == chosen.field) << chosen.key << " " << other.key;
  }
  EXPECT_TRUE(QFileInfo::exists(test::OptionsFile()));
  QFile::remove(test::OptionsFile());
}

// The options of released versions: a changed key loses what users have stored, and the
// captions and their order are the menu's look. Options added later need not be listed.
constexpr struct {
  const char* key;
  const char* caption;
} kReleased[] = {
    {"Board/ShowLegalMoves", "Show legal moves(&L)"},
    {"Board/ShowLastMove", "Show last move(&M)"},
    {"Game/PauseBeforeComputer", "Pause before the computer's move(&P)"},
    {"Board/ShowCoordinates", "Show coordinates(&C)"},
    {"Record/FollowNewestMove", "Follow the newest move(&F)"},
    {"Game/ResumeUnfinished", "Resume the unfinished game(&G)"},
    {"Board/ShowMoveValues", "Show move values(&V)"},
    {"Language/English", "English(&E)"},
};

TEST(OptionTable, KeepsTheReleasedKeysCaptionsAndOrder) {
  const auto table = OptionTable();
  std::size_t at = 0;
  for (const auto& released : kReleased) {
    while (at < table.size() && std::string_view(table[at].key) != released.key) ++at;
    ASSERT_LT(at, table.size()) << released.key << " is missing or out of order";
    EXPECT_STREQ(table[at].caption, released.caption);
  }
}

// Fields and items are members, which the compiler keeps apart; keys and accelerators are text.
TEST(OptionTable, KeysAndAcceleratorsAreDistinct) {
  std::set<std::string> keys;
  std::set<char> accelerators;
  for (const OptionRow& o : OptionTable()) {
    EXPECT_TRUE(keys.insert(o.key).second) << o.key;
    const std::string_view caption = o.caption;
    const std::size_t amp = caption.find('&');
    ASSERT_LT(amp + 1, caption.size()) << o.caption;
    EXPECT_TRUE(accelerators.insert(static_cast<char>(std::toupper(caption[amp + 1]))).second)
        << o.caption;
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
