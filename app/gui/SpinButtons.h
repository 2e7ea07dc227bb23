// The up-down arrows beside an edit (a spin control): a press of the upper arrow steps +1, of the
// lower one -1. The edit and what a step does belong to the dialog that owns the arrows.
#pragma once

#include <QWidget>

class QToolButton;

class SpinButtons final : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButtons(QWidget* parent = nullptr);
  QToolButton* Up() const { return m_up; }
  QToolButton* Down() const { return m_down; }

 signals:
  void stepped(int step);

 private:
  QToolButton* m_up;
  QToolButton* m_down;
};
