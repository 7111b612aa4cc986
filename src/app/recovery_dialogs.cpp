/*
 * Turns the recovery questions into modal Qt message boxes and maps the pressed button to the
 * answer the caller expects. Each box takes its title from the parent's window and its text
 * ready-made. The boxes for stale and damaged recovery files, and the one about replacing a
 * changed file, default to the choice that leaves the disk as it is.
 */
#include <QMessageBox>
#include <QPushButton>

#include "app/user_dialogs.h"

// The questions about recovered unsaved changes and a file changed on disk, as real message
// boxes.

namespace {
QString Caption(QWidget* Parent) {
    return Parent ? Parent->window()->windowTitle() : QString();
}
}  // namespace

TUserDialogs::TRestoreChoice TQtUserDialogs::AskRestore(QWidget* Parent, const QString& Text) {
    QMessageBox box(QMessageBox::Question, Caption(Parent), Text, QMessageBox::NoButton, Parent);
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    // The value of exec is opaque for custom buttons, so the answer is found by comparing
    // clickedButton with the pointers kept above.
    if (box.clickedButton() == restore)
        return TRestoreChoice::Restore;
    if (box.clickedButton() == discard)
        return TRestoreChoice::Discard;
    return TRestoreChoice::Later;
}

TUserDialogs::TStaleChoice TQtUserDialogs::AskStaleRecovery(QWidget* Parent, const QString& Text) {
    QMessageBox box(QMessageBox::Warning, Caption(Parent), Text, QMessageBox::NoButton, Parent);
    QPushButton* keep = box.addButton(QStringLiteral("Keep for Later"), QMessageBox::RejectRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keep);
    box.exec();
    // The keep button has the reject role, so Escape presses it. Anything but Discard keeps the
    // file.
    return box.clickedButton() == discard ? TStaleChoice::Discard : TStaleChoice::KeepForLater;
}

bool TQtUserDialogs::AskDeleteDamagedRecovery(QWidget* Parent, const QString& Text) {
    QMessageBox box(QMessageBox::Warning, Caption(Parent), Text, QMessageBox::NoButton, Parent);
    QPushButton* keep = box.addButton(QStringLiteral("Keep Them"), QMessageBox::RejectRole);
    QPushButton* remove =
        box.addButton(QStringLiteral("Delete Them"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keep);
    box.exec();
    return box.clickedButton() == remove;
}

bool TQtUserDialogs::AskReplaceChangedFile(QWidget* Parent, const QString& Text) {
    // No is the default button, so pressing Enter does not replace the file.
    return QMessageBox::question(Parent, Caption(Parent), Text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}
