#include "app/recovery.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <string>

#include "app/editor_document.h"
#include "app/file_controller.h"
#include "model/editing_session.h"
#include "rom/file_io.h"

namespace {
const QString Suffix = QStringLiteral(".pcrecovery");

std::string Local(const QString& Path) {
    return QFile::encodeName(Path).toStdString();
}

QString FromLocal(const std::string& Path) {
    return QFile::decodeName(QByteArray::fromStdString(Path));
}

QString DateText(int64_t Seconds) {
    return QDateTime::fromSecsSinceEpoch(Seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}
}  // namespace

TRecoveryKeeper::TRecoveryKeeper(QWidget* Window, QMenu* More, TEditorDocument& Document,
                                 TRecoveryDialogs& Dialogs, TFileController& Files)
    : QObject(Window), FWindow(Window), FDocument(Document), FDialogs(Dialogs), FFiles(Files) {
    FTimer.setSingleShot(true);
    FTimer.setInterval(DebounceMs);
    connect(&FTimer, &QTimer::timeout, this, &TRecoveryKeeper::WriteNow);
    connect(&Document, &TEditorDocument::HistoryMoved, this, &TRecoveryKeeper::Touch);
    connect(&Document, &TEditorDocument::FileOpened, this, &TRecoveryKeeper::ImageOpened);
    connect(&Document, &TEditorDocument::FileSaved, this, &TRecoveryKeeper::ImageSaved);
    connect(&Document, &TEditorDocument::ChangesDiscarded, this, &TRecoveryKeeper::Discard);
    connect(&Document, &TEditorDocument::AboutToClose, this, &TRecoveryKeeper::Closing);
    QMenu* menu = More->addMenu(QStringLiteral("Recover Unsaved Changes"));
    menu->setObjectName(QStringLiteral("RecoverMenu"));
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
}

QString TRecoveryKeeper::Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

QString TRecoveryKeeper::FileFor(const QString& ImagePath, uint32_t ImageCrc32) {
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(ImagePath), QCryptographicHash::Sha1).toHex();
    return Folder() + QLatin1Char('/') + QString::fromLatin1(hash.left(16)) + QLatin1Char('-') +
           QStringLiteral("%1").arg(ImageCrc32, 8, 16, QLatin1Char('0')) + Suffix;
}

QString TRecoveryKeeper::ImagePath() const {
    return QFileInfo(QString::fromStdString(FDocument.Session().RomFileName())).absoluteFilePath();
}

void TRecoveryKeeper::Touch() {
    if (FDocument.Session().HasImage())
        FTimer.start();
}

void TRecoveryKeeper::WriteNow() {
    FTimer.stop();
    TEditingSession& session = FDocument.Session();
    if (!session.HasImage())
        return;
    if (!session.IsModified()) {
        Forget();
        return;
    }
    TRecoveryRecord record;
    record.ImagePath = Local(ImagePath());
    record.ImageSize = FBaseSize;
    record.ImageCrc32 = FBaseCrc;
    record.RegionOffset = static_cast<uint32_t>(session.CharacterRegionOffset());
    record.WrittenAt = QDateTime::currentSecsSinceEpoch();
    record.Region = session.CurrentRegion();
    const QString file = FileFor(ImagePath(), FBaseCrc);
    std::string reason;
    if (!QDir().mkpath(Folder()) ||
        !SaveFileAtomically(Local(file), EncodeRecovery(record), reason)) {
        // Not worth a box after every edit; the edits themselves are unharmed.
        qWarning("cannot write the recovery file %s: %s", qPrintable(file), reason.c_str());
        return;
    }
    if (!FWritten.isEmpty() && FWritten != file)
        QFile::remove(FWritten);
    FWritten = file;
}

void TRecoveryKeeper::Forget() {
    FTimer.stop();
    if (!FWritten.isEmpty())
        QFile::remove(FWritten);
    FWritten.clear();
}

void TRecoveryKeeper::ImageOpened() {
    // The previous image's recovery file stays unless the user saved or discarded it.
    FTimer.stop();
    FWritten.clear();
    const std::vector<uint8_t>& bytes = FDocument.Session().Rom().Bytes();
    FBaseSize = bytes.size();
    FBaseCrc = Crc32Of(bytes.data(), bytes.size());
    Offer();
}

