// Start-up and shutdown: the main window first, the record window second and hidden;
// at the end the record window is destroyed before the main window, so that the settings
// file gets the record window's section first and the complete file last.
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include "game/random.h"
#include "record/movelist.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/Shutdown.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Fusion shows the check marks of submenu items and empty boxes for unchecked items.
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Closing the main window ends the program even while the record window is shown.
  app.setQuitOnLastWindowClosed(false);

  vtl::Random random;
  vtl::MoveList moves;
  auto* MainForm = new vtl::TMainForm(moves, random);
  auto* FormRecord = new vtl::TFormRecord(moves);
  MainForm->SetFormRecord(FormRecord);
  QObject::connect(MainForm, &vtl::TMainForm::closed, &app, &QApplication::quit,
                   Qt::QueuedConnection);

  MainForm->show();
  // Start-up benchmark: end normally once the main window has been exposed and painted.
  if (qEnvironmentVariableIsSet("VTL_EXIT_WHEN_SHOWN")) {
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
      if (MainForm->windowHandle()->isExposed()) app.quit();
    });
    poll->start(1);
  }
  app.exec();

  vtl::DestroyWindows(MainForm, FormRecord);
  return 0;
}
