#include <QtTest>

class SupportPagesTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(SupportPagesTest)
#include "SupportPagesTest.moc"
