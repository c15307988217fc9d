#include "platform/QtDialogs.h"

#include <QMessageBox>

namespace zorva {

QtDialogs::QtDialogs(QWidget* parent, QString caption) : parent_(parent), caption_(std::move(caption)) {}

bool QtDialogs::AskYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption_, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Critical(const QString& text)
{
    QMessageBox(QMessageBox::Critical, caption_, text, QMessageBox::Ok, parent_).exec();
}

void QtDialogs::Information(const QString& text)
{
    QMessageBox(QMessageBox::Information, caption_, text, QMessageBox::Ok, parent_).exec();
}

} // namespace zorva
