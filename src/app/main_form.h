#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "app/user_dialogs.h"

class QAction;
class QMenu;
class QPushButton;
class TBankMapController;
class TCharacterClipboard;
class TCharacterView;
enum class TCommandId;
class TCharacterDocument;
class TViewInteraction;
class TEditorDocument;
class THistoryController;
class TOverviewController;
class TPictureController;
class TRecentFiles;
class TStatusPanels;
class TToolBar;
class TVertexMarker;
class TViewController;
class TWindowCaption;
class TZoomController;

// The editor's main window: the original window's controls, by their names, where the design
// puts them, and the wiring of the features (each a controller of the document) to them.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 313;
    static constexpr int ClientHeight = 461;
    // Top-left of the view in client coordinates, directly below the tool bar.
    static constexpr QPoint ViewOrigin{24, 29};

    // The features hung on the document, for whoever drives the window (main, tests).
    struct TFeatures {
        TFileController* Files = nullptr;
        TViewController* View = nullptr;
        TPictureController* Pictures = nullptr;
        TOverviewController* Overview = nullptr;
        TBankMapController* BankMap = nullptr;
        THistoryController* History = nullptr;
        TCharacterClipboard* Clipboard = nullptr;
        TRecoveryKeeper* Recovery = nullptr;
        TPatchController* Patches = nullptr;
        TRecentFiles* Recent = nullptr;
        TZoomController* Zoom = nullptr;
        TShapeController* Shapes = nullptr;
        TReferenceController* Reference = nullptr;
        TWindowCaption* Caption = nullptr;
    };

    // Dialogs default to the real ones.
    explicit TForm1(std::unique_ptr<TUserDialogs> Dialogs = nullptr, QWidget* Parent = nullptr);
    ~TForm1() override;

    TEditorDocument& Document() { return *FDocument; }
    // The core: the character document, and the interaction on its view.
    TCharacterDocument& Core();
    TViewInteraction& Interaction();
    const TFeatures& Features() const { return FFeatures; }
    // Opens Path as Open does after its dialog (the command line's FILE); false when the
    // file was refused or unreadable (the user was told why and nothing changed).
    bool OpenFile(const QString& Path);
    // The vertex markers of the character shown, in vertex order.
    const std::vector<TVertexMarker*>& Markers() const;

public slots:
    void btnOpenRomClick();
    void tbSaveFileClick();
    void btnSaveROMClick();  // Save As
    void btnFlipByXClick();
    void btnFlipByYClick();
    void btnShiftUpClick();
    void btnShiftDownClick();
    void btnShiftLeftClick();
    void btnShiftRightClick();
    void NextClick();
    void PreviousClick();
    void tbUndoClick();
    void tbRedoClick();
    // The history moved: Undo and Redo become available or not.
    void UpdateButtonsState();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    // Layout (main_form_layout.cpp).
    void CreateControls();
    void CreateToolBar();
    void CreatePushButtons();
    QPushButton* MakeButton(const char* Name, TCommandId Command, int Left, int Top);
    void CreateStatusBars();
    void CreateMenus();
    void CreateShortcuts();
    // Everything below the view moves down as the view grows K times; the window fits.
    void PlaceControls(int K);
    // Wiring (main_form.cpp).
    void CreateFeatures();
    // A command of the table offered by a button or a key.
    void RunCommand(TCommandId Command);

    std::unique_ptr<TUserDialogs> FDialogs;
    std::unique_ptr<TEditorDocument> FDocument;
    TFeatures FFeatures;
    bool FShownOnce = false;
    // The controls below the view, with their places at 1x.
    std::vector<std::pair<QWidget*, QPoint>> FBelowView;

    // Controls.
    TToolBar* tlb1;
    TCharacterView* img1;
    QPushButton* btnShiftUp;
    QPushButton* btnShiftDown;
    QPushButton* btnShiftLeft;
    QPushButton* btnShiftRight;
    QPushButton* btnFlipByX;
    QPushButton* btnFlipByY;
    QPushButton* Previous;
    QPushButton* Next;
    TStatusPanels* stat2;  // character address and index
    TStatusPanels* stat1;  // pointer coordinates
    QMenu* PopupMenu1;     // an edge's menu
    QMenu* pm1;            // a vertex's or empty space's menu, filled at each press
    QAction* Add3DVolume1;
    std::vector<QAction*> VolumeColorItems;  // VolumeColor11 to VolumeColor51
    QAction* AddNewPoint;
    // The menu behind the tool bar's "More" button: every command beyond the original window.
    QMenu* MoreMenu;
};
