// A group box whose caption sits on its frame's top line, leaving the inside to its children.
#pragma once

#include <QGroupBox>

namespace vtl {

class TGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vtl
