// The yardstick for the start-up benchmark: a bare Qt main window with a menu bar of a few
// menus and a small table, shown. VTL_EXIT_WHEN_SHOWN=1 ends it once the window is exposed, as
// the game does with the same variable.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  for (const char* title : {"Game", "Black", "White", "Record"}) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    for (int i = 1; i <= 3; ++i) menu->addAction(QStringLiteral("Item %1").arg(i));
  }

  QStandardItemModel model(8, 4);
  for (int row = 0; row < model.rowCount(); ++row)
    for (int col = 0; col < model.columnCount(); ++col)
      model.setItem(row, col, new QStandardItem(QString::number(row * 4 + col)));
  auto* table = new QTableView;
  table->setModel(&model);
  window.setCentralWidget(table);
  window.resize(376, 309);
  window.move(50, 50);
  window.show();

  if (qEnvironmentVariableIsSet("VTL_EXIT_WHEN_SHOWN")) {
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&] {
      if (window.windowHandle()->isExposed()) app.quit();
    });
    poll->start(1);
  }
  return app.exec();
}
