#pragma once
#include <QLabel>

namespace zorva {

// A label that reports a click of the left mouse button, like a button does (press and release on it).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace zorva
