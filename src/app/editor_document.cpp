#include "app/editor_document.h"

#include <QFileInfo>
#include <algorithm>

#include "app/file_names.h"
#include "model/editing_session.h"
#include "rom/backup_file.h"
#include "rom/crc32.h"
#include "rom/file_io.h"
#include "rom/snes_checksum.h"

TEditorDocument::TBatch::TBatch(TEditorDocument& Document) : FDocument(Document) {
    ++FDocument.FDepth;
}

TEditorDocument::TBatch::~TBatch() {
    if (--FDocument.FDepth == 0)
        FDocument.Flush();
}

TEditorDocument::TEditorDocument(QObject* Parent) : QObject(Parent) {
    // The image buffer's modification check needs the CRC table.
    BuildCRC32Table();
    FSession = std::make_unique<TEditingSession>(*this);
}

TEditorDocument::~TEditorDocument() = default;

bool TEditorDocument::HasImage() const {
    return FSession->HasImage();
}

bool TEditorDocument::IsModified() const {
    return FSession->IsModified();
}

QString TEditorDocument::FilePath() const {
    return FSession->HasImage() ? QString::fromStdString(FSession->RomFileName()) : QString();
}

bool TEditorDocument::Open(std::vector<uint8_t> Bytes, const QString& Path) {
    {
        const TBatch batch(*this);
        if (!FSession->OpenImage(std::move(Bytes), Path.toStdString()))
            return false;
    }
    emit FileOpened(Path);
    NoteModified();
    return true;
}

TEditorDocument::TSaveResult TEditorDocument::Save(const QString& Path) {
    TSaveResult result;
    const std::string key = LocalPath(QFileInfo(Path).absoluteFilePath());
    if (FSaveOptions.Backup &&
        std::find(FBackedUp.begin(), FBackedUp.end(), key) == FBackedUp.end()) {
        if (!KeepBackupOf(LocalPath(Path), TReadSource::RegularFile, result.Reason)) {
            result.BackupFailed = true;
            return result;
        }
        FBackedUp.push_back(key);
    }
    if (!SaveFileAtomically(LocalPath(Path), BytesToSave(), result.Reason))
        return result;
    result.Saved = true;
    FSession->MarkSaved(Path.toStdString());
    emit FileSaved(Path);
    NoteModified();
    return result;
}

std::vector<uint8_t> TEditorDocument::BytesToSave() const {
    // A copy: the image in the window, and so Undo, stays as edited.
    std::vector<uint8_t> bytes = FSession->Rom().Bytes();
    if (FSaveOptions.FixChecksum) {
        std::vector<uint8_t> fixed = bytes;
        if (FixSnesChecksum(fixed, FSession->HasCopierHeader()))
            return fixed;
    }
    return bytes;
}

void TEditorDocument::DiscardChanges() {
    emit ChangesDiscarded();
}

void TEditorDocument::Close() {
    emit Closing();
}

void TEditorDocument::ShowCharacter(int N) {
    if (N >= 0 && N < CharacterCount)
        emit CharacterShown(N);
}

void TEditorDocument::DrawCharacter(int N) {
    if (N >= 0 && N < CharacterCount)
        emit CharacterDrawn(N);
}

void TEditorDocument::ShowMessage(const std::string& Text) {
    QString text = QString::fromStdString(Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    emit Message(text);
}

void TEditorDocument::UpdateButtonsState() {
    FHistoryMoved = true;
    // A command of the session run outside Edit (a test, a benchmark) is told at once.
    if (FDepth == 0)
        Flush();
}

uint32_t TEditorDocument::PixelAt(int X, int Y) const {
    return FPixelSource ? FPixelSource(X, Y) : 0xFFFFFFFFu;
}

void TEditorDocument::Flush() {
    if (!FHistoryMoved)
        return;
    FHistoryMoved = false;
    emit HistoryMoved();
    NoteModified();
}

void TEditorDocument::NoteModified() {
    const bool modified = FSession->IsModified();
    if (modified == FModified)
        return;
    FModified = modified;
    emit ModifiedChanged(modified);
}
