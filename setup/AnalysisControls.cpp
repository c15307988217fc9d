#include "setup/AnalysisControls.h"

#include <QCheckBox>
#include <QPushButton>

#include "monitor/MonitorDisplay.h"
#include "platform/Dialogs.h"
#include "setup/AnalView.h"
#include "setup/ClickableLabel.h"

namespace zorva {

void EnableSpreadLabels(const SetupContext& context)
{
    const FokepControls& c = context.c;
    QLabel* const spreads[] = {c.Szor1, c.Szor2, c.Szor3};
    for (std::size_t i = 0; i < 3; ++i)
        spreads[i]->setEnabled(context.state.graphOn && context.state.chip.fanAlarm[i]);
}

AnalysisControls::AnalysisControls(SetupContext context, Dialogs& dialogs) : context_(context), dialogs_(dialogs)
{
    const FokepControls& c = context_.c;
    connect(c.Grap, &QCheckBox::toggled, this, &AnalysisControls::GraphSwitched);
    connect(c.Torles, &QPushButton::clicked, this, &AnalysisControls::ClearGraph);
    connect(c.Jelm, &QPushButton::clicked, this, [this] { dialogs_.Information(kExplanation); });
    connect(c.Tnull, &QPushButton::clicked, this, &AnalysisControls::ClearExtremes);
}

void AnalysisControls::GraphSwitched(bool on)
{
    context_.state.graphOn = on;
    EnableSpreadLabels(context_);
}

void AnalysisControls::ClearGraph()
{
    const FokepControls& c = context_.c;
    context_.state.graph.Clear();
    context_.state.fanSpread.Reset();
    for (QLabel* spread : {c.Szor1, c.Szor2, c.Szor3})
        spread->setText(kNoSpreadText);
    c.Anal->update();
}

void AnalysisControls::ClearExtremes()
{
    // The labels keep their texts until the next tick writes them.
    context_.state.extremes = TemperatureExtremes{};
}

} // namespace zorva
