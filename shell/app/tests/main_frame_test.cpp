#include "shell/app/main_frame.h"

#include <QMdiArea>
#include <QtTest>

class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsWorkspaceAndCloses()
    {
        vlm::MainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.workspace() != nullptr);
        QCOMPARE(frame.centralWidget(), frame.workspace());
        QVERIFY(frame.windowTitle().startsWith(QStringLiteral("Control de Almacén")));
        QVERIFY(frame.close());
        QVERIFY(!frame.isVisible());
    }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
