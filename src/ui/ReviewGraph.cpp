#include "ui/ReviewGraph.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

#include "platform/scale.h"

namespace vtl {

namespace {

// In the layout's pixels: the room of the labels around the plot, and the graph's height.
constexpr int kLeft = 30, kRight = 10, kTop = 22, kBottom = 22;
constexpr int kHeight = 200;

}  // namespace

ReviewGraph::ReviewGraph(QWidget* parent) : QWidget(parent) {
  setMinimumWidth(320);
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReviewGraph::SetScale(double scale) {
  scale_ = scale;
  setMinimumHeight(Scaled(kHeight, std::min(scale, 1.0)));
  setMaximumHeight(Scaled(kHeight, scale));
  updateGeometry();
  update();
}

// The widget's own size is drawn at its scale; any other is the picture's.
double ReviewGraph::ScaleFor(QSize area) const {
  return area == size() ? scale_ : 1.0;
}

void ReviewGraph::SetReview(const std::vector<ai::ReviewedMove>& review) {
  review_ = review;
  current_ = -1;
  update();
}

void ReviewGraph::SetCurrent(int index) {
  current_ = index >= 0 && index < static_cast<int>(review_.size()) ? index : -1;
  update();
}

int ReviewGraph::Range() const {
  int most = 0;
  for (const ai::ReviewedMove& m : review_) most = std::max(most, std::abs(m.blackAfter));
  // Whole steps of 8 discs, so that the grid lines fall on round values.
  return std::clamp((most + 7) / 8 * 8, 8, 64);
}

void ReviewGraph::SetLegend(const QString& solid, const QString& dashed) {
  solid_ = solid;
  dashed_ = dashed;
  update();
}

QRect ReviewGraph::Plot(QSize area, double scale) {
  return QRect(QPoint(), area)
      .adjusted(Scaled(kLeft, scale), Scaled(kTop, scale), -Scaled(kRight, scale),
                -Scaled(kBottom, scale));
}

// Placement i stands at the middle of column i.
double ReviewGraph::X(int index, QSize area, double scale) const {
  const QRect plot = Plot(area, scale);
  const int n = std::max<int>(1, static_cast<int>(review_.size()));
  return plot.left() + (index + 0.5) * plot.width() / n;
}

double ReviewGraph::Y(int value, QSize area, double scale) const {
  const QRect plot = Plot(area, scale);
  return plot.center().y() + 0.5 - double(value) / Range() * plot.height() / 2;
}

int ReviewGraph::IndexAt(QPoint point) const {
  const QRect plot = PlotArea();
  if (review_.empty() || point.x() < plot.left() || point.x() > plot.right()) return -1;
  const int n = static_cast<int>(review_.size());
  return std::clamp((point.x() - plot.left()) * n / std::max(1, plot.width()), 0, n - 1);
}

QPoint ReviewGraph::PointOf(int index, QSize area) const {
  if (!area.isValid()) area = size();
  const double scale = ScaleFor(area);
  return QPointF(X(index, area, scale),
                 Y(review_.at(static_cast<std::size_t>(index)).blackAfter, area, scale))
      .toPoint();
}

QImage ReviewGraph::Picture() const {
  // Drawn afresh at twice the scale, not enlarged from the screen's pixels, so that lines and
  // text stay sharp.
  QImage image(kPictureSize * 2, QImage::Format_RGB32);
  image.setDevicePixelRatio(2);
  QPainter painter(&image);
  Paint(painter, kPictureSize, 1, false);
  return image;
}

void ReviewGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = IndexAt(event->position().toPoint());
  if (index < 0) return;
  SetCurrent(index);
  emit moveClicked(index);
}

void ReviewGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, size(), scale_, true);
}

