#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#ifdef VTL_WITH_UI
#include <QApplication>
#include <QStyleFactory>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef VTL_WITH_UI
  // Widget tests never need a screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The options' store: never the user's own.
  char configHome[] = "/tmp/vtl-test-config-XXXXXX";
  if (mkdtemp(configHome)) setenv("XDG_CONFIG_HOME", configHome, 1);
  // The unfinished game's folder: never the user's own either.
  char dataHome[] = "/tmp/vtl-test-data-XXXXXX";
  if (mkdtemp(dataHome)) setenv("XDG_DATA_HOME", dataHome, 1);
  QApplication app(argc, argv);
  // The program's own style, so that frames and marks measure as in the program.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(configHome, ignored);
  std::filesystem::remove_all(dataHome, ignored);
  return result;
#else
  return RUN_ALL_TESTS();
#endif
}
