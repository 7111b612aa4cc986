/*
 * Puts the program's questions to the user through Qt's message boxes and file dialogs. Each one
 * runs modally and blocks until it is answered. A cancelled file dialog gives an empty result, the
 * save question gives Cancel and the shape questions give an empty optional, so callers must check
 * before they go on. The ROM questions share one helper, while patches, exports and reference
 * pictures set up dialogs of their own. Only the last rotation and scale are kept between calls.
 */
#include "app/user_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>

#include "app/shape_dialogs.h"
#include "render/picture_files.h"

namespace {
const QString RomSuffix = QStringLiteral("smc");

// Runs one file dialog for a ROM and returns the chosen path, or an empty string when cancelled.
// An empty Folder leaves the starting folder to the dialog.
QString RunFileDialog(QWidget* Parent, QFileDialog::AcceptMode Mode, const QString& Folder,
                      const QString& Title = {}) {
    QFileDialog dialog(Parent, Title);
    if (!Folder.isEmpty())
        dialog.setDirectory(Folder);
    dialog.setAcceptMode(Mode);
    // Opening needs a file that exists, while saving must also accept a new name.
    dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(RomFileFilters());
    dialog.setDefaultSuffix(RomSuffix);
    // The list is checked as well as the result, because constFirst() must not be called on an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// These texts are both offered as filters and compared with the one selected in ExportFileName, so
// the two uses must share the same strings.
const QString PngFilter = QStringLiteral("PNG Image (*.png)");
const QString SvgFilter = QStringLiteral("SVG Drawing (*.svg)");

// Takes the title from the top-level window around Parent, so any child widget will do; a null
// Parent gives an empty title.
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

// A dialog starts on the first filter, so .sfc files stay out of the list until the user picks a
// wider one.
QStringList RomFileFilters() {
    return {QStringLiteral("SNES ROM Files (*.smc)"),
            QStringLiteral("SNES ROM Files (*.smc *.sfc)"), QStringLiteral("All Files (*)")};
}

TUserDialogs::TSaveChoice TQtUserDialogs::AskSaveChanges(QWidget* Parent) {
    // Without a file name the box shows the bare question.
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
    // Escape and closing the box both count as its Cancel button, so only a plain Save or Discard
    // leads to anything but Cancel.
    switch (box.exec()) {
        case QMessageBox::Save:
            return TSaveChoice::Save;
        case QMessageBox::Discard:
            return TSaveChoice::Discard;
        default:
            return TSaveChoice::Cancel;
    }
}

QString TQtUserDialogs::OriginalImageFileName(QWidget* Parent) {
    // The same dialog as for opening a ROM; only the title tells the user which file is wanted.
    return RunFileDialog(Parent, QFileDialog::AcceptOpen, FStartFolder,
                         QStringLiteral("Original Image"));
}

QString TQtUserDialogs::PatchFileName(QWidget* Parent) {
    const QString bps = QStringLiteral("BPS Patches (*.bps)");
    const QString ips = QStringLiteral("IPS Patches (*.ips)");
    QFileDialog dialog(Parent, QStringLiteral("Create Patch"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({bps, ips});
    // Has to match the first filter, since filterSelected is emitted only once the user picks a
    // filter.
    dialog.setDefaultSuffix(QStringLiteral("bps"));
    // A name typed without an extension gets the one of the chosen format.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, ips](const QString& F) {
            // The signal carries the whole filter text, not the suffix, so it is compared with the
            // very string offered above.
            dialog.setDefaultSuffix(F == ips ? QStringLiteral("ips") : QStringLiteral("bps"));
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Asks for a file and, for a PNG, then for a scale. Cancelling the second question drops the file
// chosen in the first, so the caller never gets a half-answered choice.
TUserDialogs::TExportChoice TQtUserDialogs::ExportFileName(QWidget* Parent, const QString& Title) {
    QFileDialog dialog(Parent, Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({PngFilter, SvgFilter});
    // As with patches, the first suffix belongs to the first filter and follows the selection from
    // then on.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& F) {
        dialog.setDefaultSuffix(F == SvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Scale 1 stays for anything that is not a PNG. The format is judged from the finished path,
    // default suffix included, and not from the filter selected.
    TExportChoice choice{dialog.selectedFiles().constFirst(), 1};
    // A drawing has no pixels to enlarge: only a PNG asks for the scale.
    if (PictureFormatOfPath(choice.Path) == TPictureFormat::Png) {
        bool ok = false;
        choice.Scale = QInputDialog::getInt(Parent, Title,
                                            QStringLiteral("Scale (1 to %1):").arg(MaxPictureScale),
                                            1, 1, MaxPictureScale, 1, &ok);
        // A cancel also leaves a number in Scale, so the flag has to be checked.
        if (!ok)
            return {};
    }
    return choice;
}

std::optional<int> TQtUserDialogs::AskRotation(QWidget* Parent) {
    const std::optional<int> degrees = RotationDialog(Parent, FLastRotation);
    // Only an accepted angle is remembered: after 90 is accepted and 45 cancelled, the next dialog
    // opens on 90 again.
    if (degrees)
        FLastRotation = *degrees;
    return degrees;
}

std::optional<TShapeDialogs::TScaleChoice> TQtUserDialogs::AskScale(QWidget* Parent) {
    const std::optional<TScaleChoice> choice = ScaleDialog(Parent, FLastScale);
    // Both percentages are kept together, so after 200 and 50 the next dialog opens on that pair,
    // unlinked because they differ.
    if (choice)
        FLastScale = *choice;
    return choice;
}

QString TQtUserDialogs::ReferencePictureFileName(QWidget* Parent) {
    QStringList patterns;
    // The patterns come from the formats Qt can read at run time, image plugins included: png and
    // jpg alone would give "Pictures (*.png *.jpg)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    QFileDialog dialog(Parent, QStringLiteral("Reference Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The second filter lets the user reach a picture whose suffix is unusual or missing, so the
    // returned file is not certain to be a readable picture.
    dialog.setNameFilters({QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))),
                           QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
