#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/platform.h"
#include "support/test_support.h"

namespace vtl::test {
namespace {

struct DialogShape {
  bool fixedSize = false;
  bool maximiseButton = false;
};

// Opens the real dialog, notes its shape once it is up, and cancels it.
template <class Open>
DialogShape ShapeOf(Open open) {
  DialogShape shape;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shape.fixedSize = dialog->minimumSize() == dialog->maximumSize();
    shape.maximiseButton = dialog->windowFlags() & Qt::WindowMaximizeButtonHint;
    dialog->reject();
  });
  FileDialogState state;
  EXPECT_EQ(open(state), std::nullopt);
  return shape;
}

TEST(FileDialogs, OnlyTheOpenDialogCanBeResized) {
  TempDir dir;
  QtPrompts prompts;
  const DialogShape save =
      ShapeOf([&](FileDialogState& s) { return prompts.SaveFileName(nullptr, s); });
  EXPECT_TRUE(save.fixedSize);
  EXPECT_FALSE(save.maximiseButton);
  const DialogShape open =
      ShapeOf([&](FileDialogState& s) { return prompts.OpenFileName(nullptr, s); });
  EXPECT_FALSE(open.fixedSize);
}

}  // namespace
}  // namespace vtl::test
