#pragma once
#include "platform/PresenceMark.h"
#include "platform/PresenceProbe.h"

#include <functional>

#include <QHash>
#include <QSet>
#include <QStringList>

namespace zorva::testing {

// Presence set by the test. A title can be made to go away after a number of looks, for the
// start-up waits.
class FakePresence : public PresenceProbe {
public:
    void SetPresent(const QString& title, bool present)
    {
        goneAfter_.remove(title);
        if (present)
            present_.insert(title);
        else
            present_.remove(title);
    }

    // Present for the next `looks` probes of the title, absent from then on.
    void GoAwayAfter(const QString& title, int looks)
    {
        present_.insert(title);
        goneAfter_[title] = looks;
    }

    bool IsPresent(const QString& title) override
    {
        probes.append(title);
        auto countdown = goneAfter_.find(title);
        if (countdown != goneAfter_.end() && (*countdown)-- <= 0) {
            goneAfter_.erase(countdown);
            present_.remove(title);
        }
        return present_.contains(title);
    }

    QStringList probes; // every title asked about, in order

private:
    QSet<QString> present_;
    QHash<QString, int> goneAfter_;
};

// A mark that makes its title present in a FakePresence, as the real mark does for every probe.
// onMark runs as the mark is taken, for a test in which the other program starts at that moment.
class FakePresenceMark : public PresenceMark {
public:
    FakePresenceMark(FakePresence& presence, const QString& title) : presence_(presence), title_(title) {}
    bool Mark() override
    {
        presence_.SetPresent(title_, true);
        if (onMark)
            onMark();
        return true;
    }
    void Unmark() override { presence_.SetPresent(title_, false); }
    QString Error() const override { return {}; }

    std::function<void()> onMark;

private:
    FakePresence& presence_;
    QString title_;
};

} // namespace zorva::testing
