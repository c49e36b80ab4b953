#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/platform.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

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

// The real save dialog given a new file's name: whether a question box came up on the way.
struct SaveAnswer {
  std::optional<QString> name;
  bool asked = false;
};

SaveAnswer SaveNewFile(const QString& file, bool askBeforeCreating) {
  SaveAnswer seen;
  int ticks = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.asked = true;
      box->button(QMessageBox::Yes)->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      // The dialog may put another name back while it reads its folder: accept once it holds.
      if (dialog->selectedFiles().value(0) == file || ++ticks > 300)
        QMetaObject::invokeMethod(dialog, "accept");
      else
        dialog->selectFile(file);
    }
  });
  poll.start(10);
  FileDialogState state;
  state.lastPath = file;
  state.askBeforeCreating = askBeforeCreating;
  QtPrompts prompts;
  seen.name = prompts.SaveFileName(nullptr, state);
  return seen;
}

// A record file's dialog asks before creating a new file; a picture's does not.
TEST(FileDialogs, OnlyTheRecordSaveAsksBeforeCreatingANewFile) {
  TempDir dir;
  const QString file = QString::fromStdString((dir.path() / "new.png").string());
  for (const bool ask : {true, false}) {
    const SaveAnswer answer = SaveNewFile(file, ask);
    EXPECT_EQ(answer.name, file) << ask;
    EXPECT_EQ(answer.asked, ask);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
