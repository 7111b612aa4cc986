#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QWidget;
class TDesktop;
class TEditorDocument;

// An item of the More menu that shows a tool window beside the editor, made when first shown.
// TWindow is made from the document and the editor window; each controller's file instantiates
// its own (tool_window_controller_impl.h).
template <typename TWindow>
class TToolWindowController : public QObject {
public:
    // Tool windows open beside Window on Desktop's screen.
    TToolWindowController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                          const TDesktop& Desktop, const QString& Item, const char* ItemName);
    // Null until first shown.
    TWindow* Window() const { return FToolWindow; }
    TWindow* Show();

protected:
    // What showing does once the window is up and raised: it takes the focus.
    virtual void Shown(TWindow& ToolWindow);

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    const TDesktop& FDesktop;
    TWindow* FToolWindow = nullptr;
};
