/*
 * Shows a borrowed image at the top-left corner over a white background, repainting whenever
 * asked.
 */
#include "setup/AnalView.h"

#include <QPainter>

#include "monitor/HistoryGraph.h"

namespace zorva {

// Opaque painting skips Qt's background clearing, so paintEvent must cover every pixel, which the
// white fill does.
AnalView::AnalView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void AnalView::SetImage(const QImage* image)
{
    image_ = image;
    update();
}

QSize AnalView::sizeHint() const { return {HistoryGraph::kDesignedWidth, HistoryGraph::kDesignedHeight}; }

void AnalView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (image_)
        painter.drawImage(0, 0, *image_);
}

} // namespace zorva
