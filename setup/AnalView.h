#pragma once
#include <QImage>
#include <QWidget>

namespace zorva {

// The graph picture of the Analysis tab: shows the history graph's image pixel for pixel,
// without a border, so its inner size is the graph's 337 x 227 pixels.
class AnalView : public QWidget {
    Q_OBJECT
public:
    explicit AnalView(QWidget* parent = nullptr);

    // The image is owned by the graph and read at every repaint; update() shows its changes.
    void SetImage(const QImage* image);
    const QImage* Image() const { return image_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* image_ = nullptr;
};

} // namespace zorva
