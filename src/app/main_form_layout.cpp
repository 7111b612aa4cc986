#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "app/character_view.h"
#include "app/main_form.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "model/editing_session.h"

namespace {
QPushButton* MakeButton(QWidget* Parent, const char* Name, const char* Text, int Left, int Top) {
    auto* button = new QPushButton(QLatin1String(Text), Parent);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Left, Top, 120, 25);
    // Reachable by click, never by Tab.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}
}  // namespace

void TForm1::CreateControls() {
    img1 = new TCharacterView(this);
    img1->move(ViewOrigin);
    connect(img1, &TCharacterView::Pressed, this,
            [this](QMouseEvent* Event) { PointerPressed(TPressTarget::View(), Event); });
    connect(img1, &TCharacterView::Moved, this,
            [this](QMouseEvent* Event) { PointerMoved(TPressTarget::View(), Event); });
    connect(img1, &TCharacterView::Released, this, [this](QMouseEvent*) { PointerReleased(); });

    tlb1 = new TToolBar(this);
    tlb1->setGeometry(0, 0, ClientWidth, TToolBar::Height);
    connect(tlb1->tbOpenFile, &QToolButton::clicked, this, &TForm1::btnOpenRomClick);
    connect(tlb1->tbSaveFile, &QToolButton::clicked, this, &TForm1::tbSaveFileClick);
    connect(tlb1->tbSaveFileAs, &QToolButton::clicked, this, &TForm1::btnSaveROMClick);
    connect(tlb1->tbUndo, &QToolButton::clicked, this, &TForm1::tbUndoClick);
    connect(tlb1->tbRedo, &QToolButton::clicked, this, &TForm1::tbRedoClick);
    const std::pair<QToolButton*, bool (TEditingSession::*)()> commands[] = {
        {tlb1->btnMirrorByX, &TEditingSession::btnFlipByXClick},
        {tlb1->btnMirrorByY, &TEditingSession::btnFlipByYClick},
        {tlb1->tbShiftUp, &TEditingSession::btnShiftUpClick},
        {tlb1->tbShiftDown, &TEditingSession::btnShiftDownClick},
        {tlb1->tbShiftLeft, &TEditingSession::btnShiftLeftClick},
        {tlb1->tbShiftRight, &TEditingSession::btnShiftRightClick},
    };
    for (const auto& [button, command] : commands)
        connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });

    CreatePushButtons();
    CreateStatusBars();
    CreateMenus();
    CreateShortcuts();
    CreateMoreMenu();
}

void TForm1::CreatePushButtons() {
    btnShiftUp = MakeButton(this, "btnShiftUp", "Shift Up", 24, 291);
    btnShiftDown = MakeButton(this, "btnShiftDown", "Shift Down", 160, 291);
    btnShiftLeft = MakeButton(this, "btnShiftLeft", "Shift Left", 24, 322);
    btnShiftRight = MakeButton(this, "btnShiftRight", "Shift Right", 160, 322);
    btnFlipByX = MakeButton(this, "btnFlipByX", "Flip By X", 24, 353);
    btnFlipByY = MakeButton(this, "btnFlipByY", "Flip By Y", 160, 350);
    Previous = MakeButton(this, "Previous", "Previous", 24, 384);
    Next = MakeButton(this, "Next", "Next", 160, 381);
    const std::pair<QPushButton*, bool (TEditingSession::*)()> commands[] = {
        {btnShiftUp, &TEditingSession::btnShiftUpClick},
        {btnShiftDown, &TEditingSession::btnShiftDownClick},
        {btnShiftLeft, &TEditingSession::btnShiftLeftClick},
        {btnShiftRight, &TEditingSession::btnShiftRightClick},
        {btnFlipByX, &TEditingSession::btnFlipByXClick},
        {btnFlipByY, &TEditingSession::btnFlipByYClick},
    };
    for (const auto& [button, command] : commands)
        connect(button, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
    connect(Previous, &QPushButton::clicked, this, &TForm1::PreviousClick);
    connect(Next, &QPushButton::clicked, this, &TForm1::NextClick);
}

void TForm1::CreateStatusBars() {
    stat2 = new TStatusPanels(QStringLiteral("stat2"), {180}, this);
    stat2->setGeometry(0, 423, ClientWidth, 19);
    stat2->SetText(0, QStringLiteral("Character Address:"));
    stat2->SetText(1, QStringLiteral("Character Index:"));
    stat1 = new TStatusPanels(QStringLiteral("stat1"), {80, 100}, this);
    stat1->setGeometry(0, 442, ClientWidth, 19);
    stat1->SetText(0, QStringLiteral("Coordinates"));
    stat1->SetText(1, QStringLiteral("X, Y = 000, 000"));
    stat1->SetText(2, QStringLiteral("X, Y = $00, $00"));
}

void TForm1::CreateMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Menus are windows of their own: give them the window's font.
    PopupMenu1->setAttribute(Qt::WA_WindowPropagation);
    Add3DVolume1 = PopupMenu1->addAction(QStringLiteral("3D Volume Yes"));
    Add3DVolume1->setObjectName(QStringLiteral("Add3DVolume1"));
    Add3DVolume1->setCheckable(true);
    connect(Add3DVolume1, &QAction::triggered, this, [this] {
        FSession->Add3DVolume1Click();
        SyncEdgeMenu();
    });
    // Radio items; an edge whose colour has no item shows none checked.
    auto* colours = new QActionGroup(this);
    colours->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int item = 1; item <= 5; ++item) {
        QAction* action = PopupMenu1->addAction(QStringLiteral("Volume Color %1").arg(item - 1));
        action->setObjectName(QStringLiteral("VolumeColor%11").arg(item));
        action->setCheckable(true);
        action->setChecked(item == 1);
        action->setEnabled(false);
        colours->addAction(action);
        connect(action, &QAction::triggered, this, [this, item] {
            FSession->VolumeColor11Click(item);
            SyncEdgeMenu();
        });
        VolumeColorItems.push_back(action);
    }
    AddNewPoint = PopupMenu1->addAction(QStringLiteral("Add New Point"));
    AddNewPoint->setObjectName(QStringLiteral("AddNewPoint"));
    connect(AddNewPoint, &QAction::triggered, this, [this] { FSession->AddNewPointClick(); });

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->setAttribute(Qt::WA_WindowPropagation);
}

