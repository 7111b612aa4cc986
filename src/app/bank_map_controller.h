#pragma once

#include <QObject>

class QMenu;
class QWidget;
class TBankMapWindow;
class TDesktop;
class TEditorDocument;

// "Bank Map" in the More menu: the bank map tool window, made when first shown.
class TBankMapController : public QObject {
    Q_OBJECT
public:
    // Tool windows open beside Window on Desktop's screen.
    TBankMapController(QWidget* Window, QMenu* More, TEditorDocument& Document,
                       const TDesktop& Desktop);
    // Null until first shown.
    TBankMapWindow* Window() const { return FBankMap; }
    void Show();

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    const TDesktop& FDesktop;
    TBankMapWindow* FBankMap = nullptr;
};
