#pragma once
#include "platform/PresenceProbe.h"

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

} // namespace zorva::testing
