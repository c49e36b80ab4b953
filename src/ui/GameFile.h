// A file of GGF games read on a thread of its own, with a progress box and its Cancel, so that
// the windows stay live meanwhile and the reading can be given up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "record/gamerows.h"

class QProgressDialog;
class QTimer;

namespace vtl {

struct GameFileResult {
  std::shared_ptr<const GameRows> games;  // null when the file was refused or the reading cancelled
  QString error;  // why it was refused, naming the file, in the language shown; else empty
  bool cancelled = false;
};

// One reading of a file of games. Its progress box (application modal, as the review's) shows
// when the reading has taken a quarter of a second; its Cancel, or Cancel(), stops it.
class GameFileReading : public QObject {
  Q_OBJECT
 public:
  ~GameFileReading() override;
  // Stops the reading: done is called at once with cancelled set, and never again.
  void Cancel();
  // The progress box, shown or not yet; nullptr once the reading is over.
  QProgressDialog* Progress() const;

 private:
  friend GameFileReading* ReadGameFileLater(QObject*, const QString&,
                                            std::function<void(GameFileResult)>);
  struct Shared;
  GameFileReading(QObject* context, const QString& path, std::function<void(GameFileResult)> done);
  void Finish(GameFileResult result);

  std::shared_ptr<Shared> shared_;
  std::function<void(GameFileResult)> done_;
  QPointer<QProgressDialog> progress_;
  QTimer* poll_;
};

// Reads path (see ReadGameFile) and calls done with the games, the message or the cancel on the
// GUI thread, from its event loop, never before this returns. Nothing is called once context is
// destroyed (the reading then stops), nor after the application has ended. The reading belongs
// to context and is gone once done has been called; its progress box stands over context when
// that is a widget.
GameFileReading* ReadGameFileLater(QObject* context, const QString& path,
                                   std::function<void(GameFileResult)> done);

}  // namespace vtl
