/*
 * Gives each channel's value label and caption a right-click menu listing the chooser's sensors
 * for that channel plus a "none" entry. Picking an entry passes it to the chooser and then emits
 * chosen.
 */
#include "setup/SourceMenu.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>

#include "setup/Fokep.h"

namespace zorva {

// Parented to the window, so it lives as long as the window and its connections.
SourceMenu::SourceMenu(Fokep& window, ChannelChooser& chooser) : QObject(&window), chooser_(chooser)
{
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const ChannelLabels labels = LabelsOf(window.Rows(), channel);
        Attach(labels.value, channel);
        Attach(labels.caption, channel);
    }
}

void SourceMenu::Attach(QLabel* label, Reading channel)
{
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt on every right-click, so its entries and values reflect the moment of
    // the click.
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label, channel](const QPoint& at) { MenuFor(channel, label)->popup(label->mapToGlobal(at)); });
}

QMenu* SourceMenu::MenuFor(Reading channel, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(kSourceMenuName));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The group makes the checks exclusive, so at most one entry shows checked.
    auto* group = new QActionGroup(menu);
    const auto add = [&](const QString& text, const std::string& sensor, bool chosen) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(chosen);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, channel, sensor] {
            chooser_.Choose(channel, sensor);
            emit this->chosen();
        });
    };
    bool any = false;
    for (const SensorChoice& choice : chooser_.ChoicesFor(channel)) {
        add(QString::fromStdString(choice.text), choice.sensor, choice.chosen);
        any = any || choice.chosen;
    }
    menu->addSeparator();
    // "none" is checked exactly when no sensor entry was, and it passes an empty sensor string to
    // the chooser.
    add(QLatin1String(kNoSensorChoice), std::string(), !any);
    return menu;
}

} // namespace zorva
