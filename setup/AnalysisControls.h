#pragma once
#include <QObject>
#include <QString>

#include "setup/SetupContext.h"
#include "texts/FixedTexts.h"

namespace zorva {

class Dialogs;

inline const QString kExplanation = QString::fromUtf8(texts::kGraphExplanation);

// Each spread label Szor1..Szor3 is enabled exactly while the graph switch and its fan's alarm
// switch are both on.
void EnableSpreadLabels(const SetupContext& context);

// The bearing analysis controls: the graph switch Grap, the graph's Torles and Jelm, and Tnull,
// which resets the temperature extremes. Their effect shows at the next tick.
class AnalysisControls : public QObject {
    Q_OBJECT
public:
    AnalysisControls(SetupContext context, Dialogs& dialogs);

private:
    void GraphSwitched(bool on);
    void ClearGraph();
    void ClearExtremes();

    SetupContext context_;
    Dialogs& dialogs_;
};

} // namespace zorva