QAction* TForm1::AddShortcut(const char* Name, QKeyCombination Keys,
                             std::function<void()> Handler) {
    // Tied to no control: they work whatever state the matching tool button is in, and being
    // shortcuts they are taken before the key preview sees the key.
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(Name));
    action->setShortcut(QKeySequence(Keys));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, std::move(Handler));
    return action;
}

void TForm1::CreateShortcuts() {
    actOpenFile = AddShortcut("actOpenFile", Qt::CTRL | Qt::Key_O, [this] { btnOpenRomClick(); });
    actSaveFile = AddShortcut("actSaveFile", Qt::CTRL | Qt::Key_S, [this] { tbSaveFileClick(); });
    actSaveFileAs =
        AddShortcut("actSaveFileAs", Qt::CTRL | Qt::ALT | Qt::Key_S, [this] { btnSaveROMClick(); });
    actUndo = AddShortcut("actUndo", Qt::CTRL | Qt::Key_U, [this] { tbUndoClick(); });
    actRedo = AddShortcut("actRedo", Qt::CTRL | Qt::Key_R, [this] { tbRedoClick(); });
    // The keys every other program uses work as well as the original ones.
    actUndo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_U), QKeySequence(Qt::CTRL | Qt::Key_Z)});
    actRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    const auto command = [this](bool (TEditingSession::*Command)()) {
        return [this, Command] { RunCommand(Command); };
    };
    actMirrorByX = AddShortcut("actMirrorByX", Qt::CTRL | Qt::Key_X,
                               command(&TEditingSession::btnFlipByXClick));
    actMirrorByY = AddShortcut("actMirrorByY", Qt::CTRL | Qt::Key_Y,
                               command(&TEditingSession::btnFlipByYClick));
    actShiftUp = AddShortcut("actShiftUp", Qt::SHIFT | Qt::Key_Up,
                             command(&TEditingSession::btnShiftUpClick));
    actShiftDown = AddShortcut("actShiftDown", Qt::SHIFT | Qt::Key_Down,
                               command(&TEditingSession::btnShiftDownClick));
    actShiftLeft = AddShortcut("actShiftLeft", Qt::SHIFT | Qt::Key_Left,
                               command(&TEditingSession::btnShiftLeftClick));
    actShiftRight = AddShortcut("actShiftRight", Qt::SHIFT | Qt::Key_Right,
                                command(&TEditingSession::btnShiftRightClick));
    actNextCharacter =
        AddShortcut("actNextCharacter", QKeyCombination(Qt::Key_PageDown), [this] { NextClick(); });
    actPreviousCharacter = AddShortcut("actPreviousCharacter", QKeyCombination(Qt::Key_PageUp),
                                       [this] { PreviousClick(); });
}
