// A filled figure with a 1-pixel black outline: the discs, the turn indicator, the legends.
#pragma once

#include <QColor>
#include <QWidget>

namespace vtl {

class TShape : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Circle, Rectangle, Ellipse };

  explicit TShape(QWidget* parent = nullptr, Kind kind = Kind::Ellipse);

  Kind kind() const { return kind_; }
  void setKind(Kind kind);
  QColor brushColor() const { return brush_; }
  void setBrushColor(const QColor& colour);
  // The share of its width the figure is drawn at, about its centre: a disc seen turning. 1 is
  // the figure as designed.
  qreal squeeze() const { return squeeze_; }
  void setSqueeze(qreal squeeze);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A shape takes the pointer, so nothing under it sees the click.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Kind kind_;
  QColor brush_ = Qt::white;
  qreal squeeze_ = 1;
};

}  // namespace vtl
