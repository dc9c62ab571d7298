#pragma once

#include "ipc/inventory/modelinventory.h"
#include "tests/support/themefixture.h"
#include "ui/colormanager.h"
#include "ui/fontmanager.h"
#include "ui/thememodel.h"

#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

namespace orvtest {

// The program's inventory (dependent mode, never connected) and a window
// registered with its look, with a vertical layout for the pages under test.
struct ThemedInventory
{
    ModelInventory inventory;
    QWidget window;
    QVBoxLayout* layout = nullptr;

    explicit ThemedInventory(const QSize& size = QSize(720, 480))
    {
        inventory.init(false);
        inventory.themeModel()->colorManager()->registerWidget(&window, ColorManager::kCustomKind);
        inventory.themeModel()->fontManager()->registerWidget(&window);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(size);
    }

    void setHighContrast(bool on) { setDesktopHighContrast(inventory.themeModel()->colorManager(), on); }
};

} // namespace orvtest