void ReviewGraph::Paint(QPainter& p, QSize area, double scale, bool withCurrent) const {
  const auto X = [&](int index) { return this->X(index, area, scale); };
  const auto Y = [&](int value) { return this->Y(value, area, scale); };
  // Lengths of the layout at the scale of the drawing.
  const auto L = [&](double length) { return length * scale; };
  p.fillRect(QRect(QPoint(), area), Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect plot = Plot(area, scale);
  const int range = Range();
  // The saved picture is lettered at the layout's size, whatever the window's.
  QFont font = this->font();
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, Scaled(font.pixelSize(), scale / scale_)));

  // Grid lines every 8 discs, the axis at 0 darker, the values at the left.
  p.setFont(font);
  for (int v = -range; v <= range; v += 8) {
    p.setPen(QPen(v == 0 ? QColor(64, 64, 64) : QColor(225, 225, 225), 1));
    p.drawLine(QPointF(plot.left(), Y(v)), QPointF(plot.right(), Y(v)));
    if (v % 16 == 0 || range <= 16) {
      p.setPen(Qt::darkGray);
      p.drawText(QRectF(0, Y(v) - L(8), L(kLeft - 4), L(16)), Qt::AlignRight | Qt::AlignVCenter,
                 v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v));
    }
  }
  // Move numbers along the bottom, every tenth.
  const int n = static_cast<int>(review_.size());
  for (int i = 0; i < n; ++i) {
    const int number = review_[static_cast<std::size_t>(i)].number;
    if (number % 10 != 0 && i != 0) continue;
    p.setPen(Qt::darkGray);
    p.drawLine(QPointF(X(i), plot.bottom()), QPointF(X(i), plot.bottom() + L(3)));
    p.drawText(QRectF(X(i) - L(20), plot.bottom() + L(4), L(40), L(kBottom - 4)),
               Qt::AlignHCenter | Qt::AlignTop, QString::number(number));
  }
  if (withCurrent && current_ >= 0) {
    p.setPen(QPen(QColor(30, 110, 220), 1, Qt::DotLine));
    p.drawLine(QPointF(X(current_), plot.top()), QPointF(X(current_), plot.bottom()));
  }
  // Each segment takes the kind of the value it leads to.
  for (int i = 1; i < n; ++i) {
    const ai::ReviewedMove& m = review_[static_cast<std::size_t>(i)];
    p.setPen(QPen(Qt::black, m.exact ? 2 : 1.5, m.exact ? Qt::SolidLine : Qt::DashLine));
    p.drawLine(QPointF(X(i - 1), Y(review_[static_cast<std::size_t>(i - 1)].blackAfter)),
               QPointF(X(i), Y(m.blackAfter)));
  }
  // Points: filled when exact, hollow when estimated, red for a mistake.
  for (int i = 0; i < n; ++i) {
    const ai::ReviewedMove& m = review_[static_cast<std::size_t>(i)];
    const QColor ink = m.loss >= kMistakeLoss ? QColor(210, 30, 30) : QColor(Qt::black);
    const double r = m.loss >= kMistakeLoss ? 3.5 : 2.5;
    p.setPen(QPen(ink, 1.2));
    p.setBrush(m.exact ? QBrush(ink) : QBrush(Qt::white));
    p.drawEllipse(QPointF(X(i), Y(m.blackAfter)), r, r);
  }
  p.setBrush(Qt::NoBrush);
  // The key stands above the plot, at its right, clear of the line.
  const QFontMetrics metrics(font);
  const double y = L(kTop) / 2;
  double right = plot.right();
  for (int k = 1; k >= 0; --k) {
    const QString& text = k == 0 ? solid_ : dashed_;
    const int width = metrics.horizontalAdvance(text);
    p.setPen(Qt::black);
    p.drawText(QRectF(right - width - 1, 0, width + 2, L(kTop)), Qt::AlignRight | Qt::AlignVCenter,
               text);
    right -= width + L(6);
    p.setPen(QPen(Qt::black, k == 0 ? 2 : 1.5, k == 0 ? Qt::SolidLine : Qt::DashLine));
    p.drawLine(QPointF(right - L(22), y), QPointF(right, y));
    right -= L(22 + 14);
  }
  p.setPen(Qt::gray);
  p.drawRect(QRectF(plot).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace vtl
