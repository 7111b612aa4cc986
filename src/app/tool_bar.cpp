#include "app/tool_bar.h"

#include <QIcon>
#include <QPainter>
#include <QToolButton>

// The icons live in a static library: pull its resources in explicitly. (Outside any
// namespace, as the resource's registration function is a global one.)
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

TToolBar::TToolBar(QWidget* Parent) : QWidget(Parent) {
    InitIconResources();
    setObjectName(QStringLiteral("tlb1"));
    setAutoFillBackground(true);
    FSeparators = {0, 77, 131};
    tbOpenFile = AddButton("tbOpenFile", 8, "open_folder", "Open ROM File... (Ctrl+O)");
    tbSaveFile = AddButton("tbSaveFile", 31, "floppy", "Save ROM File (Ctrl+S)");
    tbSaveFileAs = AddButton("tbSaveFileAs", 54, "floppy_pen", "Save ROM File As... (Ctrl+Alt+S)");
    tbUndo = AddButton("tbUndo", 85, "undo", "Undo (Ctrl+U)");
    tbRedo = AddButton("tbRedo", 108, "redo", "Redo (Ctrl+R)");
    btnMirrorByX = AddButton("btnMirrorByX", 139, "double_arrow_horizontal", "Flip By X (Ctrl+X)");
    btnMirrorByY = AddButton("btnMirrorByY", 162, "double_arrow_vertical", "Flip By Y (Ctrl+Y)");
    tbShiftUp = AddButton("tbShiftUp", 185, "arrow_up", "Shift Up (Shift+Up)");
    tbShiftDown = AddButton("tbShiftDown", 208, "arrow_down", "Shift Down (Shift+Down)");
    tbShiftLeft = AddButton("tbShiftLeft", 231, "arrow_left", "Shift Left (Shift+Left)");
    tbShiftRight = AddButton("tbShiftRight", 254, "arrow_right", "Shift Right (Shift+Right)");
    for (QToolButton* button : FButtons)
        button->setEnabled(button == tbOpenFile);
    // Not one of Buttons(): it is no command of its own and never disabled.
    tbMore = AddButton("tbMore", 0, "menu", "More");
    FButtons.pop_back();
    tbMore->setPopupMode(QToolButton::InstantPopup);
}

void TToolBar::resizeEvent(QResizeEvent*) {
    tbMore->move(width() - ButtonWidth - 4, ButtonTop);
}

void TToolBar::EnableAll() {
    for (QToolButton* button : FButtons)
        button->setEnabled(true);
}

QToolButton* TToolBar::AddButton(const char* Name, int Left, const char* Icon,
                                 const char* ToolTip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Left, ButtonTop, ButtonWidth, ButtonHeight);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Icon))));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (ToolTip)
        button->setToolTip(QLatin1String(ToolTip));
    FButtons.push_back(button);
    return button;
}

void TToolBar::paintEvent(QPaintEvent*) {
    // A thin etched line in the middle of each separator and along the bottom edge.
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    for (int left : FSeparators) {
        if (left == 0)
            continue;  // the leading separator is only a margin
        painter.setPen(dark);
        painter.drawLine(left + 3, ButtonTop + 2, left + 3, ButtonTop + ButtonHeight - 3);
        painter.setPen(light);
        painter.drawLine(left + 4, ButtonTop + 2, left + 4, ButtonTop + ButtonHeight - 3);
    }
    painter.setPen(dark);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}
