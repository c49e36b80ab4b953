// The board's two surfaces: the view that is drawn and clicked, and the marks above the discs.
#pragma once

#include <QWidget>

namespace vtl {

class BoardPanel;

// O_Board_Paint: draws the board and turns pointer movements and clicks into cells.
class BoardView : public QWidget {
  Q_OBJECT
 public:
  BoardView(BoardPanel& board, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Enter and Space place at the keyboard cursor once the arrow keys have brought it here.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  BoardPanel& board_;
  bool pressed_ = false;
};

// Marks above the discs: legal moves, the last move, a hint and the keyboard cursor. Hidden while
// none can show, so that the board looks as it always has; the pointer passes through it.
class BoardMarks : public QWidget {
  Q_OBJECT
 public:
  BoardMarks(BoardPanel& board, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BoardPanel& board_;
};

}  // namespace vtl
