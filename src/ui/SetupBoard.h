// The board of the set-up window: discs placed by hand, with the coordinates round it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace vtl {

class SetupBoard : public QWidget {
 public:
  explicit SetupBoard(QWidget* parent = nullptr);

  // Squares as the standard notation counts them: bit 0 is a1, bit 63 h8.
  void SetDiscs(std::uint64_t black, std::uint64_t white);
  // Called with the square under a press and whether it was the right button.
  std::function<void(int square, bool right)> onCell;
  // The square under a point of the widget; -1 off the grid.
  int SquareAt(QPoint point) const;
  // The rectangle of the grid's cells, inside the coordinates' margin.
  QRect Grid() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint64_t black_ = 0;
  std::uint64_t white_ = 0;
};

}  // namespace vtl
