#include "platform/dshow/PropertyPage.h"

#include <olectl.h>

#include <utility>

namespace framclip {

STDMETHODIMP TFormPropertyPage::SetPageSite(IPropertyPageSite* site) {
    FSite = site;
    return S_OK;
}

STDMETHODIMP TFormPropertyPage::Activate(HWND parent, LPCRECT place, BOOL) {
    if (!place)
        return E_POINTER;
    // So also while a deactivation is held.
    if (FActive)
        return E_UNEXPECTED;
    return Guarded([&] {
        FActive = &OnActivate(parent);
        FWineFrame.emplace(*this, parent);
        Move(place);
        // Not every frame calls Show.
        return Show(SW_SHOW);
    });
}

STDMETHODIMP TFormPropertyPage::Deactivate() {
    if (!FActive || FDeactivationHeld)
        return E_UNEXPECTED;
    if (FApplying) {
        FDeactivationHeld = true;
        return S_OK;
    }
    FActive = nullptr;
    // Kept until the next activation: its window procedure may be the caller.
    if (FWineFrame)
        FWineFrame->Detach();
    return Guarded([&] {
        OnDeactivate();
        return S_OK;
    });
}

STDMETHODIMP TFormPropertyPage::GetPageInfo(PROPPAGEINFO* info) {
    if (!info)
        return E_POINTER;
    *info = {};
    info->cb = sizeof *info;
    return Guarded([&] {
        // Only a real window tells what dialog units come to with this screen's font.
        RECT area = {};
        GetClientRect(Dialog(FResourceId, GetDesktopWindow()).Window(), &area);
        info->size = {area.right, area.bottom};

        return HandOutText(FCaption, &info->pszTitle);
    });
}

STDMETHODIMP TFormPropertyPage::SetObjects(ULONG count, IUnknown** objects) {
    // During an Apply, the form is still at work with the object it has.
    if (count > 1 || (count == 1 && FApplying))
        return E_UNEXPECTED;
    if (count == 1 && !(objects && objects[0]))
        return E_POINTER;
    if (FApplying) {
        FDisconnectionHeld = true;
        return S_OK;
    }
    FDirty = false;
    FObjectSet = false;
    if (count == 0)
        return Guarded([&] { return OnDisconnect(); });
    const HRESULT result = Guarded([&] { return OnConnect(*objects[0]); });
    FObjectSet = SUCCEEDED(result);
    return result;
}

STDMETHODIMP TFormPropertyPage::Show(UINT command) {
    if (!FActive)
        return E_UNEXPECTED;
    if (command != SW_SHOW && command != SW_SHOWNORMAL && command != SW_HIDE)
        return E_INVALIDARG;
    ShowWindow(FActive->Window(), command);
    return S_OK;
}

STDMETHODIMP TFormPropertyPage::Move(LPCRECT place) {
    if (!place)
        return E_POINTER;
    if (!FActive)
        return E_UNEXPECTED;
    MoveWindow(FActive->Window(), place->left, place->top, place->right - place->left,
               place->bottom - place->top, TRUE);
    return S_OK;
}

STDMETHODIMP TFormPropertyPage::Apply() {
    if (!FObjectSet || !FSite || FApplying)
        return E_UNEXPECTED;
    if (!FDirty)
        return S_OK;
    // The frame may let go of the page while the form waits.
    const ComPtr<IPropertyPage> self = this;
    FApplying = true;
    FEditedWhileApplying = false;
    const HRESULT result = Guarded([&] { return OnApplyChanges(); });
    FApplying = false;
    // A success code other than S_OK, such as S_FALSE, did not apply everything either.
    FDirty = result != S_OK || FEditedWhileApplying;
    CarryOutHeld();
    return result;
}

void TFormPropertyPage::CarryOutHeld() {
    // In the order in which a frame closes.
    if (std::exchange(FDeactivationHeld, false))
        Deactivate();
    if (std::exchange(FDisconnectionHeld, false))
        SetObjects(0, nullptr);
}

void TFormPropertyPage::SetPageDirty() {
    FDirty = true;
    if (FApplying)
        FEditedWhileApplying = true;
    if (FWineFrame)
        FWineFrame->EnableApply();
    if (FSite)
        FSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

}  // namespace framclip
