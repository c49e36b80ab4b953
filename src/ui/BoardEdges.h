// The coordinates along the board's edges, in the frame's margin around the grid.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace vtl {

struct EdgeLabel {
  QRect rect;  // in the frame's coordinates
  QString text;
};

// The column letters above the grid and the row numbers left of it, for a grid at `grid` in
// its frame. Named as transcripts name the squares, so that a pasted "f5" lands on the cell
// that the edges call f5: the engine's row 0 is the standard row 8.
std::vector<EdgeLabel> EdgeLabels(const QRect& grid);

// Lies below the grid, which covers all of it but the margin; made only when the option is
// first turned on, so that the board is otherwise drawn as it always was.
class BoardEdges : public QWidget {
  Q_OBJECT
 public:
  // frame: the board's frame, which this covers inside its border; grid: the drawn board.
  BoardEdges(QWidget* frame, const QWidget* grid);
  // The labels' font: the window's, 9 pixels high (times the window's scale) where every letter,
  // tail and all, fits the margin above the grid, smaller where it would not.
  QFont LabelFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QWidget* grid_;
};

}  // namespace vtl
