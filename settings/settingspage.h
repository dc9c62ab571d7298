#pragma once

class ModelInventory;
class QAbstractButton;
class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What every settings page and its dialogs share: the page's top box, the
// gaps between its blocks, the OK and Cancel row of a dialog, and the way a
// page shows the configuration in the check boxes it stores on change.
namespace SettingsPage {

// The page's top box: margins 32 left, 24 top, 32 right, none below; the page
// is never smaller than its contents.
QVBoxLayout* createTopLayout(QWidget* page);

// A visible gap of `pixels` between the last item and the next, whatever
// spacing the box puts between items itself.
void addGap(QBoxLayout* box, int pixels);

// A dialog of a page is a window of its own: it takes the program's look
// (palette and font) and follows it from then on.
void themeDialog(QDialog* dialog, ModelInventory* inventory);

// OK (accept role) and Cancel (reject role) in the program's words, wired to
// the dialog's accept() and reject(). `accept` receives the OK button.
QDialogButtonBox* createOkCancel(QDialog* dialog, QPushButton** accept);

// A page stores a box's setting on `toggled`, which every change by the user
// emits (mouse, keyboard, and an assistive technology's toggle action, which
// emits no `clicked`). What the page shows from the configuration goes in
// through here: it says nothing, so a refill never sends the setting back.
void showChecked(QAbstractButton* box, bool on);

} // namespace SettingsPage
