#include <gtest/gtest.h>

#include <cstdlib>

#ifdef VTL_WITH_UI
#include <QApplication>
#include <QStyleFactory>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef VTL_WITH_UI
  // Widget tests never need a screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The program's own style, so that frames and marks measure as in the program.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  return RUN_ALL_TESTS();
#else
  return RUN_ALL_TESTS();
#endif
}
