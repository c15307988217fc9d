#pragma once
#include <QString>

namespace zorva {

// The program's modal message boxes.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    virtual void Critical(const QString& text) = 0;
    virtual void Information(const QString& text) = 0;
    // Closes a box that is waiting for an answer (a question then counts as No), for a program
    // told to end from outside while nobody may be there to answer.
    virtual void DismissOpen() {}
};

} // namespace zorva
