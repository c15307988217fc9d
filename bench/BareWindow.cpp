// The yardstick for the programs' memory: a bare Qt Widgets window of the Setup program's size and
// kind (6 tabs, 20 labels, a 1 s timer that rewrites them), nothing else.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTabWidget tabs;
    QList<QLabel*> labels;
    for (int tab = 0; tab < 6; ++tab) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        for (int i = 0; i < (tab < 2 ? 4 : 3); ++i) {
            labels << new QLabel(QStringLiteral("label"));
            layout->addWidget(labels.back());
        }
        tabs.addTab(page, QStringLiteral("Tab %1").arg(tab));
    }
    int tick = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++tick;
        for (QLabel* label : labels)
            label->setText(QString::number(tick));
    });
    timer.start(1000);
    tabs.resize(720, 400);
    tabs.show();
    return app.exec();
}
