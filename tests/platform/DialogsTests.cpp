/*
 * Exercises the real QtDialogs message boxes by standing in for the user. While the dialog's own
 * modal loop runs, a QTimer checks the top-level widgets every 10 ms. It records the first visible
 * QMessageBox and clicks the chosen standard button. Each test then checks the caption, text, icon
 * and buttons that were captured, along with what the dialog call returned.
 */
#include "platform/QtDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace zorva {
namespace {

struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
};

class QtDialogsTest : public ::testing::Test {
protected:
    // Runs show() and, once its box is up, notes what it shows and presses `press` as the user would.
    template <typename Show>
    BoxSeen Run(QMessageBox::StandardButton press, Show show)
    {
        BoxSeen seen;
        QTimer user;
        // The timer fires inside the modal loop that show() starts, because the box blocks the
        // test until it closes. Stopping the timer at the first box keeps a later timeout from
        // clicking again.
        QObject::connect(&user, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                user.stop();
                seen = {box->windowTitle(), box->text(), box->icon(), {}};
                for (QAbstractButton* button : box->buttons())
                    seen.buttons.append(box->standardButton(button));
                box->button(press)->click();
                return;
            }
        });
        user.start(10);
        show();
        // If no box ever showed, seen keeps its defaults: NoIcon and empty texts.
        return seen;
    }

    QtDialogs dialogs{nullptr, QStringLiteral("Zorvamonitor")};
};

TEST_F(QtDialogsTest, QuestionAnswersWithTheButtonPressed)
{
    for (const auto press : {QMessageBox::Yes, QMessageBox::No}) {
        // answer starts as the opposite of the expected result, so a call that never sets it
        // cannot pass.
        bool answer = press != QMessageBox::Yes;
        const BoxSeen seen = Run(press, [&] { answer = dialogs.AskYesNo("Continue?"); });
        EXPECT_EQ(answer, press == QMessageBox::Yes);
        EXPECT_EQ(seen.caption, "Zorvamonitor");
        EXPECT_EQ(seen.text, "Continue?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons.size(), 2);
    }
}

TEST_F(QtDialogsTest, CriticalAndInformationShowTheirIconAndOk)
{
    const BoxSeen critical = Run(QMessageBox::Ok, [&] { dialogs.Critical("not found"); });
    EXPECT_EQ(critical.icon, QMessageBox::Critical);
    // Ok is the only button on the critical box.
    EXPECT_EQ(critical.buttons, QList{QMessageBox::Ok});

    const BoxSeen information = Run(QMessageBox::Ok, [&] { dialogs.Information("note"); });
    EXPECT_EQ(information.icon, QMessageBox::Information);
    EXPECT_EQ(information.text, "note");
}

TEST_F(QtDialogsTest, DismissingAnOpenQuestionAnswersNo)
{
    // DismissOpen fires from a 50 ms timer while AskYesNo waits in its modal loop. It closes the
    // question and makes it answer No. Called again with nothing open, it does nothing.
    bool answer = true;
    QTimer::singleShot(50, [&] { dialogs.DismissOpen(); });
    answer = dialogs.AskYesNo("Does it kepp working without monitoring?");
    EXPECT_FALSE(answer);
    dialogs.DismissOpen(); // nothing open: no effect
}

} // namespace
} // namespace zorva
