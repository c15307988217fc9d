/*
 * Shows every box modally through one helper that records the box while it runs, so DismissOpen
 * can end it from outside its nested event loop.
 */
#include "platform/QtDialogs.h"

namespace zorva {

QtDialogs::QtDialogs(QWidget* parent, QString caption) : parent_(parent), caption_(std::move(caption)) {}

int QtDialogs::Show(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption_, text, buttons, parent_);
    if (buttons & QMessageBox::Yes)
        box.setDefaultButton(QMessageBox::Yes);
    // Cleared once exec returns. A box ended by DismissOpen returns No, so AskYesNo then gives
    // false.
    open_ = &box;
    const int answer = box.exec();
    open_ = nullptr;
    return answer;
}

bool QtDialogs::AskYesNo(const QString& text)
{
    return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::Critical(const QString& text) { Show(QMessageBox::Critical, text, QMessageBox::Ok); }

void QtDialogs::Information(const QString& text) { Show(QMessageBox::Information, text, QMessageBox::Ok); }

void QtDialogs::DismissOpen()
{
    if (open_)
        open_->done(QMessageBox::No);
}

} // namespace zorva