void TRecoveryKeeper::ImageSaved() {
    Forget();
    const std::vector<uint8_t>& bytes = FDocument.Session().Rom().Bytes();
    FBaseSize = bytes.size();
    FBaseCrc = Crc32Of(bytes.data(), bytes.size());
}

void TRecoveryKeeper::Discard() {
    Forget();
}

void TRecoveryKeeper::Closing() {
    FTimer.stop();
    if (!FDocument.Session().IsModified())
        Forget();
}

std::vector<TRecoveryKeeper::TFound> TRecoveryKeeper::Scan(QStringList* Damaged) {
    std::vector<TFound> found;
    const QFileInfoList files =
        QDir(Folder()).entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        std::vector<uint8_t> bytes;
        std::string reason;
        TRecoveryRecord record;
        const std::string path = Local(info.absoluteFilePath());
        if (ReadFileBytes(path, bytes, reason, TReadSource::RegularFile, MaxRecoveryFileSize) &&
            DecodeRecovery(bytes, record, reason))
            found.push_back({info.absoluteFilePath(), std::move(record)});
        else if (Damaged)
            *Damaged << QDir::toNativeSeparators(info.absoluteFilePath()) + QStringLiteral("\n") +
                            QString::fromStdString(reason);
    }
    return found;
}

void TRecoveryKeeper::ReportDamaged(const QStringList& Damaged) {
    for (const QString& text : Damaged) {
        const QString file = text.section(QLatin1Char('\n'), 0, 0);
        if (FReported.contains(file))
            continue;
        FReported.insert(file);
        FDialogs.ShowMessage(FWindow,
                             QStringLiteral("A recovery file was ignored because it is damaged "
                                            "or not one of this editor's:\n%1")
                                 .arg(text));
    }
}

void TRecoveryKeeper::Offer() {
    QStringList damaged;
    const std::vector<TFound> found = Scan(&damaged);
    ReportDamaged(damaged);
    TEditingSession& session = FDocument.Session();
    const QString image = ImagePath();
    const QString name = QFileInfo(image).fileName();
    for (const TFound& f : found) {
        if (FromLocal(f.Record.ImagePath) != image)
            continue;
        const QString date = DateText(f.Record.WrittenAt);
        const bool same =
            f.Record.ImageSize == FBaseSize && f.Record.ImageCrc32 == FBaseCrc &&
            f.Record.RegionOffset == static_cast<uint32_t>(session.CharacterRegionOffset());
        if (!same) {
            // Never applied to other bytes than those the edits were made on.
            const QString text =
                QStringLiteral(
                    "Unsaved changes to %1 from %2 were recovered, but the file has "
                    "changed on disk since, so they cannot be applied to it.\n"
                    "Keep them for later, or discard them?")
                    .arg(name, date);
            if (FDialogs.AskStaleRecovery(FWindow, text) == TRecoveryDialogs::TStaleChoice::Discard)
                QFile::remove(f.File);
            continue;
        }
        const QString text =
            QStringLiteral("Unsaved changes to %1 from %2 were recovered. Restore them?")
                .arg(name, date);
        switch (FDialogs.AskRestore(FWindow, text)) {
            case TRecoveryDialogs::TRestoreChoice::Restore:
                if (FDocument.Edit([&f](TEditingSession& S) {
                        return S.RestoreRegion(f.Record.Region, RestoreLabel);
                    })) {
                    // The restored edits are this window's unsaved edits now.
                    FWritten = f.File;
                    Touch();
                    return;
                }
                break;
            case TRecoveryDialogs::TRestoreChoice::Discard:
                QFile::remove(f.File);
                break;
            case TRecoveryDialogs::TRestoreChoice::Later:
                break;
        }
    }
}

void TRecoveryKeeper::FillMenu(QMenu* Menu) {
    Menu->clear();
    const QString current = FDocument.Session().HasImage() ? ImagePath() : QString();
    for (const TFound& f : Scan()) {
        const QString path = FromLocal(f.Record.ImagePath);
        if (path == current)
            continue;
        QAction* action = Menu->addAction(QStringLiteral("%1 (%2)").arg(
            QDir::toNativeSeparators(path), DateText(f.Record.WrittenAt)));
        connect(action, &QAction::triggered, this,
                [this, path] { FFiles.OpenFileAskingFirst(path); });
    }
    if (Menu->isEmpty())
        Menu->addAction(QStringLiteral("No Unsaved Changes Recovered"))->setEnabled(false);
}
