#include "app/main_form.h"
#include "app/shortcuts_dialog.h"

// One table at a time, closed with its button or Escape; it lists the keys as they are now.
void TForm1::ShowShortcuts() {
    auto* dialog = new TShortcutsDialog(ShortcutRows(*this), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
