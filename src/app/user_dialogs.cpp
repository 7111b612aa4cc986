#include "app/user_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {
const QString RomSuffix = QStringLiteral("smc");

QString RunFileDialog(QWidget* Parent, QFileDialog::AcceptMode Mode, const QString& Folder) {
    QFileDialog dialog(Parent);
    if (!Folder.isEmpty())
        dialog.setDirectory(Folder);
    dialog.setAcceptMode(Mode);
    dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(RomFileFilters());
    dialog.setDefaultSuffix(RomSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString Caption(QWidget* Parent) {
    return Parent ? Parent->window()->windowTitle() : QString();
}
}  // namespace

void TQtUserDialogs::ShowMessage(QWidget* Parent, const QString& Text) {
    QMessageBox box(QMessageBox::NoIcon, Caption(Parent), Text, QMessageBox::Ok, Parent);
    box.exec();
}

void TQtUserDialogs::ShowError(QWidget* Parent, const QString& Text) {
    QMessageBox box(QMessageBox::Critical, Caption(Parent), Text, QMessageBox::Ok, Parent);
    box.exec();
}

QString TQtUserDialogs::OpenFileName(QWidget* Parent) {
    return RunFileDialog(Parent, QFileDialog::AcceptOpen, FStartFolder);
}

QString TQtUserDialogs::SaveFileName(QWidget* Parent) {
    return RunFileDialog(Parent, QFileDialog::AcceptSave, FStartFolder);
}

QStringList RomFileFilters() {
    return {QStringLiteral("SNES ROM Files (*.smc)"),
            QStringLiteral("SNES ROM Files (*.smc *.sfc)"), QStringLiteral("All Files (*)")};
}

TUserDialogs::TSaveChoice TQtUserDialogs::AskSaveChanges(QWidget* Parent) {
    return AskSaveChangesTo(Parent, {});
}

TUserDialogs::TSaveChoice TQtUserDialogs::AskSaveChangesTo(QWidget* Parent,
                                                           const QString& FileName) {
    QMessageBox box(QMessageBox::Question, Caption(Parent), QStringLiteral("Save changes?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
    // The question itself stays as it always was; the file it is about is named below it.
    if (!FileName.isEmpty())
        box.setInformativeText(QDir::toNativeSeparators(FileName));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return TSaveChoice::Save;
        case QMessageBox::Discard:
            return TSaveChoice::Discard;
        default:
            return TSaveChoice::Cancel;
    }
}
