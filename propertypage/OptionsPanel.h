// The Options tab: a view of PageSettings that writes every edit straight back.
#pragma once

#include "platform/dshow/Dialog.h"
#include "propertypage/OrderList.h"
#include "propertypage/PageEvents.h"
#include "propertypage/PageSettings.h"

namespace framclip {

class OptionsPanel : public Dialog {
public:
    OptionsPanel(HWND parent, PageSettings& settings, PageEvents& events);

    // Fills the controls from the settings. That is no edit.
    void ShowSettings();
    // Has each box that holds its number to a range show the number held, which is what Apply sent.
    void ShowHeldNumbers();

private:
    void OnCommand(int id, int code) override;
    void OnNotify(const NMHDR& notice) override;

    // Each answers whether the page is to become dirty.
    bool ButtonClicked(int id);
    bool ChoiceChanged(int id);
    bool TextChanged(int id);

    void TakeListedAspect();
    // Notes whether both boxes hold a number, and has the list name the ratio.
    void AspectTextsChanged();
    void Edited();
    void EnableControls();

    PageSettings& FSettings;
    PageEvents& FEvents;
    // Controls report our own changes like the user's, the lists already while they are being made.
    bool FUpdating = true;
    OrderList FInputOrder, FOutputOrder;
};

}  // namespace framclip
