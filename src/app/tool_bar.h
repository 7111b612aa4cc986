#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QToolButton;
enum class TCommandId;

// The window's tool bar: icon-only buttons at fixed places, separated by 8-pixel gaps. Only
// the Open button is enabled until a file has been opened; the "More" button at the right end
// always is.
class TToolBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 29;
    static constexpr int ButtonWidth = 23;
    static constexpr int ButtonHeight = 22;
    static constexpr int ButtonTop = 3;

    explicit TToolBar(QWidget* Parent);

    QToolButton* tbOpenFile;
    QToolButton* tbSaveFile;
    QToolButton* tbSaveFileAs;
    QToolButton* tbUndo;
    QToolButton* tbRedo;
    QToolButton* btnMirrorByX;
    QToolButton* btnMirrorByY;
    QToolButton* tbShiftUp;
    QToolButton* tbShiftDown;
    QToolButton* tbShiftLeft;
    QToolButton* tbShiftRight;
    // Everything beyond the original tool bar opens from this button's menu, at the right end.
    QToolButton* tbMore;

    // Every button, left to right.
    const std::vector<QToolButton*>& Buttons() const { return FButtons; }
    // The buttons that run a command of the table, with the command, left to right.
    const std::vector<std::pair<QToolButton*, TCommandId>>& CommandButtons() const {
        return FCommands;
    }
    // What an accepted open does: every button becomes enabled.
    void EnableAll();

protected:
    void changeEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    static constexpr const char* IconProperty = "iconResource";

    // A command's button: its icon and tooltip from the command table.
    QToolButton* AddButton(const char* Name, int Left, TCommandId Command);
    QToolButton* AddButton(const char* Name, int Left, const char* Icon, const char* ToolTip);

    std::vector<QToolButton*> FButtons;
    std::vector<std::pair<QToolButton*, TCommandId>> FCommands;
    std::vector<int> FSeparators;
};
