#include "app/main_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "app/character_view.h"
#include "app/editor_font.h"
#include "app/overview_window.h"
#include "app/recovery.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "app/vertex_marker.h"
#include "model/editing_session.h"
#include "model/status_texts.h"
#include "render/character_renderer.h"
#include "rom/crc32.h"

TForm1::TForm1(std::unique_ptr<TUserDialogs> Dialogs, QWidget* Parent)
    : QWidget(Parent), FDialogs(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brontel Polygonal Character Editor"));
    setFont(EditorFont());
    setFixedSize(ClientWidth, ClientHeight);
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
    // The session calls back into the view, so it comes after the controls; its image
    // buffer's modification check needs the CRC table.
    BuildCRC32Table();
    FSession = std::make_unique<TEditingSession>(*this);
    ApplySavedZoom();
    setAcceptDrops(true);
    // Key preview: arrow keys reach the session before the focused control.
    qApp->installEventFilter(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    if (FCursorOverridden)
        QApplication::restoreOverrideCursor();
}

void TForm1::ShowCharacter(int N) {
    if (N < 0 || N >= CharacterCount)
        return;
    const TCharacter& character = FSession->Characters()[static_cast<size_t>(N)];
    stat2->SetText(1, QString::fromStdString(CharacterIndexText(N)));
    stat2->SetText(0, QString::fromStdString(CharacterAddressText(character.Address)));
    RebuildMarkers();
    DrawCharacter(N);
}

void TForm1::DrawCharacter(int N) {
    if (N < 0 || N >= CharacterCount)
        return;
    DrawCharacterImage(img1->Layer(), FSession->Characters()[static_cast<size_t>(N)]);
    img1->LayerChanged();
    if (FMarkers.size() == FSession->Markers().size())
        PlaceMarkers();
    else
        RebuildMarkers();
    // Every show, edit, undo, redo and open ends here: the overview follows at once.
    if (Overview)
        Overview->Refresh();
}

void TForm1::ShowMessage(const std::string& Text) {
    QString text = QString::fromStdString(Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FDialogs->ShowMessage(this, text);
}

void TForm1::UpdateButtonsState() {
    tlb1->tbUndo->setEnabled(FSession->Rom().CanUndo());
    tlb1->tbRedo->setEnabled(FSession->Rom().CanRedo());
    emit HistoryChanged();
    CaptionMayChange();
}

uint32_t TForm1::PixelAt(int X, int Y) const {
    return img1->LayerPixel(X, Y);
}

void TForm1::RebuildMarkers() {
    // A marker may be the sender of the event that got here: free them once it has returned.
    for (TVertexMarker* marker : FMarkers) {
        marker->hide();
        marker->deleteLater();
    }
    FMarkers.clear();
    const auto& positions = FSession->Markers();
    for (size_t i = 0; i < positions.size(); ++i) {
        auto* marker = new TVertexMarker(static_cast<int>(i), this);
        connect(marker, &TVertexMarker::Pressed, this, [this](int Index, QMouseEvent* Event) {
            PointerPressed(TPressTarget::OnMarker(Index), Event);
        });
        connect(marker, &TVertexMarker::Moved, this, [this](int Index, QMouseEvent* Event) {
            PointerMoved(TPressTarget::OnMarker(Index), Event);
        });
        connect(marker, &TVertexMarker::Released, this,
                [this](int, QMouseEvent*) { PointerReleased(); });
        FMarkers.push_back(marker);
    }
    PlaceMarkers();
    // Markers lie above the view, in vertex order; the tool bar stays on top of them.
    for (TVertexMarker* marker : FMarkers) {
        marker->show();
        marker->raise();
    }
    tlb1->raise();
}

void TForm1::PlaceMarkers() {
    const auto& positions = FSession->Markers();
    for (size_t i = 0; i < FMarkers.size() && i < positions.size(); ++i)
        FMarkers[i]->move(ViewOrigin + QPoint(positions[i].X, positions[i].Y) * FZoom);
}

void TForm1::RunCommand(bool (TEditingSession::*Command)()) {
    (FSession.get()->*Command)();
}

void TForm1::NextClick() {
    FSession->NextClick();
}

void TForm1::PreviousClick() {
    FSession->PreviousClick();
}

void TForm1::tbUndoClick() {
    FSession->tbUndoClick();
}

void TForm1::tbRedoClick() {
    FSession->tbRedoClick();
}

void TForm1::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}
