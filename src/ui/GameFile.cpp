#include "ui/GameFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <mutex>
#include <thread>
#include <utility>

#include "platform/language.h"
#include "record/gamefile.h"

namespace vtl {

namespace {

// The application that results go to, cleared as it ends: a read may outlive it, and a thread
// cannot tell whether an object of the GUI thread still exists, so results go through the
// application, which checks the context on its own thread.
std::mutex receiverMutex;
QCoreApplication* receiver = nullptr;

void ForgetReceiver() {
  const std::lock_guard lock(receiverMutex);
  receiver = nullptr;
}

}  // namespace

void ReadGameFileLater(QObject* context, const QString& path,
                       std::function<void(GameFileResult)> done) {
  {
    const std::lock_guard lock(receiverMutex);
    if (receiver != QCoreApplication::instance()) {
      receiver = QCoreApplication::instance();
      qAddPostRoutine(ForgetReceiver);
    }
  }
  std::thread([guard = QPointer<QObject>(context), file = QFile::encodeName(path).toStdString(),
               done = std::move(done)]() mutable {
    GameFileRead read = ReadGameFile(file);
    std::shared_ptr<const std::vector<ggf::Game>> games;
    if (read.error.empty())
      games = std::make_shared<const std::vector<ggf::Game>>(std::move(read.games));
    const std::lock_guard lock(receiverMutex);
    if (!receiver) return;
    QMetaObject::invokeMethod(
        receiver,
        [guard = std::move(guard), games = std::move(games), error = std::move(read.error),
         done = std::move(done)] {
          if (!guard) return;
          done({games, error.empty() ? QString() : ShownText(error)});
        },
        Qt::QueuedConnection);
  }).detach();
}

}  // namespace vtl
