#pragma once
#include <string>

#include <QWidget>

namespace zorva {

// A control of a setting the chip does not take is disabled, its tooltip saying why.
inline void EnableWhereTaken(QWidget* control, const std::string& whyNot)
{
    control->setEnabled(whyNot.empty());
    control->setToolTip(QString::fromStdString(whyNot));
}

} // namespace zorva
