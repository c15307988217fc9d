#include "setup/pages/TabPage.h"

#include <QApplication>
#include <QTabWidget>

namespace zorva {

TabPage::TabPage(QTabWidget* tabs, const QString& caption)
{
    // Set before the controls are made, so those that copy their font start from this one.
    setFont(QApplication::font());
    tabs->addTab(this, caption);
}

} // namespace zorva
