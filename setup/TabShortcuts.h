#pragma once
#include <QObject>

#include "setup/SetupContext.h"

namespace zorva {

class Editors;

// The main window's values and pictures as shortcuts: a click shows the tab that edits them,
// choosing the clicked fan or thermometer first.
class TabShortcuts : public QObject {
    Q_OBJECT
public:
    enum Tab { Cooling = 0, Temperature = 1, Power = 2, General = 3, Analysis = 4 };

    TabShortcuts(Fokep& window, Editors& editors);
};

} // namespace zorva
