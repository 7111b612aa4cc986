// For screen readers and the keyboard: every control of the window and of its tool windows has
// an accessible name and description, and the More menu, the way into every feature beyond the
// tool bar, opens from the keyboard.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/character_view.h"
#include "app/history_controller.h"
#include "app/history_window.h"
#include "app/overview_controller.h"
#include "app/overview_window.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app_test_support.h"

namespace {

// What a user operates or reads: buttons, lists, the view, the bars and the thumbnails.
bool IsControl(QWidget* Widget) {
    return qobject_cast<QAbstractButton*>(Widget) || qobject_cast<QAbstractItemView*>(Widget) ||
           qobject_cast<TCharacterView*>(Widget) || qobject_cast<TToolBar*>(Widget) ||
           qobject_cast<TStatusPanels*>(Widget) || qobject_cast<TThumbnail*>(Widget);
}

// Every visible control below Root without an accessible name or description, by object name.
QStringList Unnamed(QWidget* Root) {
    QStringList missing;
    int controls = 0;
    for (QWidget* widget : Root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(Root) || !IsControl(widget))
            continue;
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            missing << widget->objectName() + QStringLiteral(" (no name)");
        else if (accessible->text(QAccessible::Description).trimmed().isEmpty())
            missing << widget->objectName() + QStringLiteral(" (no description)");
    }
    if (controls == 0)
        missing << QStringLiteral("no control at all below ") + Root->objectName();
    return missing;
}

}  // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasANameAndADescription() {
        QTemporaryDir dir;
        TWindow window = OpenWindowWith(dir.filePath(QStringLiteral("named.smc")), MakeTable({}));
        TForm1& form = *window.Form;
        QCOMPARE(Unnamed(&form), QStringList());
        QWidget* history = form.Features().History->Show();
        QVERIFY(QTest::qWaitForWindowExposed(history));
        QCOMPARE(Unnamed(history), QStringList());
        QVERIFY(!history->windowTitle().isEmpty());
        form.Features().Overview->Show();
        QWidget* overview = form.Features().Overview->Window();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QCOMPARE(Unnamed(overview), QStringList());
        QVERIFY(!overview->windowTitle().isEmpty());
    }

    // The tool buttons show icons only: their names are the commands' words.
    void toolButtonsAreNamedByTheirCommands() {
        TWindow window = ShowWindow();
        TToolBar* bar = window.Form->findChild<TToolBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->tbOpenFile->accessibleName(), QStringLiteral("Open ROM File..."));
        QCOMPARE(bar->tbShiftUp->accessibleName(), QStringLiteral("Shift Up"));
        QCOMPARE(bar->tbShiftUp->accessibleDescription(), QStringLiteral("Shift Up (Shift+Up)"));
        QCOMPARE(bar->tbMore->accessibleName(), QStringLiteral("More"));
    }

    void alt_MOpensTheMoreMenu() {
        TWindow window = ShowWindow();
        TForm1& form = *window.Form;
        QMenu* more = form.findChild<QToolButton*>(QStringLiteral("tbMore"))->menu();
        QVERIFY(more);
        bool shown = false;
        QTimer::singleShot(0, more, [&] {
            shown = more->isVisible();
            more->close();
        });
        QTest::keyClick(&form, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(shown);
    }
};

QTEST_MAIN(TAccessibilityTest)
#include "accessibility_test.moc"
