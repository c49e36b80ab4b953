/*
 * Paints a plain frame, then the title over a gap in its top line.
 */
#include "platform/groupbox.h"

#include <QPainter>

namespace vtl {

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics metrics(font());
  const int line = metrics.height() / 2;
  p.setPen(palette().color(QPalette::Mid));
  // The pen outline adds one pixel to the given width and height, hence the 1s.
  p.drawRect(0, line, width() - 1, height() - line - 1);
  const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  p.fillRect(caption, palette().window());
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace vtl
