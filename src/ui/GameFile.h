// A file of GGF games read on a thread of its own, so that the windows stay live meanwhile.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "record/ggf.h"

namespace vtl {

struct GameFileResult {
  std::shared_ptr<const std::vector<ggf::Game>> games;  // null when the file was refused
  QString error;  // why, naming the file, in the language shown; empty with the games
};

// Reads path (see ReadGameFile) and calls done with the games or the message on the GUI thread,
// from its event loop, never before this returns. Nothing is called once context is destroyed,
// nor after the application has ended.
void ReadGameFileLater(QObject* context, const QString& path,
                       std::function<void(GameFileResult)> done);

}  // namespace vtl
