// A GGF file opened in the game list as the program opens it, offscreen: the time from the
// choice of the file to its games shown, and the process's memory before, at its peak and after.
// Not a timed test: bench/gamelist_files.sh runs it on the files that bench/make_ggf_files.py
// makes. Usage: vtl_gamelist_file FILE
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "offscreen.h"
#include "platform/platform.h"
#include "ui/GameListDialog.h"

namespace {

// The refusal's message printed instead of shown in a box that would wait for OK.
struct PrintedPrompts : vtl::Prompts {
  void ShowMessage(const QString& text) override { ShowError(text); }
  void ShowError(const QString& text) override {
    std::printf("message: %s\n", text.toLocal8Bit().constData());
  }
  std::optional<QString> OpenFileName(QWidget*, vtl::FileDialogState&) override { return {}; }
  std::optional<QString> SaveFileName(QWidget*, vtl::FileDialogState&) override { return {}; }
};

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double StatusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  vtl::bench::UseQuietOffscreen();
  QApplication app(argc, argv);
  PrintedPrompts prompts;
  vtl::SetPrompts(&prompts);
  vtl::GameListDialog dialog;
  dialog.show();
  QApplication::processEvents();
  const double idle = StatusMb("VmRSS");

  bool done = false;
  bool ok = false;
  QObject::connect(&dialog, &vtl::GameListDialog::fileRead, [&](bool read) {
    done = true;
    ok = read;
  });
  QElapsedTimer clock;
  clock.start();
  dialog.LoadFile(QString::fromLocal8Bit(argv[1]));
  while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();  // the rows painted
  const double seconds = clock.nsecsElapsed() / 1e9;
  std::printf(
      "%s: %s, %d games listed in %.2f s; memory %.0f MB idle, %.0f MB at the peak, "
      "%.0f MB after\n",
      argv[1], ok ? "read" : "refused", dialog.Table->model()->rowCount(), seconds, idle,
      StatusMb("VmHWM"), StatusMb("VmRSS"));
  return 0;
}
