// The value of the position after every placement, from Black's side: above the axis Black
// stands better. Solved values are drawn solid, searched ones dashed.
#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

#include "analysis/review.h"

class QPainter;

namespace vtl {

class ReviewGraph : public QWidget {
  Q_OBJECT
 public:
  explicit ReviewGraph(QWidget* parent = nullptr);

  void SetReview(const std::vector<ai::ReviewedMove>& review);
  // The placement marked by a line (an index into the review); -1 for none.
  void SetCurrent(int index);
  int Current() const { return current_; }
  // The placement whose column holds this point, or -1.
  int IndexAt(QPoint point) const;
  // The centre of the placement's point, on the widget or in a picture of `area`.
  QPoint PointOf(int index, QSize area = {}) const;
  // The graph to save: kPictureSize drawn at twice the scale, without the marked placement.
  QImage Picture() const;
  static constexpr QSize kPictureSize{600, 250};
  // The values scale to +-Range() discs.
  int Range() const;
  // A key to the lines, drawn in the corner.
  void SetLegend(const QString& solid, const QString& dashed);
  // The graph's height and the room of its labels at `scale` times the layout's, as its font.
  void SetScale(double scale);
  // Its full height; a scaled graph may give up to half of it on a short screen.
  QSize sizeHint() const override { return {minimumWidth(), maximumHeight()}; }
  // The plot inside the labels on the widget.
  QRect PlotArea() const { return Plot(size(), scale_); }

  static constexpr int kMistakeLoss = 4;

 signals:
  void moveClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // `scale`: the widget's on the screen, 1 in the saved picture.
  void Paint(QPainter& painter, QSize area, double scale, bool withCurrent) const;
  static QRect Plot(QSize area, double scale);
  double X(int index, QSize area, double scale) const;
  double Y(int value, QSize area, double scale) const;
  double ScaleFor(QSize area) const;

  std::vector<ai::ReviewedMove> review_;
  int current_ = -1;
  QString solid_, dashed_;
  double scale_ = 1;
};

}  // namespace vtl
