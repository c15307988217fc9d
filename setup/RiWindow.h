#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zorva {

// The pop-up alarm window: shows the alarm lines of one tick. It closes on OK, or when the user
// turns to another window of this program, and deletes itself when closed.
class RiWindow : public QWidget {
    Q_OBJECT
public:
    explicit RiWindow(QWidget* parent = nullptr);

    // Replaces the shown lines.
    void SetAlarmText(const QString& text);
    // Places the window beside `owner` while that is shown, so that the values it is about stay in
    // sight: on its right where the screen's free area has room, else on its left, else centred over
    // it. With `owner` hidden, centred on the screen. Inside the free area either way: without a
    // window manager a new window would stand in the screen's corner, easily missed.
    void PlaceBeside(const QWidget& owner);

    QLabel* Label1() const { return label1_; }
    QPlainTextEdit* Szov() const { return szov_; }
    QPushButton* Ok() const { return ok_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* label1_;
    QPlainTextEdit* szov_;
    QPushButton* ok_;
};

} // namespace zorva
