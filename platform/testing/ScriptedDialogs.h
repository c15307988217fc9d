#pragma once
#include "platform/Dialogs.h"

#include <QList>
#include <deque>

namespace zorva::testing {

// Message boxes that record what they were asked to show and answer questions from a queue.
class ScriptedDialogs : public Dialogs {
public:
    enum Kind { Question, CriticalBox, InformationBox };
    struct Shown {
        Kind kind;
        QString text;
        bool operator==(const Shown&) const = default;
    };

    bool AskYesNo(const QString& text) override
    {
        shown.append({Question, text});
        if (answers.empty())
            return unscriptedAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Critical(const QString& text) override { shown.append({CriticalBox, text}); }
    void Information(const QString& text) override { shown.append({InformationBox, text}); }
    void DismissOpen() override { ++dismissals; }

    std::deque<bool> answers;     // answers to the next questions, Yes = true
    bool unscriptedAnswer = true; // the answer once the queue is empty
    QList<Shown> shown;           // every box, in order
    int dismissals = 0;           // DismissOpen calls
};

} // namespace zorva::testing
