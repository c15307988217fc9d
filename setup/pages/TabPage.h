#pragma once
#include <QWidget>

class QTabWidget;

namespace zorva {

// A page of the tab control: added to it under its caption as it is made, and shown in the
// desktop's font (the overview column keeps the window's design font).
class TabPage : public QWidget {
protected:
    TabPage(QTabWidget* tabs, const QString& caption);
};

} // namespace zorva
