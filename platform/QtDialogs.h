/*
 * The parent widget and the open box are held through QPointer, which becomes null when its object
 * is destroyed, so DismissOpen never reaches a box that has already gone.
 */
#pragma once
#include "platform/Dialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace zorva {

// Message boxes captioned with the program's application title ("Zorvamonitor", "Sarvel").
class QtDialogs : public Dialogs {
public:
    QtDialogs(QWidget* parent, QString caption);
    bool AskYesNo(const QString& text) override;
    void Critical(const QString& text) override;
    void Information(const QString& text) override;
    void DismissOpen() override;

private:
    int Show(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons);

    QPointer<QWidget> parent_;
    QPointer<QMessageBox> open_;
    QString caption_;
};

} // namespace zorva
