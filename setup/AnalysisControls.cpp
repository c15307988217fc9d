/*
 * Connects the graph switch, the graph's clear and explanation buttons and the extremes reset to
 * the shared setup state. Each handler only changes state or labels. Each spread label's enabled
 * state follows graphOn together with its fan's alarm flag.
 */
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
    // fanAlarm is indexed by fan row, so it needs at least as many entries as there are rows.
    const auto& fans = context.window.Rows().fans;
    for (std::size_t i = 0; i < fans.size(); ++i)
        fans[i].spread->setEnabled(context.state.graphOn && context.state.chip.fanAlarm[i]);
}

AnalysisControls::AnalysisControls(SetupContext context, Dialogs& dialogs) : context_(context), dialogs_(dialogs)
{
    const GeneralPage& general = context_.window.General();
    const AnalysisPage& analysis = context_.window.Analysis();
    connect(general.Grap, &QCheckBox::toggled, this, &AnalysisControls::GraphSwitched);
    connect(analysis.Torles, &QPushButton::clicked, this, &AnalysisControls::ClearGraph);
    connect(analysis.Jelm, &QPushButton::clicked, this, [this] { dialogs_.Information(kExplanation); });
    connect(general.Tnull, &QPushButton::clicked, this, &AnalysisControls::ClearExtremes);
}

void AnalysisControls::GraphSwitched(bool on)
{
    context_.state.graphOn = on;
    EnableSpreadLabels(context_);
}

// Empties the graph and the spread statistics together, resets every spread label, then asks Anal
// to repaint now rather than waiting for the next tick.
void AnalysisControls::ClearGraph()
{
    context_.state.graph.Clear();
    context_.state.fanSpread.Reset();
    for (const FanRow& fan : context_.window.Rows().fans)
        fan.spread->setText(kNoSpreadText);
    context_.window.Analysis().Anal->update();
}

void AnalysisControls::ClearExtremes()
{
    // The labels keep their texts until the next tick writes them.
    context_.state.extremes = TemperatureExtremes{};
}

} // namespace zorva
