/*
 * Closes and opens modal GUI panels through the shared GUI manager; the hint pop-up first closes
 * any open modal panel, then centres the named control on the screen and sets its hint picture.
 */
#include "menus/modal_panel.h"

#include "base/services.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "gui/gui_panel.h"

int32_t CloseModalPanel() {
    GuiManager* gui = GetServices().gui;
    if (GuiControl* modal = gui ? gui->GetModalControl() : nullptr) {
        modal->InvalidateDeviceObjects();
        modal->SetVisible(0);
    }
    return 0;
}

int32_t ShowHintPopup(const char* panelName, int32_t image) {
    CloseModalPanel();
    const Services& services = GetServices();
    GuiControl* popup = services.gui ? services.gui->FindByName(panelName) : nullptr;
    if (!popup) return E_FAIL;
    popup->InitDeviceObjects();
    // Centring example: screen width 800 and pop-up width 300 give x = (800 - 300) / 2 = 250; the
    // same is done for y with the heights.
    popup->SetX((services.clock.width - popup->GetWidth()) / 2);
    popup->SetY((services.clock.height - popup->GetHeight()) / 2);
    popup->SetVisible(1);
    // Only a panel takes a picture; any other control of that name is left as it is.
    if (auto* hint = dynamic_cast<GuiPanel*>(popup->FindChild("HintPanel01"))) hint->SetImage(image);
    return 0;
}
