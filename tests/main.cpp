#include <gtest/gtest.h>

#include <cstdlib>

#ifdef VTL_WITH_UI
#include <QApplication>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef VTL_WITH_UI
  // Widget tests never need a screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
#else
  return RUN_ALL_TESTS();
#endif
}
