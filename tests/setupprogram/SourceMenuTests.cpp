/*
 * Tests the context menu on a channel row's value and caption labels. A right-click sends a
 * context-menu event; the test then finds the open menu by its object name among the top-level
 * widgets, reads its entries and the checked one, and triggers one. It then checks what the
 * ChannelChooser was told. TwoThermometers serves as the chooser, and the chip's own channels get
 * no menu.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include "setup/SourceMenu.h"
#include "setup/pages/ChannelRows.h"
#include "tests/setupprogram/SetupFixture.h"

namespace zorva::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Two thermometers to choose from, the first shown on Thermo1; remembers each choice.
class TwoThermometers : public ChannelChooser {
public:
    std::vector<SensorChoice> ChoicesFor(Reading channel) override
    {
        asked.push_back(channel);
        // The first sensor is marked as chosen only for Temp1, so for Temp3 neither is marked and
        // the menu checks "none".
        return {{"k10temp-pci-00c3/temp1", "Tctl (k10temp-pci-00c3 temp1): 45.3 °C", channel == Reading::Temp1},
                {"nvme-pci-0100/temp1", "Composite (nvme-pci-0100 temp1): 38.9 °C", false}};
    }
    // Each choice is recorded in order; "none" arrives as an empty sensor string.
    void Choose(Reading channel, const std::string& sensor) override { chosen.emplace_back(channel, sensor); }

    std::vector<Reading> asked;
    std::vector<std::pair<Reading, std::string>> chosen;
};

class SourceMenuTest : public SetupFixture {
protected:
    // Right-clicks the label as a user does and gives the menu it opened.
    QMenu* RightClick(QLabel* label)
    {
        const QPoint at(2, 2);
        // The point (2,2) lies inside the label; the global position is where the menu opens.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &event);
        // The event is delivered synchronously, so a menu that its handler opened is already
        // visible here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == kSourceMenuName && w->isVisible())
                return static_cast<QMenu*>(w);
        return nullptr;
    }

    static QStringList Entries(const QMenu* menu, QString* checked)
    {
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            texts << a->text();
            if (a->isChecked())
                *checked = a->text();
        }
        return texts;
    }

    TwoThermometers chooser;
};

TEST_F(SourceMenuTest, RightClickOnAValueOrItsCaptionOffersEverySensorOfItsKindAndNone)
{
    // Must be set before Started, because Make copies chooser_ into the platform.
    chooser_ = &chooser;
    Started();
    QMenu* menu = RightClick(LabelsOf(c().Rows(), Reading::Temp1).value);
    ASSERT_NE(menu, nullptr);
    QString checked;
    EXPECT_THAT(Entries(menu, &checked), ElementsAre("Tctl (k10temp-pci-00c3 temp1): 45.3 °C",
                                                     "Composite (nvme-pci-0100 temp1): 38.9 °C", "none"));
    EXPECT_EQ(checked, "Tctl (k10temp-pci-00c3 temp1): 45.3 °C");
    // Index 1 counts separators too; here it is the nvme sensor, as the pair expected at the end
    // shows.
    menu->actions()[1]->trigger();
    menu->close();

    // On a caption too; a channel with nothing chosen has "none" checked.
    menu = RightClick(LabelsOf(c().Rows(), Reading::Temp3).caption);
    ASSERT_NE(menu, nullptr);
    Entries(menu, &checked);
    EXPECT_EQ(checked, "none");
    // The last action is "none", which reaches the chooser as "".
    menu->actions().last()->trigger();
    menu->close();

    EXPECT_THAT(chooser.chosen, ElementsAre(Pair(Reading::Temp1, "nvme-pci-0100/temp1"), Pair(Reading::Temp3, "")));
}

TEST_F(SourceMenuTest, TheW83781dsChannelsHaveNoMenu)
{
    Started();
    // A null result means no visible menu with kSourceMenuName opened.
    EXPECT_EQ(RightClick(LabelsOf(c().Rows(), Reading::Fan1).value), nullptr);
}

} // namespace
} // namespace zorva::test
