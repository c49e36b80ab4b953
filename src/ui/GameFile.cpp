#include "ui/GameFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/language.h"
#include "platform/platform.h"
#include "record/gamefile.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

// The application that results go to, cleared as it ends: a read may outlive it, and a thread
// cannot tell whether an object of the GUI thread still exists, so results go through the
// application, which checks the reading on its own thread.
std::mutex receiverMutex;
QCoreApplication* receiver = nullptr;

void ForgetReceiver() {
  const std::lock_guard lock(receiverMutex);
  receiver = nullptr;
}

// The bar's steps, and how often the window looks at the reading's progress.
constexpr int kSteps = 1000;
constexpr int kPollMs = 50;
// A reading shorter than this shows no box at all.
constexpr int kShowAfterMs = 250;

}  // namespace

// What the reading's thread and the window share.
struct GameFileReading::Shared {
  std::atomic<int> steps{0};
  std::atomic<bool> cancel{false};
};

GameFileReading::GameFileReading(QObject* context, const QString& path,
                                 std::function<void(GameFileResult)> done)
    : QObject(context), shared_(std::make_shared<Shared>()), done_(std::move(done)) {
  progress_ = new QProgressDialog(qobject_cast<QWidget*>(context));
  progress_->setObjectName(QStringLiteral("GameFileProgress"));
  progress_->setFont(FormFont());
  progress_->setWindowTitle(ApplicationTitle());
  progress_->setLabelText(tr("%1 を読み込んでいます…").arg(QFileInfo(path).fileName()));
  progress_->setCancelButtonText(tr("中止"));
  progress_->setRange(0, kSteps);
  progress_->setWindowModality(Qt::ApplicationModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Shows itself after this time, unless the reading is over before.
  progress_->setMinimumDuration(kShowAfterMs);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, &GameFileReading::Cancel);
  poll_ = new QTimer(this);
  connect(poll_, &QTimer::timeout, this, [this] {
    if (progress_) progress_->setValue(shared_->steps.load(std::memory_order_relaxed));
  });
  poll_->start(kPollMs);
}

GameFileReading::~GameFileReading() {
  shared_->cancel = true;  // a reading whose window is gone stops
  delete progress_.data();
}

QProgressDialog* GameFileReading::Progress() const {
  return progress_;
}

void GameFileReading::Cancel() {
  if (!done_) return;
  shared_->cancel = true;
  GameFileResult result;
  result.cancelled = true;
  Finish(std::move(result));
}

void GameFileReading::Finish(GameFileResult result) {
  poll_->stop();
  if (progress_) {
    // Hiding must not count as a cancel; the box may be in its own signal. Its reset stops
    // the timer that would show it.
    progress_->disconnect(this);
    progress_->reset();
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  const std::function<void(GameFileResult)> done = std::exchange(done_, nullptr);
  deleteLater();
  done(std::move(result));
}

GameFileReading* ReadGameFileLater(QObject* context, const QString& path,
                                   std::function<void(GameFileResult)> done) {
  {
    const std::lock_guard lock(receiverMutex);
    if (receiver != QCoreApplication::instance()) {
      receiver = QCoreApplication::instance();
      qAddPostRoutine(ForgetReceiver);
    }
  }
  auto* reading = new GameFileReading(context, path, std::move(done));
  std::thread([guard = QPointer<GameFileReading>(reading), shared = reading->shared_,
               file = QFile::encodeName(path).toStdString()]() mutable {
    GameFileRead read = ReadGameFile(file, [&shared](double done) {
      shared->steps.store(static_cast<int>(done * kSteps), std::memory_order_relaxed);
      return !shared->cancel.load(std::memory_order_relaxed);
    });
    std::shared_ptr<const GameRows> games;
    if (read.error.empty() && !read.cancelled)
      games = std::make_shared<const GameRows>(std::move(read.games));
    const std::lock_guard lock(receiverMutex);
    if (!receiver) return;
    QMetaObject::invokeMethod(
        receiver,
        [guard = std::move(guard), games = std::move(games), error = std::move(read.error),
         cancelled = read.cancelled] {
          // A reading cancelled or whose context is gone has been deleted, or is about to be.
          if (!guard || !guard->done_) return;
          guard->Finish({games, error.empty() ? QString() : ShownText(error), cancelled});
        },
        Qt::QueuedConnection);
  }).detach();
  return reading;
}

}  // namespace vtl
