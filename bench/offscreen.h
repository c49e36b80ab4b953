// What the window benchmarks share: the offscreen platform, without its warning on every window
// shown, which would hide the results.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace vtl::bench {

inline void QuietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (text.contains(QStringLiteral("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, {}, text).toLocal8Bit().constData());
}

// Before the QApplication is made.
inline void UseQuietOffscreen() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreen);
}

}  // namespace vtl::bench
