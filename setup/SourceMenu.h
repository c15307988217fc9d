#pragma once
#include <QObject>

#include "setup/ChannelChooser.h"

class QLabel;
class QMenu;
class QPoint;

namespace zorva {

class Fokep;

inline constexpr char kSourceMenuName[] = "SourceMenu";
inline constexpr char kNoSensorChoice[] = "none";

// A right-click on a value label or its caption opens a menu of every sensor of that channel's
// kind (the one shown checked) and "none"; a choice goes to the chooser.
class SourceMenu : public QObject {
    Q_OBJECT
public:
    SourceMenu(Fokep& window, ChannelChooser& chooser);

    // The menu for a channel, not yet shown; it deletes itself once closed.
    QMenu* MenuFor(Reading channel, QWidget* parent);

signals:
    // After the chooser has taken a choice.
    void chosen();

private:
    void Attach(QLabel* label, Reading channel);

    ChannelChooser& chooser_;
};

} // namespace zorva
